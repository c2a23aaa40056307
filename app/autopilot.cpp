#include "app/autopilot.h"

#include <cmath>

#include "encounters/enemy.h"
#include "encounters/experience.h"
#include "platform/input/input.h"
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

void Autopilot::Feed(World& world) {
  GameManager* gm = GameManager::instance;
  Player* p = Player::scr;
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
