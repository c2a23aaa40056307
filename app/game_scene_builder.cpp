// Scene 1: the game scene. Each subsystem adds its objects here in order.
#include "app/game_app.h"
#include "encounters/encounters_builder.h"
#include "monetisation/monetisation_builder.h"
#include "platform/ui/canvas.h"
#include "progression/progression_builder.h"
#include "session/session_builder.h"
#include "shell/shell_builder.h"
#include "weapons/weapons_builder.h"
#include "world/hit_effects.h"
#include "world/sound_builder.h"

namespace swarmfall {

void BuildGameScene(platform::World& world) {
  SessionScene session = BuildSession(world);  // controller, player, level selection, cameras, HUD, ground
  BuildEncounters(world);  // after the session: fills the controller's gem fields
  WeaponManager* roster = BuildWeapons(world);  // the roster and a manager per weapon, under it
  // After the weapons: the modules join the roster, the records get their texts.
  BuildProgression(world, *roster, session.hud ? session.hud->transform() : nullptr);
  BuildHitEffects(world);    // the pops of falling enemies and a boss's landing
  BuildSoundManager(world);  // the scene's sound player with the synthesised clips
  BuildAdText(world, session.hud->transform());  // the in-game advert countdown
  BuildShellPanels(world);   // menu, level, game, win, lose, settings and dev panels, then the fade
}

}  // namespace swarmfall
