#include "encounters/spawn_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "encounters/boss.h"
#include "encounters/boss_factory.h"
#include "encounters/crate.h"
#include "encounters/enemy.h"
#include "encounters/enemy_factory.h"
#include "encounters/experience.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/render/visual_registry.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/ui_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

// Pools are built before play; times are game seconds of one level.
constexpr int kMaxEnemyPool = 5000;
constexpr int kMaxCratePool = 500;
constexpr int kMaxLevelSeconds = 86400;

// A random bearing in the ground plane (zero when the draw lands on the centre).
Vector2 RandomBearing() {
  const Vector2 u = Random::insideUnitCircle();
  const float m = u.magnitude();
  return m > 0.00001f ? Vector2(u.x / m, u.y / m) : Vector2(0, 0);
}

// Falls back to the origin when there is no player, so callers need no check of their own.
Vector3 PlayerPosition() {
  Player* p = Player::scr;
  return p && p->tr ? p->tr->position() : Vector3{};
}

Quaternion PlayerRotation() {
  Player* p = Player::scr;
  return p && p->tr ? p->tr->rotation() : Quaternion::identity();
}

// Matches the exact type name; out is left untouched when nothing matches.
bool ParseEnemyType(const std::string& name, Enemy::Types& out) {
  for (int i = 0; i < Enemy::kTypeCount; ++i) {
    const auto t = static_cast<Enemy::Types>(i);
    if (name == Enemy::TypeName(t)) {
      out = t;
      return true;
    }
  }
  return false;
}

EnemyTypeClass::LifeTime ReadWindow(const ContentReader& w) {
  EnemyTypeClass::LifeTime life;
  life.lifeStart = w.Float("lifeStart");
  life.lifeEnd = w.Float("lifeEnd", 600.0f);
  life.spawnTime = w.Float("spawnTime");
  life.spawnRadius = w.Float("spawnRadius");
  if (life.lifeStart < 0.0f) w.Fail("lifeStart", "a game time >= 0");
  if (life.lifeEnd < life.lifeStart) w.Fail("lifeEnd", "a game time >= lifeStart");
  if (!(life.spawnTime > 0.0f)) w.Fail("spawnTime", "seconds > 0");
  if (!(life.spawnRadius > 0.0f && life.spawnRadius <= 1000.0f)) w.Fail("spawnRadius", "units above 0 and at most 1000");
  return life;
}

EnemyTypeClass ReadEnemyType(const ContentReader& e) {
  EnemyTypeClass entry;
  if (!ParseEnemyType(e.String("type"), entry.type)) e.Fail("type", "one of Enemy1 .. Enemy5");
  entry.n = Enemy::TypeName(entry.type);
  entry.prefName = entry.n;
  entry.max = e.IntIn("max", 0, kMaxEnemyPool);
  const ContentReader windows = e.Array("lifeTimes");
  for (std::size_t i = 0; i < windows.size(); ++i) entry.lifeTimes.push_back(ReadWindow(windows.At(i)));
  return entry;
}

// A whole value times a factor, rounded and kept within 0..hi.
int Scaled(int value, float factor, int lo, int hi) {
  // Computed in double and clamped before the cast, since the product may not fit an int:
  // 10,000,000 health times 1000 is 1e10, which becomes kMaxHealth. Halves round away from zero,
  // so 3 times 1.5 gives 5.
  const double v = std::round(static_cast<double>(value) * static_cast<double>(factor));
  return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

constexpr int kMaxHealth = 10000000;  // as the templates' bound: sums of health stay within 32 bits
constexpr int kMaxDamage = 1000000;

}  // namespace

// ---------------------------------------------------------------- pools

void EnemyTypeClass::Spawn(Transform* parent) {
  // An entry with max 0 builds nothing and does not even load its template.
  if (max <= 0 || !parent) return;
  const ContentReader prefab = Resources::Load("Prefabs/" + prefName);  // loaded once for the whole pool
  CheckEnemyTemplate(prefab);
  World& world = *parent->gameObject()->world();
  // Both lists get room for the whole pool, so moving an enemy from one to the other does not
  // reallocate during play.
  availableEnemies.reserve(static_cast<std::size_t>(max));
  activeEnemies.reserve(static_cast<std::size_t>(max));
  for (int i = 0; i < max; ++i) {
    Enemy* enemy = CreateEnemy(world, prefab, parent);
    // Hands the enemy the address of this entry, which is why enemyTypes may not grow or be
    // cleared once the pools exist.
    enemy->Init(this);
    availableEnemies.push_back(enemy);
  }
}

