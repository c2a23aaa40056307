/*
 * Loads the kunai's rows, keeps its reload timer and throws its salvos. Update counts time and
 * starts ThrowRoutine, which spreads one salvo over several frames and takes each blade from the
 * front of the idle list. The idle list can therefore change between two throws.
 */
#include "weapons/kunai_manager.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "weapons/kunai.h"
#include "weapons/weapon_content.h"
#include "weapons/weapons_builder.h"

using namespace platform;

namespace swarmfall {

SWARMFALL_WEAPON_BUILDER(KunaiManager)

void KunaiManager::ReadRows(const ContentReader& in, std::vector<KunaiStats>& rows) {
  WeaponContent::Table(in, rows, [](const ContentReader& r, KunaiStats& s) {
    s.damage = WeaponContent::Damage(r, "damage");
    s.cooldown = WeaponContent::Seconds(r, "cooldown");
    s.lifeTime = WeaponContent::Seconds(r, "lifeTime");
    s.kunaiCount = WeaponContent::Count(r, "kunaiCount");
  });
}

void KunaiManager::Load(const ContentReader& in) {
  ReadRows(in, levelStats);
  // Matches the loop in ThrowRoutine, which runs from -(n / 2) to n / 2: a count of 4 makes 5
  // throws, a count of 5 also 5.
  SizePool(in, [](const KunaiStats& s) { return 2 * (s.kunaiCount / 2) + 1; });
}

Weapon* KunaiManager::BuildTemplate(World& world) { return Kunai::Build(world, tr, look); }

void KunaiManager::RefreshStats() {
  RefreshCooldownAndScale(&LevelStats::cooldown);
}

void KunaiManager::Update() {
  if (!Running()) return;
  t += Time::deltaTime();
  // With no idle kunai the timer keeps running, so the salvo starts on the first frame one is
  // back.
  if (t > currentStats.cooldown && !prefs.empty()) {
    t = 0.0f;
    ResetReloadBar();
    StartRoutine(ThrowRoutine());
  }
  ShowReload(t, currentStats.cooldown);
}

Routine KunaiManager::ThrowRoutine() {
  throwRot = Vector3::zero();
  // Read once, so a level-up between two throws leaves the size of the running salvo unchanged.
  const int n = currentStats.kunaiCount;
  if (static_cast<int>(prefs.size()) < n) co_return;
  for (int i = -(n / 2); i <= n / 2; ++i) {
    const Player* p = Player::scr;
    throwRot.y = (p && p->tr ? p->tr->eulerAngles().y : 0.0f) + static_cast<float>(i) * -kSpread;
    if (prefs.empty()) co_return;
    prefs[0]->Work(currentStats, throwRot);
    co_await Seconds{kThrowGap};
  }
}

}  // namespace swarmfall
