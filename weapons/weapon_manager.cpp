// The weapon roster. Sections:
//   1. registration and the fixed order of the links
//   2. Init, Activate, RefreshStats, Save, MakeEvolveable
//   3. icons and orbits
//   4. the frame and the developer keys
//   5. target queries
#include "weapons/weapon_manager.h"

#include <algorithm>
#include <utility>

#include "encounters/damageable.h"
#include "encounters/experience.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "weapons/info.h"
#include "weapons/module.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "weapons/manager.h"
#include "weapons/missile.h"
#include "weapons/rocket.h"
#include "weapons/weapon.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr std::size_t kQueryReserve = 1024;  ///< colliders a query holds before its lists grow
constexpr std::size_t kTargetArraysBesideInstances = 16;  ///< target arrays held by others than weapon instances

std::uint32_t DamageableMask() {
  const GameManager* gm = GameManager::instance;
  return gm ? gm->damageableMask : 0u;
}

Damageable* TargetOf(Collider* col) { return col ? col->gameObject()->GetComponent<Damageable>() : nullptr; }

const std::string kNoSprite;

}  // namespace

// ---- 1. registration and order -------------------------------------------------

WeaponManager::WeaponManager() {
  scr = this;
  TargetQuery::scr = this;
  Loadout::scr = this;
  HitStats::scr = this;
  // The owned lists never grow past the roster, so buying allocates nothing.
  managers.reserve(kWeaponCount);
  ownedWeaponList.reserve(kWeaponCount);
  weaponInfos.reserve(kWeaponCount);
  modules.reserve(kModuleCount);
  ownedModuleList.reserve(kModuleCount);
  moduleInfos.reserve(kModuleCount);
  circles.reserve(5);
  sortedColliderList.reserve(kQueryReserve);
  sortedDamageableList.reserve(kQueryReserve);
  c.reserve(kQueryReserve);
  sortScratch_.reserve(kQueryReserve);
}

void WeaponManager::OnDestroy() {
  if (scr == this) scr = nullptr;
  if (TargetQuery::scr == this) TargetQuery::scr = nullptr;
  if (Loadout::scr == this) Loadout::scr = nullptr;
  if (HitStats::scr == this) HitStats::scr = nullptr;
}

std::array<Module*, WeaponManager::kModuleCount> WeaponManager::ModuleSlots() const {
  return {armor, heal, speed, magnet, expGain, maxHealth, attackSpeed, range, damage, duration};
}

Manager* WeaponManager::ManagerOf(Weapons weapon) const {
  const int i = static_cast<int>(weapon);
  if (i < 0 || i >= kWeaponCount) return nullptr;
  return WeaponSlots()[static_cast<std::size_t>(i)];
}

Module* WeaponManager::ModuleAt(int saveIndex) const {
  if (saveIndex < 0 || saveIndex >= kModuleCount) return nullptr;
  return ModuleSlots()[static_cast<std::size_t>(saveIndex)];
}

int WeaponManager::ModulePercent(const Module* module) { return module ? module->currentStat : 0; }

namespace {
constexpr const char* kModuleNames[] = {"Armor",     "Heal",        "Speed",  "Magnet", "ExpGain",
                                        "MaxHealth", "AttackSpeed", "Damage", "Range",  "Duration"};
static_assert(std::size(kModuleNames) == WeaponManager::kModuleCount);
bool ModuleInRange(WeaponManager::Modules m) {
  return static_cast<int>(m) >= 0 && static_cast<int>(m) < WeaponManager::kModuleCount;
}
}  // namespace

const char* WeaponManager::ModuleName(Modules m) { return ModuleInRange(m) ? kModuleNames[static_cast<int>(m)] : ""; }

Module* WeaponManager::ModuleOf(Modules m) const { return ModuleInRange(m) ? ModuleLink(m) : nullptr; }

Module* const& WeaponManager::ModuleLink(Modules m) const {
  switch (m) {
    case Modules::Armor: return armor;
    case Modules::Heal: return heal;
    case Modules::Speed: return speed;
    case Modules::Magnet: return magnet;
    case Modules::ExpGain: return expGain;
    case Modules::MaxHealth: return maxHealth;
    case Modules::AttackSpeed: return attackSpeed;
    case Modules::Damage: return damage;
    case Modules::Range: return range;
    case Modules::Duration: break;
  }
  return duration;
}