// Takes the enemy at the front and records it as active before erasing it from the available list.
// The erase shifts the remaining pointers down, so its cost grows with the pool.
Enemy* EnemyTypeClass::GetEnemy() {
  if (availableEnemies.empty()) return nullptr;
  Enemy* enemy = availableEnemies.front();
  activeEnemies.push_back(enemy);
  availableEnemies.erase(availableEnemies.begin());
  return enemy;
}

void BossTypeClass::Spawn(Transform* parent) {
  if (!parent) return;
  const ContentReader prefab = Resources::Load("Prefabs/" + prefName);
  CheckBossTemplate(prefab);
  b = CreateBoss(*parent->gameObject()->world(), prefab, parent);
  // The level may give its boss its own arena shape and health.
  if (arenaType >= 0) b->arenaType = static_cast<Boss::ArenaTypes>(arenaType);
  // Set before Init, so Init already sees the level's value; ApplyStrength multiplies it by
  // bossHealth afterwards.
  if (baseHealth > 0) b->baseHealth = baseHealth;
  b->Init(this);
}

void CrateClass::Spawn(Transform* parent) {
  if (max <= 0 || !parent) return;
  const ContentReader prefab = Resources::Load("Prefabs/" + prefName);  // loaded once for the whole pool
  CheckCrateTemplate(prefab);
  World& world = *parent->gameObject()->world();
  availableCrates.reserve(static_cast<std::size_t>(max));
  activeCrates.reserve(static_cast<std::size_t>(max));
  for (int i = 0; i < max; ++i) {
    Crate* crate = CreateCrate(world, prefab, parent);
    crate->Init(this);
    availableCrates.push_back(crate);
  }
}

Crate* CrateClass::GetCrate() {
  if (availableCrates.empty()) return nullptr;
  Crate* crate = availableCrates.front();
  activeCrates.push_back(crate);
  availableCrates.erase(availableCrates.begin());
  return crate;
}

// ---------------------------------------------------------------- life cycle

SpawnManager::SpawnManager() {
  scr = this;
  LevelDirector::scr = this;
  crateTimeCurve = Curve::Constant(60.0f);
  damageRamp = Curve::Constant(1.0f);
}

void SpawnManager::OnDestroy() {
  if (scr == this) scr = nullptr;
  if (LevelDirector::scr == this) LevelDirector::scr = nullptr;
}

void SpawnManager::AddTo(GameObject& level, const ContentReader& spawn, const EnemyStrength& perLoop, int loops) {
  auto* director = level.AddComponent<SpawnManager>();
  director->Configure(spawn);
  director->strength = director->strength.AfterLoops(perLoop, loops);
}

int SpawnManager::BossDamage(bool wall) const {
  const Boss* boss = CurrentBoss();
  if (!boss) return 0;
  return wall ? boss->wallDamage : boss->damage;
}

bool SpawnManager::BossHealthShare(float& share) const {
  const Boss* boss = CurrentBoss();
  if (!boss || boss->baseHealth <= 0) return false;
  share = static_cast<float>(boss->health) / static_cast<float>(boss->baseHealth);
  return true;
}

