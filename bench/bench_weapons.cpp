// A late-game frame of the weapons: the kunai, rocket, missile, boomerang and
// drill all evolved, firing into 1,000 living enemies; then all sixteen
// weapons evolved at once, into 1,000 and into 5,000. The horde is the horde
// benchmark's (physics and navigation, the director refilling, one death a
// frame), with the enemies made tough enough to stay in play, so every
// weapon finds targets and every hit lands (flash, number, tally).
//
//   BM_WeaponsLateGameFrame   the whole frame: World::Step with physics and
//                             navigation, the five weapons firing
//   BM_HordeOnlyFrame         the same horde without weapons, for the share
//                             the weapons add
//   BM_AllSixteenEvolved/N    the whole frame with every weapon evolved, N
//                             living enemies (1,000 and 5,000)
//   BM_HordeOnlyFrameAt/N     the horde alone at N, for the weapons' share
// Counters: alive, allocs/frame and framesAllocating (after 3000 frames of
// warm-up), damage/frame (dealt by the weapons), busy (weapon instances out
// of their pools), dealing (weapons that dealt damage while measured),
// us/enemy (the frame's processor time per living enemy).
#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <vector>

#include "app/allocation_counter.h"
#include "horde_scene.h"
#include "platform/camera/camera.h"
#include "weapons/manager.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapons_builder.h"

using namespace horde_bench;

namespace {

constexpr int kTough = 1 << 24;  ///< health that outlasts the benchmark

enum class Arms { None, FirstFive, AllSixteen };

struct WeaponsScene {
  HordeScene horde;
  WeaponManager* roster = nullptr;

  explicit WeaponsScene(Arms arms, int alive = kAlive) : horde(true, alive) {
    GameObject* cam = horde.world.CreateObject("Main Camera");
    cam->tr()->SetPosition(Vector3{0, 33, -18});
    cam->tr()->SetEulerAngles(Vector3{61.4f, 0, 0});
    cam->AddComponent<Camera>();
    // Every enemy, pooled or alive, comes back tough; the living ones are
    // replaced through the director so the whole horde is tough.
    for (const auto& o : horde.world.objects())
      if (auto* e = o->GetComponent<Enemy>()) e->baseHealth = kTough;
    while (!horde.gm->aliveEnemies.empty()) horde.gm->aliveEnemies.front()->Die();
    while (static_cast<int>(horde.gm->aliveEnemies.size()) < alive) horde.Step();
    if (arms != Arms::None) Arm(arms);
    for (int i = 0; i < 3000; ++i) Frame();
  }

  void Arm(Arms arms) {
    roster = BuildWeapons(horde.world);
    horde.Step();
    roster->Init();
    std::vector<Manager*> armed;
    if (arms == Arms::FirstFive) {
      armed = {roster->kunaiManager, roster->rocketManager, roster->missileManager, roster->boomerangManager,
               roster->drillManager};
    } else {
      for (int w = 0; w < WeaponManager::kWeaponCount; ++w)
        armed.push_back(roster->ManagerOf(static_cast<WeaponManager::Weapons>(w)));
    }
    for (Manager* m : armed) {
      for (int i = 0; i < 5; ++i) m->LevelUp();  // bought, then up to the top level
      roster->MakeEvolveable(static_cast<WeaponManager::Weapons>(m->index));
      m->LevelUp();  // evolved
    }
    roster->RefreshStats();
  }

  void Frame() {
    if (!horde.gm->aliveEnemies.empty()) horde.gm->aliveEnemies.front()->Die();
    if (!horde.gm->activeXPList.empty()) horde.gm->activeXPList.front()->Collect();
    horde.Step();
  }

  int Busy() const {
    if (!roster) return 0;
    int n = 0;
    for (Manager* m : roster->managers) n += static_cast<int>(m->allPrefs.size() - m->prefs.size());
    return n;
  }
};

long TotalDealt() {
  long sum = 0;
  for (std::size_t i = 0; i < HitSources::kWeaponCount; ++i) sum += HitSources::Dealt(static_cast<HitSources::Source>(i));
  return sum;
}

std::array<long, HitSources::kWeaponCount> DealtByWeapon() {
  std::array<long, HitSources::kWeaponCount> d{};
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = HitSources::Dealt(static_cast<HitSources::Source>(i));
  return d;
}

void Run(benchmark::State& state, Arms arms, int alive = kAlive) {
  WeaponsScene scene(arms, alive);
  const std::uint64_t before = AllocationCounter::count();
  const long dealtBefore = TotalDealt();
  const auto byWeaponBefore = DealtByWeapon();
  std::int64_t frames = 0, allocating = 0;
  const std::clock_t start = std::clock();  // processor time: the machine is shared
  for (auto _ : state) {
    const std::uint64_t a0 = AllocationCounter::count();
    scene.Frame();
    allocating += AllocationCounter::count() != a0 ? 1 : 0;
    ++frames;
  }
  const double f = frames ? static_cast<double>(frames) : 1.0;
  state.counters["alive"] = static_cast<double>(scene.horde.gm->aliveEnemies.size());
  state.counters["allocs/frame"] = static_cast<double>(AllocationCounter::count() - before) / f;
  state.counters["damage/frame"] = static_cast<double>(TotalDealt() - dealtBefore) / f;
  state.counters["busy"] = scene.Busy();
  state.counters["framesAllocating"] = static_cast<double>(allocating);
  const auto byWeapon = DealtByWeapon();
  int dealing = 0;
  for (std::size_t i = 0; i < byWeapon.size(); ++i) dealing += byWeapon[i] > byWeaponBefore[i] ? 1 : 0;
  state.counters["dealing"] = dealing;
  const double living = static_cast<double>(scene.horde.gm->aliveEnemies.size());
  const double us = 1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  state.counters["us/enemy"] = living > 0 ? us / f / living : 0.0;
}

void BM_WeaponsLateGameFrame(benchmark::State& state) { Run(state, Arms::FirstFive); }
void BM_HordeOnlyFrame(benchmark::State& state) { Run(state, Arms::None); }
void BM_AllSixteenEvolved(benchmark::State& state) { Run(state, Arms::AllSixteen, static_cast<int>(state.range(0))); }
void BM_HordeOnlyFrameAt(benchmark::State& state) { Run(state, Arms::None, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(BM_WeaponsLateGameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_HordeOnlyFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_AllSixteenEvolved)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_HordeOnlyFrameAt)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_MAIN();
