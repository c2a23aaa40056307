/*
 * Shows damage amounts through a fixed ring of text displays built in Start. Show turns the amount
 * into a colour and digits, then hands both to the next display together with the shared curves.
 * The running index picks the display, so count must stay at the size the pool was built with.
 */
#include "world/damage_indicator.h"

#include <cstdio>
#include <string>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "world/damage_text_script.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

Color Channelwise(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Clamped(Color c) {
  return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
}

}  // namespace

DamageIndicator::DamageIndicator() { scr = this; }

void DamageIndicator::OnDestroy() {
  // Cleared only if it still points here, so a newer indicator's registration survives the end of
  // an older one.
  if (scr == this) scr = nullptr;
}

const char* DamageIndicator::ColorTypeName(ColorType t) {
  switch (t) {
    case ColorType::White: return "White";
    case ColorType::Red: return "Red";
    case ColorType::Orange: return "Orange";
    case ColorType::Yellow: return "Yellow";
    case ColorType::Green: return "Green";
    case ColorType::Blue: return "Blue";
    case ColorType::Purple: return "Purple";
  }
  return "";
}

Color DamageIndicator::RampColor(std::int32_t dmg) {
  const float t = Mathf::Clamp01(static_cast<float>(dmg) / 200.0f);
  // The upper half runs from twice yellow (clamped: yellow) to red, so the
  // numbers turn orange between 100 and 200.
  const Color twoB{2.0f * kYellow.r, 2.0f * kYellow.g, 2.0f * kYellow.b, 2.0f * kYellow.a};
  // The upper half blends by t itself, not a rescaled value: at t = 0.5 half of doubled yellow is
  // plain yellow again, so the halves meet. For 150, t = 0.75 gives red 1.25, clamped to 1, and
  // green about 0.46, an orange. Clamping must wait until after the blend, or the doubling would
  // be lost.
  const Color c = t <= 0.5f ? Channelwise(kWhite, kYellow, Mathf::Clamp01(2.0f * t)) : Channelwise(twoB, kRed, t);
  return Clamped(c);
}

void DamageIndicator::Start() { CreatePool(); }

void DamageIndicator::CreatePool() {
  if (count == 0) count = 1;  // a pool of none would divide by zero in Show
  damageTexts.assign(count, nullptr);
  for (std::uint32_t i = 0; i < count; ++i) {
    DamageTextScript* display = DamageTextScript::Build(*world(), transform(), prefText);
    display->Init();
    display->gameObject()->SetActive(false);
    damageTexts[i] = display;
  }
}

void DamageIndicator::Show(Vector3 position, std::int32_t dmg, ColorType color) {
  if (damageTexts.empty() || !enabled) return;  // before the pool exists, or switched off
  c = RampColor(dmg);
  // Small amounts fit the string's own buffer: no allocation per number.
  char digits[16];
  // The longest 32-bit value, -2147483648, takes 11 characters plus the terminator, so 16 always
  // suffice.
  const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(dmg));
  // With 10 displays, index 12 lands on slot 2. The display handed out longest ago is taken
  // without checking whether it has finished.
  const std::uint32_t slot = static_cast<std::uint32_t>(index) % count;
  damageTexts[slot]->StartShow(position, std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0), c,
                               &moveCurve, &scaleCurve, speed);
  ++index;
}

}  // namespace swarmfall