void SpawnManager::Configure(const ContentReader& spawn) {
  finishAt = spawn.IntIn("finishAt", 1, kMaxLevelSeconds, 900);
  if (spawn.Has("crateTimeCurve")) crateTimeCurve = spawn.CurveOf("crateTimeCurve");
  crateClass.max = spawn.IntIn("crateMax", 0, kMaxCratePool, 0);
  strength = spawn.Has("strength") ? EnemyStrength::Read(spawn.Object("strength")) : EnemyStrength{};
  damageRamp = Curve::Constant(1.0f);
  if (spawn.Has("damageRamp")) {
    damageRamp = spawn.CurveOf("damageRamp");
    for (const Keyframe& k : damageRamp.keys())
      if (!(k.value >= 0.0f && k.value <= 1.0f)) spawn.Fail("damageRamp", "shares from 0 to 1");
  }
  enemiesInComing.clear();
  if (spawn.Has("warnings")) {
    const ContentReader list = spawn.Array("warnings");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const ContentReader w = list.At(i);
      EnemiesInComing warning;
      warning.time = w.IntIn("time", 0, kMaxLevelSeconds);
      warning.txt = w.String("txt");
      enemiesInComing.push_back(std::move(warning));
    }
  }
  enemyTypes.clear();
  if (spawn.Has("enemies")) {
    const ContentReader list = spawn.Array("enemies");
    for (std::size_t i = 0; i < list.size(); ++i) enemyTypes.push_back(ReadEnemyType(list.At(i)));
  }
  bossTypes.clear();
  if (spawn.Has("bosses")) {
    const ContentReader list = spawn.Array("bosses");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const ContentReader b = list.At(i);
      BossTypeClass boss;
      boss.n = b.String("type");
      if (boss.n != Boss::TypeName(Boss::Types::Boss1)) b.Fail("type", "Boss1");
      boss.prefName = boss.n;
      boss.lifeStart = b.Float("lifeStart");
      if (boss.lifeStart < 0.0f) b.Fail("lifeStart", "a game time >= 0");
      if (b.Has("arenaType") && !ParseArenaType(b.String("arenaType"), boss.arenaType))
        b.Fail("arenaType", "\"Rectangle\" or \"Circle\"");
      boss.baseHealth = b.Has("baseHealth") ? b.IntIn("baseHealth", 1, 10000000) : 0;
      bossTypes.push_back(std::move(boss));
    }
  }
  // Room for every entry twice (a type whose two windows overlap is listed twice).
  std::size_t windows = 0;
  for (const auto& e : enemyTypes) windows += e.lifeTimes.size();
  currentEnemies.reserve(windows + enemyTypes.size());
}

// The pools come first because CheckList may activate a boss at once, and ActiveBoss marks an
// entry as spawned even when its copy does not exist yet. The check here also lists windows open
// at time 0 without waiting for the first one-second check.
void SpawnManager::Start() {
  SpawnEnemys();
  CheckList();
}

void SpawnManager::SpawnEnemys() {
  // A second run would double the pools and apply the strength factors again on top of the scaled
  // values.
  if (pooled_) return;
  pooled_ = true;
  for (auto& entry : enemyTypes) entry.Spawn(transform());
  for (auto& entry : bossTypes) entry.Spawn(transform());
  crateClass.Spawn(transform());
  ApplyStrength();
  ReserveForPools();
}

// The copies keep the scaled values for the whole level: Activate resets health from baseHealth.
void SpawnManager::ApplyStrength() {
  for (auto& entry : enemyTypes) {
    for (Enemy* e : entry.availableEnemies) {
      e->baseHealth = Scaled(e->baseHealth, strength.health, 1, kMaxHealth);
      e->damage = Scaled(e->damage, strength.damage, 0, kMaxDamage);
      e->moveSpeed *= strength.speed;
      entry.damage = e->damage;
    }
    for (auto& w : entry.lifeTimes) w.spawnTime /= strength.density;
  }
  for (auto& entry : bossTypes) {
    if (!entry.b) continue;
    entry.b->baseHealth = Scaled(entry.b->baseHealth, strength.bossHealth, 1, kMaxHealth);
    entry.b->health = entry.b->baseHealth;
    entry.b->damage = Scaled(entry.b->damage, strength.damage, 0, kMaxDamage);
    entry.b->wallDamage = Scaled(entry.b->wallDamage, strength.damage, 0, kMaxDamage);
  }
}

