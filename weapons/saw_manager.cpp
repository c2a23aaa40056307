/*
 * Rows are read from content, the pool is sized to the largest ring, and the blades are laid out
 * again whenever the class is set. From then on Update only turns the manager's own transform,
 * which carries the blades round as its children. The pause flag remembers whether their spin is
 * stopped.
 */
#include "weapons/saw_manager.h"

#include <algorithm>

#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "weapons/info.h"
#include "session/game_manager.h"
#include "weapons/saw.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(SawManager)

void SawManager::Init(WeaponManager::Weapons weapon) {
  ManagerOf::Init(weapon);
  // The flag comes from Load, so Load must have run first for the content's value to count here.
  if (evolvesWithoutModule && info) info->canEvolve = true;
}

void SawManager::ReadRows(const ContentReader& in, std::vector<SawStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, SawStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.range = WeaponContent::Distance(r, "range", false);
    s.rotationSpeed = r.Float("rotationSpeed");
    s.sawCount = WeaponContent::Count(r, "sawCount");
  });
}

void SawManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  SizePool(in, [](const SawStats& s) { return s.sawCount; });
  evolvesWithoutModule = in.Bool("evolvesWithoutModule", false);
}

Weapon* SawManager::BuildTemplate(World& world) { return Saw::Build(world, tr, look); }

void SawManager::SetClass() {
  // The base call comes first because SetSaws reads the statistics it puts in force.
  ManagerOf::SetClass();
  SetSaws();
}

// Blade i sits at 360 / n * i degrees; its distance is its forward in world
// space (the set's current turn included) times `range`.
void SawManager::SetSaws() {
  // Every blade is reset and hidden first, so those beyond the new count stay off.
  for (Weapon* w : allPrefs) {
    w->tr->localPosition = Vector3::zero();
    w->tr->localRotation = Quaternion::identity();
    w->gameObject()->SetActive(false);
  }
  // Clamping to the pool keeps the index valid; the angle below still divides by the full
  // sawCount.
  const int n = std::min(currentStats.sawCount, static_cast<int>(allPrefs.size()));
  for (int i = 0; i < n; ++i) {
    auto* saw = static_cast<Saw*>(allPrefs[static_cast<std::size_t>(i)]);
    saw->gameObject()->SetActive(true);
    // The rotation has to be set before the position, which is derived from the blade's forward.
    // With three saws the angles are 0, 120 and 240 degrees.
    saw->tr->SetLocalEulerAngles(Vector3{0, 360.0f / static_cast<float>(currentStats.sawCount) * static_cast<float>(i), 0});
    saw->tr->localPosition = saw->tr->forward() * currentStats.range;
    saw->SetSaw(currentStats);
  }
}

// Range only: the blades grow where they stand.
void SawManager::RefreshStats() { ScaleInstances(increasedScale); }

void SawManager::PauseBlades(bool b) {
  // The cast holds because the template and its copies are all built by Saw::Build.
  for (Weapon* w : allPrefs) static_cast<Saw*>(w)->Pause(b);
}

void SawManager::Update() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->UpdateCheck(false)) {
    // The flag makes the blades' spinners change only on the frame the state flips, not on every
    // frame.
    if (pause) {
      pause = false;
      PauseBlades(false);
    }
    // The turn scales with frame time: at 90 degrees per second a 0.02 s frame adds 1.8 degrees.
    tr->localRotation = tr->localRotation * Quaternion::AngleAxis(currentStats.rotationSpeed * Time::deltaTime(),
                                                                  Vector3::up());
  } else if (!pause) {
    pause = true;
    PauseBlades(true);
  }
}

}  // namespace swarmfall
