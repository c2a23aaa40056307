/*
 * Load sizes the pool from the rows, and Update counts time until the cooldown in force has
 * passed, then calls Throw. Throw hands idle bodies to Work one by one; each leaves the idle list
 * by itself and rejoins it when it comes home.
 */
#include "weapons/sumo2_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/sumo2.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(Sumo2Manager)

void Sumo2Manager::ReadRows(const ContentReader& in, std::vector<Sumo2Stats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, Sumo2Stats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.lifeTime = WeaponContent::Seconds(r, "lifeTime");
    s.sumo2Count = WeaponContent::Count(r, "sumo2Count");
  });
}

// Enough bodies for every volley still out (hop, slide and the second of
// shrinking) when the next one comes.
void Sumo2Manager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  SizePool(in, [](const Sumo2Stats& s) {
    // A lifeTime of 2 s gives about 3.33 s out; with a 1 s cooldown that is ceil(3.33) + 1 = 5
    // volleys, so three bodies per volley need a pool of 15.
    const float out = Sumo2::kHopTime + s.lifeTime + Sumo2::kShrinkDelay;
    return s.sumo2Count * (std::ceil(static_cast<double>(out) / s.cooldown) + 1.0);
  });
}

Weapon* Sumo2Manager::BuildTemplate(World& world) { return Sumo2::Build(world, tr, look); }

void Sumo2Manager::RefreshStats() { RefreshCooldownAndScale(&Sumo2Stats::cooldown); }

void Sumo2Manager::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(false)) return;
  t += Time::deltaTime();
  // While no body is idle the timer keeps growing, so a throw is tried as soon as one returns.
  if (t > currentStats.cooldown && !prefs.empty()) {
    t = 0.0f;
    ResetReloadBar();
    Throw();
  }
  ShowReload(t, currentStats.cooldown);
}

void Sumo2Manager::Throw() {
  throwRot = Vector3::zero();
  const int n = currentStats.sumo2Count;
  // Checking the count first also protects the division and the repeated use of prefs[0] below.
  if (n <= 0 || static_cast<int>(prefs.size()) < n) return;
  const Player* p = Player::scr;
  for (int i = 0; i < n; ++i) {
    // Facing 30 degrees with four bodies gives 30, 120, 210 and 300.
    throwRot.y = (p && p->tr ? p->tr->eulerAngles().y : 0.0f) + 360.0f / static_cast<float>(n) * static_cast<float>(i);
    // Work takes the body out of prefs, so the front entry is a different one on each pass.
    prefs[0]->Work(currentStats, throwRot);
  }
}

}  // namespace swarmfall
