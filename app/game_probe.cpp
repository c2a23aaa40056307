#include "app/game_probe.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "encounters/hit_sources.h"
#include "encounters/boss.h"
#include "encounters/chest.h"
#include "encounters/collectable_bomb.h"
#include "encounters/collectable_health.h"
#include "encounters/collectable_magnet.h"
#include "encounters/crate.h"
#include "encounters/experience.h"
#include "encounters/spawn_manager.h"
#include "progression/item_kinds.h"
#include "weapons/circle_weapon_manager.h"
#include "weapons/manager.h"
#include "platform/curve/curve.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "weapons/info.h"
#include "session/game_manager.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"
#include "shell/sa.h"
#include "weapons/weapon_manager.h"

namespace swarmfall {

namespace {
// Assigns only on a change, so a frame that changes nothing allocates nothing.
void SetText(std::string& to, std::string_view from) {
  if (to != from) to = from;
}
}  // namespace

std::array<std::uint64_t, 6> GameProbe::StateWords() const {
  // Every death counts, whoever caused it: the tally is the game's, the split the report's.
  std::array<std::uint64_t, 6> words{static_cast<std::uint64_t>(current_.kills + current_.killedByBoss),
                                     static_cast<std::uint64_t>(current_.spawned), 0, 0, 0, 0};
  if (Player* p = Player::scr) {
    words[2] = static_cast<std::uint64_t>(static_cast<std::int64_t>(p->health));
    if (p->tr) {
      platform::Vector3 at = p->tr->position();
      float xyz[3] = {at.x, at.y, at.z};
      for (int i = 0; i < 3; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &xyz[i], sizeof bits);
        words[3 + i] = bits;
      }
    }
  }
  return words;
}

void GameProbe::AfterFrame(platform::World& world, RunReport& report) {
  levelEnded_ = false;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  bool playing = SA::IsGame();
  if (playing && !inLevel_) StartLevel(*gm);
  if (!inLevel_) return;
  current_.gameTime = gm->gameTime;
  current_.kills = gm->killCount;
  current_.killedByBoss = gm->killedByBoss;
  if (SpawnManager* sm = SpawnManager::scr) {
    current_.spawned = sm->spawnedCount();
    current_.bossesMet = sm->bossesMet();
    current_.bossesKilled = sm->bossesKilled();
    current_.cratesBroken = sm->crateClass.broken;
    CountPickups(*sm);
  }
  RecordDamage();
  RecordWeapons();
  current_.enemiesAlivePeak = std::max(current_.enemiesAlivePeak, static_cast<int>(gm->aliveEnemies.size()));
  if (Player* p = Player::scr) {
    current_.wallTicks = p->wallTicks();
    current_.playerLevel = p->level + 1;
    if (wasDead_ && !p->isDead) ++current_.revives;
  }
  RecordModules();
  RecordTimeline(*gm);
  if (Player* p = Player::scr) wasDead_ = p->isDead;
  if (!playing) {
    // The shell ended the level: the player lying dead means it was lost.
    current_.outcome = (Player::scr && Player::scr->isDead) ? "lose" : "win";
    if (current_.outcome == "lose") current_.diedIn = diedIn_;
    report.levels.push_back(current_);
    inLevel_ = false;
    levelEnded_ = true;
  }
}

void GameProbe::StartLevel(const GameManager& gm) {
  inLevel_ = true;
  wasDead_ = false;
  current_ = LevelReport{};
  if (LevelSpawnManager* ls = LevelSpawnManager::scr) {
    current_.level = ls->levelNumber;
    current_.layout = ls->levelName;
  }
  bossSeconds_ = 0.0;
  seenLevel_ = Player::scr ? Player::scr->level : 0;
  seenEvolved_ = seenBossesMet_ = seenBossesKilled_ = 0;
  diedIn_.clear();
  // On a fresh run the only gems lying when the level starts are the starter ones.
  starterCount_ = 0;
  starterXp_ = 0.0f;
  if (seenLevel_ == 0)
    for (const Experience* gem : gm.activeXPList)
      if (starterCount_ < kStarterRoom) {
        starterTaken_[starterCount_] = false;
        starter_[starterCount_++] = gem;
      }
}

bool GameProbe::StarterGemsGaveLevel(const GameManager& gm) {
  const platform::Curve* curve = gm.GetXPCurve();
  return starterCount_ > 0 && curve && starterXp_ >= curve->Evaluate(0.0f);
}

