/*
 * Carries out the session controller's orders on single enemies, gems and walls by passing each to
 * the object concerned, and deals the revive blast to the targets TargetQuery finds.
 */
#include "encounters/horde_acts.h"

#include "encounters/damageable.h"
#include "encounters/enemy.h"
#include "encounters/experience.h"
#include "encounters/hit_sources.h"
#include "encounters/target_query.h"
#include "encounters/wall.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "session/game_manager.h"

namespace swarmfall {

const HordeActs& HordeActs::Get() {
  // Built on first use and kept until the program ends, so the pointer Connect stores outlives any
  // scene.
  static const HordeActs acts;
  return acts;
}

void HordeActs::Connect(GameManager& gm) { gm.encounters = &Get(); }

void HordeActs::PauseEnemy(Enemy& e, bool b, bool effectAnimator) const { e.Pause(b, effectAnimator); }

void HordeActs::KillEnemy(Enemy& e) const { e.Die(false); }

void HordeActs::HoldGem(Experience& gem) const {
  // Only the trigger is switched off; the gem stays in its list, and Experience::Init enables the
  // trigger again at the next reservation.
  if (gem.col) gem.col->SetEnabled(false);
}

void HordeActs::CollectGem(Experience& gem) const { gem.Collect(); }

void HordeActs::TakeDownWall(Wall& wall) const { wall.gameObject()->SetActive(false); }

void HordeActs::ReviveBlast(platform::Vector3 at, platform::Vector3 extents, int damage) const {
  TargetQuery* query = TargetQuery::scr;
  if (!query) return;
  const TargetArray struck = query->CheckAreaRect(at, extents);
  for (Damageable* d : struck) d->GetDamage(damage, false, HitSources::Source::Revive);
}

}  // namespace swarmfall