Module*& WeaponManager::ModuleLink(Modules m) { return const_cast<Module*&>(std::as_const(*this).ModuleLink(m)); }

// The sources count the weapons in the Weapons order, then the blasts.
const Manager* WeaponManager::ManagerOfSource(HitSources::Source s) const {
  if (static_cast<std::size_t>(s) >= HitSources::kWeaponCount) return nullptr;
  return ManagerOf(static_cast<Weapons>(static_cast<int>(s)));
}

int WeaponManager::WeaponDamage(HitSources::Source s) const {
  const Manager* m = ManagerOfSource(s);
  return m ? m->Damage() : 0;
}

float WeaponManager::WeaponPeriod(HitSources::Source s) const {
  const Manager* m = ManagerOfSource(s);
  return m ? m->TickPeriod() : 0.0f;
}

void WeaponManager::MissileStruck(GameObject& missile, float delay) { Missile::Struck(missile, delay); }
void WeaponManager::RocketStruck(GameObject& rocket, Vector3 where) { Rocket::Struck(rocket, where); }

// ---- 2. roster operations -----------------------------------------------------------

// A link not yet filled still takes its index, so every manager keeps the
// save index of its place in the order.
void WeaponManager::Init() {
  // (The lists have room for everything the run can own from the constructor.)
  const int circleKinds = static_cast<int>(Weapons::Circle5) - static_cast<int>(Weapons::Circle1) + 1;
  while (spareCircles_.size() + circles.size() < static_cast<std::size_t>(circleKinds))
    spareCircles_.push_back(std::make_unique<Circle>());
  const auto weapons = WeaponSlots();
  for (int i = 0; i < kWeaponCount; ++i) {
    if (Manager* m = weapons[static_cast<std::size_t>(i)])
      m->Init(static_cast<Weapons>(i));
    else
      ++index;
  }
  index = 0;
  for (Module* m : ModuleSlots()) {
    if (m)
      m->Init();
    else
      ++index;
  }
  ReserveFlightRoom();
  // Every instance may hold an area's targets at once, and the roster's own list besides.
  std::size_t holders = kTargetArraysBesideInstances;
  for (Manager* m : weapons)
    if (m) holders += m->allPrefs.size();
  TargetArray::Reserve(holders);
  FitQueryLists();  // the horde's pools are made by now: the first query finds its room
  gameObject()->world()->ReserveFrameRoom(0);  // the weapons' instances join the frame's lists
  // A weapon's shots may first collide long after the start (a run begun
  // late from the menu): their layers get their grids now.
  if (PhysicsWorld* physics = Physics::world()) physics->ReserveLayersOf(*gameObject());
  if (Player::scr && Player::scr->tr) transform()->SetPosition(Player::scr->tr->position());
}

// Every instance goes out into the world container once and straight back,
// so the container has room for all of them in flight at once and no throw
// during play grows its list of children.
void WeaponManager::ReserveFlightRoom() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->objects) return;
  const auto weapons = WeaponSlots();
  for (Manager* m : weapons)
    if (m)
      for (Weapon* w : m->allPrefs) w->tr->SetParent(gm->objects, true);
  for (Manager* m : weapons)
    if (m)
      for (Weapon* w : m->allPrefs) {
        w->tr->SetParent(m->tr, true);
        w->tr->localPosition = Vector3::zero();
        w->tr->localRotation = Quaternion::identity();
      }
}

void WeaponManager::Activate() {
  Manager* m = ManagerOf(startWeapon);
  if (!m) return;
  m->Buy();
  m->mainWeapon = true;
}

void WeaponManager::Arm(bool on) { gameObject()->SetActive(on); }

void WeaponManager::RefreshStats() {
  for (Manager* m : WeaponSlots())
    if (m) m->RefreshStats();
}

void WeaponManager::Save() {
  for (Manager* m : managers) m->Save();
  for (Module* m : modules) m->Save();
}

void WeaponManager::Restore(const EquipmentList& weapons, const EquipmentList& modules) {
  for (const EquipmentData& e : weapons.items)
    if (Manager* m = ManagerOf(static_cast<Weapons>(e.index)))
      for (int i = 0; i <= e.level; ++i) m->LevelUp();
  for (const EquipmentData& e : modules.items)
    if (Module* m = ModuleAt(e.index))
      for (int i = 0; i <= e.level; ++i) m->LevelUp();
  // As after a pick at level-up: the modules' bonuses reach every weapon, so
  // the resumed run plays with the statistics it was quit with.
  RefreshStats();
}

