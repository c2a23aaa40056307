/*
 * Each frame picks a target alpha from the menu, panel and run state, then moves the groups and
 * the title towards it separately.
 */
#include "session/hud_fade.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "session/game_manager.h"

using namespace platform;

namespace swarmfall {

namespace {
void Ease(CanvasGroup* g, float target, float step) {
  // The clamp stops at the target: 0.95 plus a step of 0.11 ends at 1.
  if (g) g->alpha = g->alpha < target ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
}
}  // namespace

bool HudFade::panelShown() const {
  return std::any_of(panels.begin(), panels.end(), [](const GameObject* p) { return p && p->activeInHierarchy(); });
}

bool HudFade::hidden() const {
  const GameManager* gm = GameManager::instance;
  if (!gm || !gm->isGameStarted || (menu && menu->activeInHierarchy())) return true;
  return panelShown();
}

void HudFade::LateUpdate() {
  // At 60 frames per second the step is about 0.11, so a full fade takes nine frames.
  const float step = Time::unscaledDeltaTime() / kFadeSeconds;
  const float target = hidden() ? 0.0f : 1.0f;
  for (CanvasGroup* g : groups) Ease(g, target, step);
  Ease(title, panelShown() ? 0.0f : 1.0f, step);
}

}  // namespace swarmfall
