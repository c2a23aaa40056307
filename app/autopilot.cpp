#include "app/autopilot.h"

#include <cmath>

#include "encounters/enemy.h"
#include "encounters/experience.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "progression/upgrade_button.h"
#include "progression/upgrades.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/screen.h"
#include "session/game_manager.h"
#include "session/player.h"

using namespace platform;

namespace swarmfall {

namespace {
constexpr float kDangerRadius = 9.0f;   ///< enemies closer than this push the pilot away
constexpr float kGemRadius = 30.0f;     ///< gems within this pull the pilot in
constexpr float kReadSeconds = 0.25f;   ///< a player reads the cards this long past the panel's grace

bool Showing(const platform::GameObject* o) { return o && o->activeSelf(); }

// How much a player wants the card as it shows: evolution, owned weapon, new
// weapon, owned module, new module, the heal.
int Appeal(const UpgradeButton& b) {
  const bool isNew = Showing(b.newText);
  if (Showing(b.evoTop)) return 6;
  if (Showing(b.weaponTop)) return isNew ? 4 : 5;
  if (Showing(b.moduleTop)) return isNew ? 2 : 3;
  return 1;
}
// Where the virtual finger rests: low on the screen, clear of the panels' controls.
Vector2 FingerSpot() { return {Screen::width() * 0.5f, Screen::height() * 0.18f}; }
}  // namespace

Vector2 Autopilot::Steer(Vector3 self) const {
  GameManager* gm = GameManager::instance;
  Vector3 push{};
  if (gm) {
    for (Enemy* e : gm->aliveEnemies) {
      Vector3 d = self - e->tr->position();
      d.y = 0;
      float dist = d.magnitude();
      if (dist < 1e-3f || dist > kDangerRadius) continue;
      float w = (kDangerRadius - dist) / kDangerRadius;
      push += d * (w * w / dist) * 3.0f;
    }
  }
  Vector3 pull{};
  if (gm && push.sqrMagnitude() < 0.5f) {
    float best = kGemRadius;
    for (Experience* g : gm->activeXPList) {
      Vector3 d = g->tr->position() - self;
      d.y = 0;
      float dist = d.magnitude();
      if (dist < best && dist > 1e-3f) {
        best = dist;
        pull = d / dist;
      }
    }
  }
  Vector3 v = push + pull;
  if (v.sqrMagnitude() < 1e-4f) v = {std::cos(wander_), 0, std::sin(wander_)};
  Vector3 n = v.normalized();
  return {n.x, n.z};
}

int Autopilot::ChooseOffer(const Upgrades& panel) {
  int best = -1, bestAppeal = 0;
  const int cards = panel.upgradeCount > 0 ? panel.upgradeCount : 1;  // 0: the heal on card 0
  for (int i = 0; i < cards && i < static_cast<int>(panel.buttons.size()); ++i) {
    const UpgradeButton* b = panel.buttons[static_cast<std::size_t>(i)];
    if (!b || !Showing(b->go)) continue;
    const int a = Appeal(*b);
    if (a > bestAppeal) best = i, bestAppeal = a;
  }
  return best;
}

// Three frames: lift the steering finger, press on the card, release on it.
void Autopilot::TapOffer(const Upgrades& panel) {
  if (tapPhase_ == 0) {
    if (panel.openSeconds() < Upgrades::kInputGrace + kReadSeconds) return;
    const int pick = ChooseOffer(panel);
    if (pick < 0) return;
    const UpgradeButton* b = panel.buttons[static_cast<std::size_t>(pick)];
    auto* rect = b->go->GetComponent<UIRect>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    tapAt_ = rect->CanvasRect().center() * canvas->scaleFactor;
    tapPhase_ = 1;
  }
  if (tapPhase_ == 1) {
    Input::SetPointer(false, Input::pointerPosition());
    held_ = false;
    tapPhase_ = 2;
  } else if (tapPhase_ == 2) {
    Input::SetPointer(true, tapAt_);
    tapPhase_ = 3;
  } else {
    Input::SetPointer(false, tapAt_);
    tapPhase_ = 0;
  }
}

void Autopilot::Feed(World& world) {
  GameManager* gm = GameManager::instance;
  Player* p = Player::scr;
  if (Upgrades* panel = Upgrades::scr; panel && (panel->isOpen() || tapPhase_ != 0)) {
    Input::SetJoystick({});
    TapOffer(*panel);
    return;
  }
  if (!gm || !p || !gm->UpdateCheck(false)) {
    Input::SetJoystick({});
    return;
  }
  wander_ += Time::unscaledDeltaTime() * 0.35f;
  // A finger must go down while the run is on for the character to move.
  if (!p->canMove) {
    Input::SetPointer(!held_, FingerSpot());
    held_ = !held_;
  }
  Input::SetJoystick(Steer(p->tr->position()));
}

}  // namespace swarmfall