std::vector<std::string> WeaponManager::ItemNames(const std::vector<Info*>& owned) {
  std::vector<std::string> names;
  for (const Info* info : owned)
    if (info) names.push_back(info->itemName);
  return names;
}

// The saw has no partner module (its row is not `evolvable`).
void WeaponManager::MakeEvolveable(Weapons evolves) {
  if (!WeaponKinds::InRange(evolves) || !WeaponKinds::Of(evolves).evolvable) return;
  Manager* m = ManagerOf(evolves);
  if (m && m->info) m->info->canEvolve = true;
}

// ---- 3. icons and orbits ----------------------------------------------------------------

const std::string& WeaponManager::GetSprite(Weapons weapon, bool evo) const {
  if (!WeaponKinds::InRange(weapon)) return kNoSprite;
  const WeaponKinds::Row& kind = WeaponKinds::Of(weapon);
  const auto it = weaponSprites.byKey.find(evo ? kind.evoIcon : kind.icon);
  return it != weaponSprites.byKey.end() ? it->second : kNoSprite;
}

const std::string& WeaponManager::GetSprite(Modules module) const {
  const ModuleSprites& s = moduleSprites;
  switch (module) {
    case Modules::Armor: return s.armor;
    case Modules::Heal: return s.heal;
    case Modules::Speed: return s.speed;
    case Modules::Magnet: return s.magnet;
    case Modules::ExpGain: return s.expGain;
    case Modules::MaxHealth: return s.maxHealth;
    case Modules::AttackSpeed: return s.attackSpeed;
    case Modules::Damage: return s.damage;
    case Modules::Range: return s.range;
    case Modules::Duration: return s.duration;
  }
  return kNoSprite;
}

WeaponManager::Circle* WeaponManager::GetACircle() {
  // Made ahead, when the roster is (a ring for each circle weapon).
  std::unique_ptr<Circle> circle;
  if (!spareCircles_.empty()) {
    circle = std::move(spareCircles_.back());
    spareCircles_.pop_back();
  } else {
    circle = std::make_unique<Circle>();
  }
  circle->gap = circleGap * static_cast<float>(circles.size() + 1);
  circles.push_back(std::move(circle));
  return circles.back().get();
}

// ---- 4. the frame and the developer keys ----------------------------------------------------

void WeaponManager::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->UpdateCheck(false)) return;
  if (Player::scr && Player::scr->tr) transform()->SetPosition(Player::scr->tr->position());
  CheckKeys();
}

// Keypad 0..9 and keypad Enter buy or raise the weapons Cloaker .. Sumo2 (the
// circles have no key); the top-row digits the modules; Space pulls in every
// gem; X scatters 100 gems around the player.
void WeaponManager::CheckKeys() {
  static constexpr Key kWeaponKeys[] = {Key::Keypad0, Key::Keypad1, Key::Keypad2, Key::Keypad3,
                                        Key::Keypad4, Key::Keypad5, Key::Keypad6, Key::Keypad7,
                                        Key::Keypad8, Key::Keypad9, Key::KeypadEnter};
  const auto weapons = WeaponSlots();
  for (std::size_t i = 0; i < std::size(kWeaponKeys); ++i) {
    if (!Input::GetKeyDown(kWeaponKeys[i]) || !weapons[i]) continue;
    weapons[i]->LevelUp();
    RefreshStats();
  }
  Module* const moduleKeys[] = {armor, magnet, heal, speed, expGain, maxHealth, attackSpeed, range, damage, duration};
  for (int d = 0; d < 10; ++d) {
    const Key key = static_cast<Key>(static_cast<int>(Key::Digit0) + d);
    if (!Input::GetKeyDown(key) || !moduleKeys[d]) continue;
    moduleKeys[d]->LevelUp();
    RefreshStats();
  }
  if (Input::GetKeyDown(Key::Space) && GameManager::instance) GameManager::instance->CollectAllXPs();
  if (Input::GetKeyDown(Key::X)) DropGems(100);
}

