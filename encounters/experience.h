#pragma once
// An experience gem. Every enemy and boss reserves one from the shared pool
// when it is activated and carries it hidden; at death the gem lies where the
// body fell; touching the player's pickup volume sends it flying along a
// quadratic arc (away and up, then into the player) for ~0.56 s, and on
// arrival it adds its value to the player's experience and returns to the pool.
//
// States: pooled (GameManager::deactiveXPList, under deactiveXP, hidden) ->
// reserved (under its holder, hidden, in no list) -> lying (activeXPList,
// under activeXP, shown) -> flying (in no list, shown) -> pooled.
#include <array>

#include "platform/math/vector3.h"
#include "platform/physics/point_grid.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Collider;
class GameObject;
class World;
}  // namespace platform

namespace swarmfall {

class Player;
class GameManager;

class Experience : public platform::Component {
 public:
  platform::Transform* tr = nullptr;
  float value = 0.0f;                       ///< experience points it gives
  platform::Collider* col = nullptr;        ///< its trigger (sphere)
  std::array<platform::GameObject*, 5> xpList{};  ///< looks for values >= 1, 2, 3, 4, 5
  Player* p = nullptr;
  bool collected = false;                   ///< flying to the player
  platform::Vector3 dir{};                  ///< horizontal direction player -> gem at collection
  platform::Vector3 startPos{}, midPos{}, targetPos{};
  float t = 0.0f;                           ///< flight progress 0..1

  void Init(float xpValue, platform::Transform* parent);  ///< parent: the holder, or null
  void Drop();
  void Collect();
  void Deactivate();

  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

  // The gem an enemy or boss carries for one life: the first free one (an
  // empty pool is first topped up by half the gems lying about, at least
  // kPoolTopUp); Init(value, holder) done.
  static Experience* Reserve(platform::World& world, platform::Transform* holder, float value);
  // A gem object built like `templ` (or the default gem when null), hidden,
  // under `parent`. Used when the pool runs dry and for the starter scatter.
  static Experience* CreateCopy(platform::World& world, const Experience* templ, platform::Transform* parent);
  // Builds a gem object with its five looks and its trigger; `active` false
  // creates it hidden (templates and pools).
  static Experience* Build(platform::World& world, platform::Transform* parent, bool active);
  // Builds free gems (copies of the controller's template) until the scene
  // holds `total` gems in all, and makes room in the gem lists and parents
  // for every one of them, so no gem is built or list grown during play.
  static void FillPool(platform::World& world, GameManager& gm, std::size_t total);
  // Room in the scene's gem lists and holders for `total` gems in all.
  static void ReserveRoom(GameManager& gm, std::size_t total);

  // The content's "gemPool" (gems lying besides one per pooled enemy) is at
  // most this: far above any level's need, far below the machine's memory.
  static constexpr int kMaxLyingPool = 20000;
  static constexpr std::size_t kPoolTopUp = 64;
  float pickupRadius = 0.6f;                   ///< radius of the trigger, units
  // Its entry in GameManager::activeXPGrid while it lies (kNone otherwise).
  platform::PointGrid<Experience*>::Handle gridHandle = platform::PointGrid<Experience*>::kNone;
};

}  // namespace swarmfall