// Level-ups, evolutions, bosses and the player's falls as they come, on a clock
// that goes on through boss fights.
void GameProbe::RecordTimeline(const GameManager& gm) {
  const SpawnManager* sm = SpawnManager::scr;
  const Player* p = Player::scr;
  if (sm && sm->bossTime && gm.UpdateCheck(false)) bossSeconds_ += platform::Time::deltaTime();
  const double now = static_cast<double>(gm.gameTime) + bossSeconds_;
  // A starter gem counts once it flies to the player or is gone from the ground.
  for (std::size_t i = 0; i < starterCount_ && seenLevel_ == 0; ++i) {
    const Experience* gem = starter_[i];
    if (starterTaken_[i] || !(gem->collected || !gem->gameObject()->activeSelf())) continue;
    starterTaken_[i] = true;
    starterXp_ += gem->value;
  }
  if (p && p->level > seenLevel_) {
    for (int l = seenLevel_; l < p->level; ++l)
      if (!(l == 0 && StarterGemsGaveLevel(gm))) current_.levelUpTimes.push_back(now);
    seenLevel_ = p->level;
  }
  int evolved = 0;
  if (const WeaponManager* roster = WeaponManager::scr)
    for (const Manager* m : roster->managers) evolved += m->evolved ? 1 : 0;
  for (; seenEvolved_ < evolved; ++seenEvolved_) current_.evolutionTimes.push_back(now);
  for (; sm && seenBossesMet_ < sm->bossesMet(); ++seenBossesMet_) current_.bossArrivals.push_back(now);
  for (; sm && seenBossesKilled_ < sm->bossesKilled(); ++seenBossesKilled_) current_.bossDeaths.push_back(now);
  if (p && p->isDead && !wasDead_) diedIn_ = sm && sm->bossTime ? "arena" : "horde";
  if (p && !p->isDead) diedIn_.clear();
}

void GameProbe::CountPickups(const SpawnManager& spawner) {
  int dropped = 0, collected = 0, chests = 0;
  auto count = [&](const Collectable* c) {
    if (!c) return;
    dropped += c->drops();
    collected += c->arrivals();
  };
  for (const BossTypeClass& entry : spawner.bossTypes) {
    if (!entry.b) continue;
    count(entry.b->magnet());
    count(entry.b->healthPickup());
    count(entry.b->chest());
    if (entry.b->chest()) chests += entry.b->chest()->arrivals();
  }
  for (const auto* list : {&spawner.crateClass.activeCrates, &spawner.crateClass.availableCrates})
    for (const Crate* c : *list) {
      count(c->magnet());
      count(c->healthPickup());
      count(c->bomb());
    }
  current_.pickupsDropped = dropped;
  current_.pickupsCollected = collected;
  current_.chestsOpened = chests;
}

void GameProbe::RecordDamage() {
  // A weapon shows up once it has dealt damage; the table is this scene's, so
  // the tallies start again with every level.
  for (std::size_t i = 0; i < HitSources::kWeaponCount; ++i) {
    const auto s = static_cast<HitSources::Source>(i);
    if (const long dealt = HitSources::Dealt(s)) current_.damageByWeapon[HitSources::Name(s)] = dealt;
  }
}

// The owned weapons in order of purchase, at the level the player sees (1..5),
// named as their damage is, with the title the slots show; a circle weapon
// also gives the radius of its ring.
void GameProbe::RecordWeapons() {
  const WeaponManager* roster = WeaponManager::scr;
  if (!roster) return;
  current_.weapons.resize(roster->managers.size());
  for (std::size_t i = 0; i < roster->managers.size(); ++i) {
    const Manager* m = roster->managers[i];
    ItemReport& item = current_.weapons[i];
    const auto weapon = static_cast<WeaponManager::Weapons>(m->index);
    SetText(item.name, ItemKinds::Name(weapon));
    if (m->info) SetText(item.title, m->info->itemName);
    item.level = (m->info ? m->info->level : m->level) + 1;
    item.evolved = m->evolved;
    item.orbit = 0.0f;
    if (weapon >= WeaponManager::Weapons::Circle1 && weapon <= WeaponManager::Weapons::Circle5) {
      const auto* circles = static_cast<const CircleWeaponManager*>(m);
      if (circles->circle) item.orbit = circles->circle->gap;
    }
  }
}

void GameProbe::RecordModules() {
  const WeaponManager* roster = WeaponManager::scr;
  if (!roster) return;
  current_.modules.resize(roster->ownedModuleList.size());
  for (std::size_t i = 0; i < roster->ownedModuleList.size(); ++i) {
    const Info& r = *roster->ownedModuleList[i];
    ItemReport& item = current_.modules[i];
    SetText(item.name, ItemKinds::Name(r.module));
    SetText(item.title, r.itemName);
    item.level = r.level + 1;
  }
}