// Every pooled enemy may be alive at once, each holding the gem it will drop,
// while the gems of earlier kills still lie about: the gem pool holds one gem
// per pooled enemy and boss besides the scene's own pool ("gemPool", for lying gems),
// and the scene-wide lists have room for every enemy.
void SpawnManager::ReserveForPools() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  std::size_t enemies = 0;
  for (const auto& entry : enemyTypes) enemies += static_cast<std::size_t>(std::max(entry.max, 0));
  gm->aliveEnemies.reserve(enemies);
  gm->aliveBosses.reserve(bossTypes.size());
  const ContentReader pools = Resources::Load("Encounters/Pools");
  const std::size_t lying = static_cast<std::size_t>(pools.IntIn("gemPool", 0, Experience::kMaxLyingPool));
  // Each boss holds one gem too.
  const std::size_t gems = enemies + bossTypes.size() + lying;
  Experience::FillPool(*world(), *gm, gems);
  // Every enemy, boss and gem may hold a collider at once.
  if (PhysicsWorld* physics = Physics::world()) {
    physics->ReserveMore(enemies + bossTypes.size() + gems);
    // A boss, its walls and its projectiles first collide in play, on layers of their own,
    // and so may the gems (a resumed run lays out no starter gems).
    for (const auto& entry : bossTypes)
      if (entry.b) physics->ReserveLayersOf(*entry.b->gameObject());
    if (gm->deactiveXP) physics->ReserveLayersOf(*gm->deactiveXP->gameObject());
  }
  // Every look of the scene's pools may be shown at once.
  if (VisualRegistry* visuals = world()->GetSystem<VisualRegistry>()) visuals->ReserveForAll(*world());
  // Every boss's walls end up under the scene's wall holder, and stay there.
  std::size_t walls = 0;
  for (const auto& entry : bossTypes)
    if (entry.b) walls += entry.b->walls.size();
  if (gm->walls) gm->walls->ReserveChildren(static_cast<std::size_t>(gm->walls->childCount()) + walls);
  // Every enemy and boss may be dying at once, each with its call to leave
  // pending, beside the scene's other delayed calls.
  world()->ReserveFrameRoom(enemies + bossTypes.size() + kInvokesBesideHorde);
}

// ---------------------------------------------------------------- the frame

void SpawnManager::Update() {
  GameManager* gm = GameManager::instance;
  // While the check fails nothing below runs, so the timers hold their values and resume from
  // there.
  if (!gm || !gm->UpdateCheck(false)) return;
  const float dt = Time::deltaTime();
  gameTime = gm->gameTime;
  crateTime = crateTimeCurve.Evaluate(gameTime);

  // Runs before the boss-time return, so warnings still appear during a fight. One that falls due
  // with no UI present is marked as shown all the same.
  for (auto& warning : enemiesInComing) {
    if (warning.showed || static_cast<float>(warning.time) > gameTime) continue;
    if (UIManager::scr) UIManager::scr->InComing(warning.txt);
    warning.showed = true;
  }
  // The enemy and crate timers stand still during a fight and carry on afterwards from where they
  // stopped.
  if (bossTime) return;

  enemyCheckTimer += dt;
  crateTimer += dt;
  if (enemyCheckTimer > 1.0f) {
    enemyCheckTimer = 0.0f;
    CheckList();
  }
  if (bossTime) return;  // a boss may just have arrived

  // An entry is listed once for each open window, and the inner loop visits all its windows, so
  // while two of them overlap each timer gains 2 * dt per frame.
  for (std::size_t i = 0; i < currentEnemies.size(); ++i) {
    auto& windows = currentEnemies[i]->lifeTimes;
    for (std::size_t j = 0; j < windows.size(); ++j) {
      auto& w = windows[j];
      // Tested again because the list can be about a second old and an entry may also hold windows
      // that are closed now.
      if (!(w.lifeStart <= gameTime && gameTime < w.lifeEnd)) continue;
      w.spawnTimer += dt;
      if (w.spawnTimer >= w.spawnTime) {
        // The excess over spawnTime is dropped, so a long frame yields one enemy per pass and
        // missed spawns are not made up.
        w.spawnTimer = 0.0f;
        ActiveEnemy(static_cast<int>(i), static_cast<int>(j));
      }
    }
  }

  // The interval is read from the curve each frame, so a change also affects the wait already
  // under way. The timer restarts even if no crate is left to place.
  if (crateTimer >= crateTime) {
    crateTimer = 0.0f;
    ActiveCrate();
  }
}

void SpawnManager::CheckList() {
  currentEnemies.clear();
  for (auto& entry : enemyTypes)
    for (const auto& w : entry.lifeTimes)
      if (w.lifeStart <= gameTime && gameTime < w.lifeEnd) currentEnemies.push_back(&entry);
  for (auto& boss : bossTypes) {
    // Update does not call CheckList during a fight, so a boss whose start passes meanwhile
    // arrives at the first check after it. The spawned flag keeps it from coming twice.
    if (gameTime >= boss.lifeStart && !boss.spawned) {
      currentBoss = &boss;
      ActiveBoss();
    }
  }
}

