#pragma once
// The whole game scene with a live run and no spawn director, for the
// modules, the item records, the offers and the slots. Modules and weapons
// are reached through the roster as the game reaches them.
#include "weapons/weapons_fixture.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "weapons/info.h"
#include "progression/item_kinds.h"
#include "weapons/module.h"
#include "progression/slot_manager.h"
#include "progression/upgrade_button.h"
#include "progression/upgrades.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "shell/sa.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

namespace progression_test {

using namespace platform;
using namespace swarmfall;
using session_test::kFrame;
using Weapons = WeaponManager::Weapons;
using Modules = WeaponManager::Modules;

// StartRun: a running game with the start kunai (holding its fire), nothing spawning.
class ProgressionTest : public weapons_test::WeaponsTest {
 protected:
  Module& module(Modules m) { return *roster().ModuleOf(m); }
  Manager& weapon(Weapons w) { return *roster().ManagerOf(w); }
  static Player& player() { return *Player::scr; }
  static Upgrades& panel() { return *Upgrades::scr; }
  static UpgradeButton& card(int i) { return *panel().buttons[static_cast<std::size_t>(i)]; }
  static bool shown(const GameObject* o) { return o && o->activeSelf(); }
  using WeaponsTest::LevelUp;
  static void LevelUp(Module& m, int times) {
    for (int i = 0; i < times; ++i) m.LevelUp();
  }
  static void LevelUp(Manager& m, int times) { LevelUp(&m, times); }
  // One frame in which key `k` goes down (and is let go after it).
  void Press(Key k) {
    Input::NewFrame();
    Input::SetKey(k, true);
    world->Step(kFrame);
    Input::SetKey(k, false);
  }
  static int LitStars(const UpgradeButton& b) {
    int n = 0;
    for (GameObject* s : b.stars) n += shown(s) ? 1 : 0;
    return n;
  }
};

}  // namespace progression_test