void WeaponManager::DropGems(int count) {
  GameManager* gm = GameManager::instance;
  Player* p = Player::scr;
  if (!gm || !p || !p->tr) return;
  for (int i = 0; i < count; ++i) {
    const Vector2 d = Random::insideUnitCircle();
    Experience* gem = Experience::CreateCopy(*gameObject()->world(), gm->experienceTemplate, nullptr);
    gem->Init(5.0f, nullptr);
    gem->Drop();
    gem->tr->SetPosition(p->tr->position() + Vector3{4.0f * d.x, 0.0f, 4.0f * d.y});
  }
}

// ---- 5. target queries ----------------------------------------------------------------------------

// Every damageable collider within `r` of `pos` (or the box), into `c`. The
// working lists are sized for the whole horde the level's pools can field
// (and room beside it for bosses and crates) the first time it is known, so
// a query over a packed horde never makes them grow during play.
void WeaponManager::OverlapTargets(Vector3 pos, float r) {
  FitQueryLists();
  Physics::OverlapSphere(pos, r, DamageableMask(), c);
}

void WeaponManager::OverlapTargets(Vector3 pos, Vector3 extents) {
  FitQueryLists();
  Physics::OverlapBox(pos, extents, DamageableMask(), c);
}

void WeaponManager::FitQueryLists() {
  const GameManager* gm = GameManager::instance;
  const std::size_t room = (gm ? gm->aliveEnemies.capacity() : 0) + kQueryReserve;
  if (c.capacity() >= room) return;
  c.reserve(room);
  sortedColliderList.reserve(room);
  sortedDamageableList.reserve(room);
  sortScratch_.reserve(room);
}

// Nearest first by the distance to each collider's own object, compared in
// single precision; equal distances keep the query's order, so every
// standard library sorts them alike (std::sort leaves ties to the library).
void WeaponManager::SortByDistance(Vector3 pos) {
  sortScratch_.clear();
  std::uint32_t order = 0;
  for (Collider* col : c) sortScratch_.push_back({Vector3::Distance(pos, col->transform()->position()), order++, col});
  std::sort(sortScratch_.begin(), sortScratch_.end(), [](const ByDistance& a, const ByDistance& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
  });
  sortedColliderList.clear();
  for (const ByDistance& keyed : sortScratch_) sortedColliderList.push_back(keyed.collider);
}

Damageable* WeaponManager::ClosestTarget(Vector3 pos, float checkDistance, int order) {
  OverlapTargets(pos, checkDistance);
  if (c.empty()) return nullptr;
  SortByDistance(pos);
  const std::size_t k = order >= 0 && static_cast<std::size_t>(order) < sortedColliderList.size()
                            ? static_cast<std::size_t>(order)
                            : 0;
  return TargetOf(sortedColliderList[k]);
}

std::vector<Damageable*>* WeaponManager::ClosestTargetList(Vector3 pos, float checkDistance) {
  OverlapTargets(pos, checkDistance);
  if (c.empty()) return nullptr;
  SortByDistance(pos);
  sortedDamageableList.clear();
  for (Collider* col : sortedColliderList) sortedDamageableList.push_back(TargetOf(col));
  return &sortedDamageableList;
}

TargetArray WeaponManager::CollectTargets() {
  if (c.empty()) {
    targetEnemies = TargetArray();
    return targetEnemies;
  }
  targetEnemies = TargetArray::Make([this](std::vector<Damageable*>& out) {
    for (Collider* col : c) out.push_back(TargetOf(col));
  });
  return targetEnemies;
}

TargetArray WeaponManager::CheckArea(Vector3 pos, float r) {
  OverlapTargets(pos, r);
  return CollectTargets();
}

TargetArray WeaponManager::CheckAreaRect(Vector3 pos, Vector3 extents) {
  OverlapTargets(pos, extents);
  return CollectTargets();
}

Damageable* WeaponManager::PickRandom() {
  targetEnemy = nullptr;
  if (!c.empty()) targetEnemy = TargetOf(c[static_cast<std::size_t>(Random::Range(0, static_cast<int>(c.size())))]);
  return targetEnemy;
}

Damageable* WeaponManager::RandomTargetInRange(float r) {
  OverlapTargets(transform()->position(), r);
  return PickRandom();
}

Damageable* WeaponManager::RandomTargetInRect(Vector3 pos, Vector3 extents) {
  OverlapTargets(pos, extents);
  return PickRandom();
}

}  // namespace swarmfall