void SpawnManager::ActiveEnemy(int index1, int index2) {
  if (currentEnemies.empty()) return;
  EnemyTypeClass& entry = *currentEnemies[static_cast<std::size_t>(index1)];
  Enemy* enemy = entry.GetEnemy();
  spawnRadius = entry.lifeTimes[static_cast<std::size_t>(index2)].spawnRadius;
  if (!enemy) return;  // pool exhausted: this spawn is lost
  ++enemyIndex;
  const Vector3 player = PlayerPosition();
  Vector3 position;
  if (enemyIndex % 3 != 0) {
    // Two in three ahead of the player, inside a 90° cone around its facing.
    const float degrees = static_cast<float>(Random::Range(-45, 45));
    const Vector3 direction = PlayerRotation() * Quaternion::Euler(0.0f, degrees, 0.0f) * Vector3::forward();
    position = player + direction * spawnRadius;
  } else {
    const Vector2 u = RandomBearing();
    position = Vector3(player.x + u.x * spawnRadius, player.y, player.z + u.y * spawnRadius);
  }
  pos = position;
  enemy->tr->SetPosition(position);
  // The level's opening horde may strike softer, so a player has time to find their feet.
  enemy->damage = Scaled(entry.damage, damageRamp.Evaluate(gameTime), 0, kMaxDamage);
  enemy->Activate();
}

void SpawnManager::ActiveCrate() {
  Crate* crate = crateClass.GetCrate();
  if (!crate) return;
  // Counted only once a crate was obtained, so cratesSpawned leaves out attempts on an empty pool.
  ++crateIndex;
  const Vector3 player = PlayerPosition();
  const Vector2 u = RandomBearing();
  pos = Vector3(player.x + u.x * 30.0f, player.y, player.z + u.y * 30.0f);
  crate->tr->SetPosition(pos);
  crate->Activate();
  char line[64];
  std::snprintf(line, sizeof line, "Crate %d at %.1f, %.1f", crateIndex, pos.x, pos.z);
  Log::Info(line);
}

void SpawnManager::ActiveBoss() {
  if (!currentBoss) return;
  Boss* boss = currentBoss->b;
  // Set before the copy is checked, so an entry without one is not tried again at every check.
  currentBoss->spawned = true;
  // A level that names a boss no copy was built for carries on without the fight.
  if (!boss) return;
  bossTime = true;
  // Ten units along the world's z axis, whichever way the player faces.
  pos = PlayerPosition() + Vector3(0, 0, 10);
  boss->tr->SetPosition(pos);
  boss->Activate();
  char line[64];
  std::snprintf(line, sizeof line, "Boss %s at %.1f, %.1f", currentBoss->n.c_str(), pos.x, pos.z);
  Log::Info(line);
}

void SpawnManager::SpawnXPs() {
  Player* player = Player::scr;
  GameManager* gm = GameManager::instance;
  if (!player || !gm || player->level != 0 || player->xp != 0.0f) return;
  const Curve* curve = gm->GetXPCurve();
  const float v = curve ? curve->Evaluate(0.0f) : 0.0f;
  World& w = *world();
  const Vector3 centre = PlayerPosition() + Vector3(0, 0, 10);
  // The starter gems join the pool once collected: its lists get room for
  // them now, not when the first comes back in play.
  std::size_t count = 0;
  while (static_cast<float>(count) < v + 3.0f) ++count;
  Experience::ReserveRoom(*gm, gm->deactiveXPList.capacity() + count);
  for (std::size_t i = 0; i < count; ++i) {
    Experience* gem = Experience::CreateCopy(w, gm->experienceTemplate, nullptr);
    gem->Init(1.0f, nullptr);
    const Vector2 c = Random::insideUnitCircle();
    gem->tr->SetPosition(centre + Vector3(c.x * 4.0f, 0.0f, c.y * 4.0f));
    gem->Drop();  // it lies where it is put
  }
}

int SpawnManager::livingEnemies() const {
  int n = 0;
  for (const auto& e : enemyTypes) n += static_cast<int>(e.activeEnemies.size());
  return n;
}

int SpawnManager::bossesMet() const {
  int n = 0;
  // The copy is checked too, because ActiveBoss sets spawned even for an entry that has none.
  for (const auto& boss : bossTypes) n += boss.spawned && boss.b ? 1 : 0;
  return n;
}

int SpawnManager::bossesKilled() const {
  int n = 0;
  // Reads the state from the boss copy itself, so the copy has to stay valid after its death.
  for (const auto& boss : bossTypes) n += boss.spawned && boss.b && boss.b->dead() ? 1 : 0;
  return n;
}

}  // namespace swarmfall
