/*
 * Keeps a fixed set of circles as children of one transform, so turning that transform carries the
 * whole ring round. Load has to come before Init, because Init makes the copies from the rows and
 * the hit colour. Buy swaps the placeholder orbit for one from the roster, SetClass shows and
 * places as many copies as the current row asks for, and Update turns the ring or pauses the
 * copies.
 */
#include "weapons/circle_weapon_manager.h"

#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "weapons/info.h"
#include "session/game_manager.h"
#include "weapons/circle_weapon.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(CircleWeaponManager)

void CircleWeaponManager::Init(WeaponManager::Weapons weapon) {
  type = weapon;
  // SetPrefs dereferences `circle`, so it must point at a record before anything can place the
  // copies.
  circle = &unbought_;
  CreateCircles();
  ManagerOf::Init(weapon);
  if (evolvesWithoutModule && info) info->canEvolve = true;
}

// The evolved row has the largest count, so it sizes the copies once for the
// scene. The template takes the look of this weapon, known from Init on.
void CircleWeaponManager::CreateCircles() {
  if (levelStats.empty()) return;
  World& w = *gameObject()->world();
  if (!prefCircle) prefCircle = CircleWeapon::Build(w, tr, type, look, hitColor);
  const int n = levelStats.back().count;
  prefsCircle.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    insPrefCircle = prefCircle->Copy(w, tr);
    insPrefCircle->Init(type);
    prefsCircle.push_back(insPrefCircle);
  }
}

void CircleWeaponManager::ReadRows(const ContentReader& in, std::vector<CircleStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, CircleStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.rotationSpeed = r.Float("rotationSpeed");
    s.count = WeaponContent::Count(r, "count");
  });
}

void CircleWeaponManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  evolvesWithoutModule = in.Bool("evolvesWithoutModule", false);
  hitColor = in.Object("look").Colour("hitColor");
  // Equal neighbours pass: counts 2, 3, 3 load, while 3, 2 fails at i = 1.
  for (std::size_t i = 1; i < levelStats.size(); ++i)
    if (levelStats[i].count < levelStats[i - 1].count)
      in.Fail("levelStats", "a count that never falls from one row to the next (the evolved row sizes the ring)");
}

// No family template: the copies' template is made by Init, which knows the weapon.
Weapon* CircleWeaponManager::BuildTemplate(World&) { return nullptr; }

void CircleWeaponManager::Buy() {
  bought = true;
  // The orbit is taken before the base Buy runs; with no roster the placeholder stays in use.
  if (WeaponManager* roster = WeaponManager::scr) circle = roster->GetACircle();
  ManagerOf::Buy();
}

void CircleWeaponManager::Evolve() {
  // The copies evolve only on the change from false to true, so a repeated call does not reach
  // them again.
  const bool was = evolved;
  ManagerOf::Evolve();
  if (evolved && !was)
    for (CircleWeapon* c : prefsCircle) c->Evolve();
}

void CircleWeaponManager::SetClass() {
  ManagerOf::SetClass();
  SetPrefs();
}

// Copies past `count` stay as they are: hidden, since the count never falls.
void CircleWeaponManager::SetPrefs() {
  // The index i is the copy's place on the ring: a count of 3 with six copies shows 0, 1 and 2.
  // With no copies made, nothing is touched.
  const int n = std::min(currentStats.count, static_cast<int>(prefsCircle.size()));
  for (int i = 0; i < n; ++i) {
    CircleWeapon* c = prefsCircle[static_cast<std::size_t>(i)];
    c->gameObject()->SetActive(true);
    c->SetPrefs(currentStats, *circle, i);
  }
}

void CircleWeaponManager::RefreshStats() {
  increasedScale = RangeScale();
  for (CircleWeapon* c : prefsCircle) c->tr->localScale = increasedScale;
}

void CircleWeaponManager::Update() {
  GameManager* gm = GameManager::instance;
  // The copies are told only when the state changes, not every frame. A null game manager counts
  // as not running.
  if (gm && gm->UpdateCheck(false)) {
    if (pause) {
      pause = false;
      for (CircleWeapon* c : prefsCircle) c->Pause(false);
    }
    // At 90 degrees per second, a 0.02 s frame turns the ring 1.8 degrees.
    tr->localRotation = tr->localRotation * Quaternion::AngleAxis(currentStats.rotationSpeed * Time::deltaTime(),
                                                                  Vector3::up());
  } else if (!pause) {
    pause = true;
    for (CircleWeapon* c : prefsCircle) c->Pause(true);
  }
}

}  // namespace swarmfall
