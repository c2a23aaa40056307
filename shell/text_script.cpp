#include "shell/text_script.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "shell/sa.h"
#include "shell/text_settings_data.h"

using namespace platform;

namespace swarmfall {

const char* TextTypeName(TextType t) {
  switch (t) {
    case TextType::none: return "none";
    case TextType::t1: return "t1";
    case TextType::t2: return "t2";
    case TextType::t3: return "t3";
    case TextType::t4: return "t4";
    case TextType::b1: return "b1";
  }
  return "none";
}

namespace {

const TextSettingsData::TextSettings* StyleOf(const TextSettingsData* settings, TextType type) {
  if (!settings) return nullptr;
  switch (type) {
    case TextType::t1: return &settings->t1;
    case TextType::t2: return &settings->t2;
    case TextType::t3: return &settings->t3;
    case TextType::t4: return &settings->t4;
    case TextType::b1: return &settings->b1;
    case TextType::none: break;
  }
  return nullptr;
}

// The effects follow the size the text is really drawn at: an auto-fitted
// text uses the size the renderer settled on (the set size until it is first
// drawn, so the effects never collapse to nothing).
float EffectScale(const Text& text) {
  float used = text.autoSize && text.fontSizeUsed > 0.0f ? text.fontSizeUsed : text.fontSize;
  return used / TextScript::effectReferenceSize;
}

void ApplyEffects(Text& text, const TextSettingsData::TextSettings& style) {
  float k = EffectScale(text);
  text.shadow = style.shadow;
  text.shadowOffset = style.shadowEffectDistance * k;
  text.shadowColor = style.shadowEffectColor;
  // The outline is drawn as a ring of copies around the glyphs; its width is
  // the larger of the two designed offsets.
  text.outline = style.outline;
  text.outlineWidth = std::fmax(std::fabs(style.outlineEffectDistance.x), std::fabs(style.outlineEffectDistance.y)) * k;
  text.outlineColor = style.outlineEffectColor;
}

}  // namespace

void TextScript::Init() { Apply(SA::TextSettingsData()); }

void TextScript::Apply(const TextSettingsData* settings) {
  if (!text) text = gameObject()->GetComponent<Text>();
  if (!text) return;
  text->fontSize = static_cast<float>(realFontSize);
  const TextSettingsData::TextSettings* style = StyleOf(settings, textType);
  if (!style) {
    if (textType != TextType::none) Log::Error("TextSettings null");
    return;
  }
  if (!style->fontSettings) {
    Log::Error(std::string("textSettings ") + TextTypeName(textType) + " FontSettings null");
    return;
  }
  if (style->fontSettings->font.empty()) {
    Log::Error(std::string("textSettings ") + TextTypeName(textType) + " FontSettings Font null");
    return;
  }
  text->font = style->fontSettings->font;
  text->fontSize = static_cast<float>(static_cast<int>(style->fontSettings->fontScaleSize * static_cast<float>(realFontSize)));
  // An auto-fitted text grows no larger than its styled size, so the style's size factor shows there too.
  if (text->autoSize) {
    text->maxSize = text->fontSize;
    if (text->minSize > text->maxSize) text->minSize = text->maxSize;
  }
  if (textType != TextType::b1) ApplyEffects(*text, *style);
}

TextScript* TextScript::Attach(Text& target, TextType type) {
  const auto designed = static_cast<std::int32_t>(target.fontSize);
  auto* script = target.gameObject()->AddComponent<TextScript>();
  script->text = &target;
  script->realFontSize = designed;
  script->textType = type;
  script->Init();
  return script;
}

void TextScript::Reset() {
  if (!text) text = gameObject()->GetComponent<Text>();
  if (text) realFontSize = static_cast<std::int32_t>(text->fontSize);
}

}  // namespace swarmfall