namespace {
// A player waits for a control to settle on screen before tapping it.
constexpr float kSettleSeconds = 0.75f;
constexpr float kRetrySeconds = 1.5f;  ///< a tap swallowed by a fade is tried again
}  // namespace

namespace {
// The flow controls' names, in their order of precedence: a dialog first (the
// privacy policy's OK), then the revive panel's WATCH AD on the first death
// and the chest's reward screen, then the panels between levels. None while
// the run goes on (alive, not held by a panel): there is nothing to press.
struct FlowNames {
  const std::string_view* names = nullptr;
  std::size_t count = 0;
};

constexpr std::string_view kInLevel[] = {"btn_alert_0", "WatchAd", "btn_chest"};
constexpr std::string_view kBetweenMore[] = {"btn_alert_0", "btn_start", "btn_next", "btn_retry"};
constexpr std::string_view kBetween[] = {"btn_alert_0", "btn_start"};
constexpr std::string_view kEvery[] = {"btn_alert_0", "WatchAd", "btn_chest", "btn_start", "btn_next", "btn_retry"};

FlowNames NamesNow(bool wantMore) {
  const GameManager* gm = GameManager::instance;
  const bool runGoesOn = SA::IsGame() && !(Player::scr && Player::scr->isDead) && !(gm && gm->pause);
  if (runGoesOn) return {};
  if (SA::IsGame()) return {kInLevel, std::size(kInLevel)};
  if (wantMore) return {kBetweenMore, std::size(kBetweenMore)};
  return {kBetween, std::size(kBetween)};
}

// As World::FindFirst: the first name that finds a shown object wins, and of
// its objects the first in the world's order. `objects` is in that order.
template <class Objects, class Get>
platform::GameObject* FirstShown(const Objects& objects, Get get, FlowNames names) {
  for (std::size_t k = 0; k < names.count; ++k)
    for (const auto& entry : objects) {
      platform::GameObject* o = get(entry);
      if (!o->destroyed() && o->activeInHierarchy() && o->name == names.names[k]) return o;
    }
  return nullptr;
}
}  // namespace

platform::GameObject* GameProbe::FlowControl(platform::World& world, bool wantMore) {
  const FlowNames names = NamesNow(wantMore);
  if (names.count == 0) return nullptr;
  return FirstShown(world.objects(), [](const auto& o) { return o.get(); }, names);
}

platform::GameObject* GameProbe::FlowControlSeen(platform::World& world, bool wantMore) {
  const FlowNames names = NamesNow(wantMore);
  if (names.count == 0) return nullptr;
  if (flowWorld_ != &world || flowMade_ != world.objectsMade() || flowCount_ != world.objectCount()) {
    flowObjects_.clear();
    for (const auto& o : world.objects())
      if (std::find(std::begin(kEvery), std::end(kEvery), std::string_view(o->name)) != std::end(kEvery))
        flowObjects_.push_back(o.get());
    flowWorld_ = &world;
    flowMade_ = world.objectsMade();
    flowCount_ = world.objectCount();
  }
  return FirstShown(flowObjects_, [](platform::GameObject* o) { return o; }, names);
}

bool GameProbe::ScreenCenter(const platform::GameObject& control, platform::Vector2& pixel) {
  auto* rect = control.GetComponent<platform::UIRect>();
  platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return false;
  pixel = rect->CanvasRect().center() * canvas->scaleFactor;
  return true;
}

bool GameProbe::PressFlowControl(platform::World& world, bool wantMore) {
  if (tapPhase_ != 0) return false;
  platform::GameObject* control = FlowControlSeen(world, wantMore);
  float now = platform::Time::unscaledTime();
  if (control != control_) {
    control_ = control;
    controlSince_ = now;
  }
  if (!control || now - controlSince_ < kSettleSeconds || now - lastTap_ < kRetrySeconds) return false;
  platform::Vector2 at;
  if (!ScreenCenter(*control, at)) return false;
  tapX_ = at.x;
  tapY_ = at.y;
  tapPhase_ = 1;
  lastTap_ = now;
  return true;
}

void GameProbe::FeedInput() {
  if (tapPhase_ == 1) {
    platform::Input::SetPointer(true, {tapX_, tapY_});
    tapPhase_ = 2;
  } else if (tapPhase_ == 2) {
    platform::Input::SetPointer(false, {tapX_, tapY_});
    tapPhase_ = 0;
  }
}

void GameProbe::Finish(RunReport& report) {
  if (inLevel_) report.levels.push_back(current_);
  inLevel_ = false;
}

}  // namespace swarmfall
