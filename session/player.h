#pragma once
// The character the user steers: moves by its navigation agent while a finger
// is held, carries the run's health, experience and level, takes damage with
// the armor reduction, heals, dies into the loss flow and stands up at a revive.
//
// Movement, frame by frame (pointer edges come from Input):
//   frame | pointer     | UpdateCheck | effect
//   n     | pressed     | true        | StartMoving: canMove, agent speed = moveSpeed
//   n..m  | held        | true        | physics steps: Move (velocity from the joystick)
//   m+1   | released    | true        | StopMoving: agent speed 0, "Speed" 0
// Edges in frames where UpdateCheck fails are not seen, so canMove only
// changes while the run is live.
#include <vector>

#include "platform/math/vector3.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "session/player_model.h"

namespace platform {
class Transform;
class NavAgent;
class Rigidbody;
class SphereCollider;
class GameObject;
class Image;
}  // namespace platform

namespace swarmfall {

// What a level-up opens: the offers panel, which lives with the offers
// (progression/upgrades.h); the player shows it and the panel resumes the run.
class LevelUpOffers {
 public:
  static inline LevelUpOffers* scr = nullptr;  ///< the scene's offers panel; set by it, cleared when it goes
  virtual void Show(bool b) = 0;

 protected:
  ~LevelUpOffers() = default;
};

class Player : public platform::Component {
 public:
  enum class Models { Bond = 0, Boy = 1, Fat = 2, Girl = 3 };

  static inline Player* scr = nullptr;  ///< the scene's player; set in the constructor

  Models model = Models::Bond;
  std::vector<PlayerModel> playerModels;  ///< indexed by the numeric value of Models

 private:
  PlayerModel currentModel;

 public:
  platform::Transform* tr = nullptr;                 ///< the player's position for everyone
  platform::NavAgent* agent = nullptr;               ///< walks the ground's navigation surface
  platform::Rigidbody* rb = nullptr;                 ///< zeroed at death and revive
  platform::SphereCollider* collectRange = nullptr;  ///< gem-collection trigger
  platform::GameObject* fillBars = nullptr;          ///< the bars above the character; hidden while dead
  int health = 100;
  int baseHealth = 100;  ///< maximum health
  float xp = 0.0f;       ///< experience in the current level

 private:
  float neededXp = 1.0f;  ///< experience needed to leave the current level

 public:
  int level = 0;                  ///< 0-based; shown as level + 1
  float baseCollectRange = 3.0f;  ///< world units, collection radius before the magnet module
  float timerTarget = 0.0f;       ///< 0..1, reload bar target written by the main weapon
  float moveSpeed = 6.0f;         ///< world units per second; the speed module rewrites it
  bool magnitudeSpeed = true;     ///< speed follows how far the joystick is pushed
  platform::Image* healthBar = nullptr;   ///< set at once on every change
  platform::Image* healthBar2 = nullptr;  ///< trailing bar, eases toward the health share
  platform::Image* timerBar = nullptr;    ///< reload bar, eases toward timerTarget
  bool canMove = false;  ///< a finger is held on the screen
  bool isDead = false;

 private:
  float wallTimer = 0.0f;              ///< s since the wall check last fired on a wall
  float slowRate = 0.0f;               ///< 1 normally, 0.1 in a wall; 0 until the first wall check
  int touchingWallCount = 0;           ///< arena wall triggers the player is inside
  // The wall volumes behind touchingWallCount. A wall that is hidden while the
  // player stands in it sends no exit, so the check drops the ones gone.
  std::vector<platform::Collider*> touchingWalls;
  platform::Vector3 moveDirection{};   ///< last movement direction on the ground plane
  float currentSpeed = 0.0f;           ///< 0..1 from the joystick
  float throwableTimer = 0.0f;         ///< s since the last counted boss-projectile hit

 public:
  Player();

  void Init();
  void Pause(bool b);
  void StartMoving();
  void StopMoving();
  void GainXP(float value);
  void Heal(int healPerc, bool highlight);
  void IncreaseBaseHealth(int refValue, int currentStat);
  void LevelUp();
  void GetDamage(int dmg);
  void Die();
  void Revive();

  int wallTicks() const { return wallTicks_; }  ///< wall charges taken this scene (reports)

  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnDestroy() override;

 private:
  friend struct PlayerProbe;  // tests read the private movement state
  void Move();
  void WallCheck();
  void ForgetRemovedWalls();
  int wallTicks_ = 0;
  void SetHealthBar();
  platform::Animator* CurrentAnimator() const { return currentModel.animator; }
  platform::Routine Glow();
};

}  // namespace swarmfall
