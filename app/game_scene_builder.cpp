// Scene 1: the game scene. Each subsystem adds its objects here in order.
#include "app/game_app.h"
#include "encounters/encounters_builder.h"
#include "monetisation/monetisation_builder.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "progression/chest_panel.h"
#include "progression/build_list.h"
#include "progression/progression_builder.h"
#include "progression/upgrades.h"
#include "session/hud_fade.h"
#include "session/music_director.h"
#include "session/pause_menu.h"
#include "session/session_builder.h"
#include "session/ui_manager.h"
#include "shell/panel_manager.h"
#include "shell/shell_builder.h"
#include "weapons/weapons_builder.h"
#include "world/damage_indicator.h"
#include "world/hit_effects.h"
#include "world/sound_bank.h"
#include "world/sound_builder.h"

namespace swarmfall {

namespace {

// The HUD and the damage numbers make way for every panel (and the menu).
void BuildHudFade(platform::World& world, const SessionScene& session, const ProgressionScene& progression,
                  const ShellPanels& shell) {
  auto* fade = world.CreateObject("HudFade")->AddComponent<HudFade>();
  auto group = [](platform::GameObject* go) {
    auto* g = go->GetComponent<platform::CanvasGroup>();
    return g ? g : go->AddComponent<platform::CanvasGroup>();
  };
  if (session.hud) fade->groups.push_back(group(session.hud->gameObject()));
  if (DamageIndicator::scr) fade->groups.push_back(group(DamageIndicator::scr->gameObject()));
  if (progression.upgrades) fade->panels.push_back(progression.upgrades->panel);
  if (ChestPanel::scr) fade->panels.push_back(ChestPanel::scr->panel);
  if (session.ui) fade->panels.push_back(session.ui->revivePanel);
  if (session.hud)
    if (auto* pause = session.hud->gameObject()->GetComponentInChildren<PauseMenu>()) fade->panels.push_back(pause->panel);
  for (platform::GameObject* p : {shell.win, shell.lose, shell.settings, shell.dev}) fade->panels.push_back(p);
  fade->menu = shell.menu;
  if (shell.level) fade->title = group(shell.level);
}

// The pause card shows the build and goes back to the menu through the shell.
void FinishPauseCard(platform::World& world, const SessionScene& session) {
  PauseMenu* pause = session.hud ? session.hud->gameObject()->GetComponentInChildren<PauseMenu>() : nullptr;
  if (!pause || !pause->card) return;
  BuildList::Build(world, pause->card->tr(), 160.0f);
  pause->toMenu = [] {
    if (PanelManager::manager) PanelManager::manager->ReloadScene();
  };
}

void BuildMusic(platform::World& world, const SessionScene& session) {
  auto* music = world.CreateObject("Music")->AddComponent<MusicDirector>();
  music->menuLoop = &SoundBank::Get().MenuLoop();
  music->playLoop = &SoundBank::Get().PlayLoop();
  if (session.hud) music->pauseMenu = session.hud->gameObject()->GetComponentInChildren<PauseMenu>();
}

}  // namespace

void BuildGameScene(platform::World& world) {
  SessionScene session = BuildSession(world);  // controller, player, level selection, cameras, HUD, ground
  BuildEncounters(world);  // after the session: fills the controller's gem fields
  ChestPanel::Build(world);  // the chest's reward screen, hidden, over the HUD
  WeaponManager* roster = BuildWeapons(world);  // the roster and a manager per weapon, under it
  // After the weapons: the modules join the roster, the records get their texts.
  ProgressionScene progression = BuildProgression(world, *roster, session.hud ? session.hud->transform() : nullptr);
  BuildHitEffects(world);    // the pops of falling enemies and a boss's landing
  BuildSoundManager(world);  // the scene's sound player with the synthesised clips
  BuildAdText(world, session.hud->transform());  // the in-game advert countdown
  ShellPanels shell = BuildShellPanels(world);  // menu, level, game, win, lose, settings and dev panels, then the fade
  BuildHudFade(world, session, progression, shell);
  FinishPauseCard(world, session);
  BuildMusic(world, session);
}

}  // namespace swarmfall
