/*
 * The shared building and pooling steps of weapon instances live here. BuildRoot creates the root
 * and then its pivot, and PutOnLook hangs both bodies on it. In play, an instance moves between
 * the manager's transform and the session's container, and in and out of the manager's idle list.
 */
#include "weapons/weapon.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "session/game_manager.h"
#include "weapons/manager.h"
#include "weapons/weapon_look.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

GameObject* Weapon::CreateRoot(World& world, Transform* parent, const char* name, const char* tag) {
  GameObject* go = world.CreateObject(name, parent, false);
  go->tag = tag;
  if (const WeaponManager* roster = WeaponManager::scr) go->layer = roster->weaponLayer;
  return go;
}

void Weapon::AttachPivot(float pivotHeight) {
  GameObject* p = gameObject()->world()->CreateObject("Pivot", tr);
  // The layer is copied from the root, so the root must already have its own.
  p->layer = gameObject()->layer;
  pivot = p->tr();
  pivot->localPosition = Vector3{0, pivotHeight, 0};
}

Weapon::Spins Weapon::PutOnLook(World& world, Transform* parent) {
  Transform* under = parent ? parent : pivot;
  const WeaponLook::Built n = WeaponLook::Add(world, under, look->normal, true);
  const WeaponLook::Built e = WeaponLook::Add(world, under, look->evolved, false);
  normal = n.body;
  evolved = e.body;
  return {n.spin, e.spin};
}

void Weapon::ShowEvolvedBody() {
  if (normal) normal->SetActive(false);
  if (evolved) evolved->SetActive(true);
}

void Weapon::LeaveForWorld() {
  GameManager* gm = GameManager::instance;
  // Without a game manager the instance goes to the scene's top level, still keeping its world
  // pose.
  tr->SetParent(gm ? gm->objects : nullptr, true);
}

void Weapon::ComeHome() { tr->SetParent(manager ? manager->tr : nullptr, true); }

void Weapon::LeavePool() {
  if (manager) {
    auto& idle = manager->prefs;
    auto it = std::find(idle.begin(), idle.end(), this);
    // An instance that is not in the idle list is simply switched on.
    if (it != idle.end()) idle.erase(it);
  }
  gameObject()->SetActive(true);
}

void Weapon::ReturnToPool() {
  gameObject()->SetActive(false);
  if (!manager) return;
  auto& idle = manager->prefs;
  // The search prevents a double entry, which would make one body count as two idle ones.
  // Appending at the back means users of prefs[0] get the longest-idle body first.
  if (std::find(idle.begin(), idle.end(), this) == idle.end()) idle.push_back(this);
}

}  // namespace swarmfall
