// The player character. Sections:
//   1. registration and Init
//   2. the frame and physics steps: pointer edges, bars, wall check, movement
//   3. contacts: boss projectiles and arena walls
//   4. health: damage, heal, maximum health, death and revive
//   5. experience and level-ups
#include "session/player.h"
#include "world/screen_shake.h"
#include "world/sound_manager.h"

#include <algorithm>
#include <cstdio>

#include "session/level_director.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "session/game_manager.h"
#include "session/joystick.h"
#include "session/loadout.h"
#include "session/percent.h"
#include "session/ui_manager.h"
#include "session/game_context.h"
#include "session/vibration.h"
#include "world/hit_flash.h"

using namespace platform;

namespace swarmfall {

namespace {
constexpr float kDeadZone = 0.1f;       ///< joystick length that still reads as centred
constexpr float kWallInterval = 0.2f;   ///< s between two wall charges
constexpr float kWallSlow = 0.1f;       ///< speed factor inside an arena wall
constexpr float kThrowableGap = 0.2f;   ///< s a boss projectile hit shields from the next
constexpr float kGlowHalf = 0.125f;     ///< s of glow rise (and of its fall)

void MediumHaptic() { Vibration::Haptic(Vibration::HapticTypes::MediumImpact); }

// The current boss's contact damages; 0 while no boss has come.
int BossDamage(bool wall) { return LevelDirector::scr ? LevelDirector::scr->BossDamage(wall) : 0; }

// Module percentages in force: the armor reduction and the experience bonus
// (0 while the module is not owned).
int ArmorPercent() { return Loadout::scr ? Loadout::scr->ArmorPercent() : 0; }
int ExpGainPercent() { return Loadout::scr ? Loadout::scr->ExpGainPercent() : 0; }
}  // namespace

// ---- 1. registration and Init ---------------------------------------------------

Player::Player() {
  scr = this;
  touchingWalls.reserve(16);  // a ring's overlapping blocks: a few at once
}

void Player::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void Player::Init() {
  const auto index = static_cast<std::size_t>(model);
  if (index < playerModels.size()) currentModel = playerModels[index];
  GameManager* gm = GameManager::instance;
  const Curve* curve = gm ? gm->GetXPCurve() : nullptr;
  if (curve) neededXp = curve->Evaluate(static_cast<float>(level));
  if (collectRange) collectRange->radius = baseCollectRange;
  baseHealth = health;
}

// ---- 2. frame and physics steps ----------------------------------------------------

void Player::Update() {
  const float dt = Time::deltaTime();
  GameManager* gm = GameManager::instance;
  if (gm && gm->UpdateCheck(false)) {
    if (Input::GetPointerDown()) StartMoving();
    if (Input::GetPointerUp()) StopMoving();
    if (timerBar) timerBar->fillAmount += (timerTarget - timerBar->fillAmount) * Mathf::Clamp01(dt * 15.0f);
    WallCheck();
    throwableTimer += dt;
  }
  // The trailing bar settles also while paused or dead.
  if (healthBar2) {
    float share = baseHealth > 0 ? static_cast<float>(health) / static_cast<float>(baseHealth) : 0.0f;
    healthBar2->fillAmount += (share - healthBar2->fillAmount) * Mathf::Clamp01(dt * 5.0f);
  }
}

void Player::FixedUpdate() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->UpdateCheck(false) && canMove) Move();
}

void Player::StartMoving() {
  canMove = true;
  if (agent) agent->speed = moveSpeed;
}

void Player::StopMoving() {
  canMove = false;
  if (agent) agent->speed = 0.0f;
  if (Animator* a = CurrentAnimator()) {
    a->SetFloat("Speed", 0.0f);
    a->SetSpeed(1.0f);
  }
}

// Inside the dead zone the agent's velocity is left as it is.
void Player::Move() {
  GameManager* gm = GameManager::instance;
  Vector2 d = gm && gm->joystick ? gm->joystick->Direction() : Input::joystick();
  const float length = d.magnitude();
  if (length <= kDeadZone) return;
  moveDirection = Vector3{d.x, 0.0f, d.y};
  currentSpeed = magnitudeSpeed ? length : 1.0f;
  if (agent) agent->SetVelocity(moveDirection * moveSpeed * currentSpeed * slowRate);
  if (Animator* a = CurrentAnimator()) {
    a->SetSpeed(currentSpeed);
    a->SetFloat("Speed", GameContext::IsGame() && Time::timeScale() != 0.0f ? currentSpeed : 0.0f);
  }
}

// The timer is reset only on a wall, so the first contact after a while away
// from walls is charged in the next frame.
void Player::WallCheck() {
  ForgetRemovedWalls();
  wallTimer += Time::deltaTime();
  if (wallTimer <= kWallInterval) return;
  slowRate = 1.0f;
  if (touchingWallCount > 0) {
    wallTimer = 0.0f;
    ++wallTicks_;
    GetDamage(BossDamage(true));
    slowRate = kWallSlow;
  }
}

// A removed arena (or a block hidden under the player) leaves no exit event:
// a volume that no longer takes part in physics is no longer touched.
void Player::ForgetRemovedWalls() {
  auto gone = std::remove_if(touchingWalls.begin(), touchingWalls.end(), [](Collider* c) { return !c->registered(); });
  touchingWalls.erase(gone, touchingWalls.end());
  touchingWallCount = static_cast<int>(touchingWalls.size());
}

// ---- 3. contacts ------------------------------------------------------------------------

void Player::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Throwable")) {
    if (throwableTimer > kThrowableGap) {
      throwableTimer = 0.0f;
      GetDamage(BossDamage(false));
    }
  } else if (other.CompareTag("Wall")) {
    touchingWalls.push_back(&other);
    touchingWallCount = static_cast<int>(touchingWalls.size());
  }
}

void Player::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Wall")) return;
  auto it = std::find(touchingWalls.begin(), touchingWalls.end(), &other);
  if (it != touchingWalls.end()) touchingWalls.erase(it);
  touchingWallCount = static_cast<int>(touchingWalls.size());
}

// ---- 4. health ---------------------------------------------------------------------------

void Player::SetHealthBar() {
  if (healthBar) healthBar->fillAmount = baseHealth > 0 ? static_cast<float>(health) / static_cast<float>(baseHealth) : 0.0f;
}

void Player::GetDamage(int dmg) {
  if (isDead) return;
  char line[48];
  std::snprintf(line, sizeof line, "Player health: %d", health);
  Log::Info(line);
  dmg -= Percent::Of(dmg, ArmorPercent());
  health -= dmg;
  SetHealthBar();
  if (health <= 0) Die();
  else MediumHaptic();
  if (currentModel.effect) currentModel.effect->Flash();
  ScreenShake::ShakeCamera(0.18f);
  SoundManager::PlaySound(SoundType::Hurt, 0.7f, 1.0f);
}

void Player::Heal(int healPerc, bool highlight) {
  health = std::min(baseHealth, health + Percent::Of(baseHealth, healPerc));
  if (highlight) StartRoutine(Glow());
  SetHealthBar();
}

// The module passes the maximum health it recorded when bought, so the
// percentage never compounds.
void Player::IncreaseBaseHealth(int refValue, int currentStat) {
  baseHealth = refValue + Percent::Of(refValue, currentStat);
  SetHealthBar();
  if (healthBar2 && healthBar) healthBar2->fillAmount = healthBar->fillAmount;
}

void Player::Die() {
  isDead = true;
  if (rb) {
    rb->velocity = Vector3{};
    rb->angularVelocity = Vector3{};
  }
  if (Animator* a = CurrentAnimator()) {
    a->SetFloat("DeadBlend", static_cast<float>(Random::LooksRange(0, 6)));
    a->SetBool("Dead", true);
  }
  health = 0;
  if (fillBars) fillBars->SetActive(false);
  MediumHaptic();
  if (GameManager::instance) GameManager::instance->Lose(1.0f);
}

void Player::Revive() {
  isDead = false;
  if (rb) {
    rb->velocity = Vector3{};
    rb->angularVelocity = Vector3{};
  }
  if (Animator* a = CurrentAnimator()) a->SetBool("Dead", false);
  if (fillBars) fillBars->SetActive(true);
  MediumHaptic();
  health = baseHealth / 2;
  SetHealthBar();
}

void Player::Pause(bool b) {
  if (Animator* a = CurrentAnimator()) a->SetEnabled(!b);
  if (agent) agent->SetEnabled(!b);
}

// A quarter-second flash: glow and overlay rise for 0.125 s, then fall.
Routine Player::Glow() {
  HitFlash* fx = currentModel.effect;
  float e = 0.0f;
  while (e < kGlowHalf) {
    float v = Mathf::Clamp01(e / kGlowHalf);
    if (fx) { fx->SetGlow(v); fx->SetOverlay(v); }
    co_await NextFrame{};
    e += Time::deltaTime();
  }
  e = 0.0f;
  while (e < kGlowHalf) {
    float v = 1.0f - Mathf::Clamp01(e / kGlowHalf);
    if (fx) { fx->SetGlow(v); fx->SetOverlay(v); }
    co_await NextFrame{};
    e += Time::deltaTime();
  }
  if (fx) { fx->SetGlow(0.0f); fx->SetOverlay(0.0f); }
}

// ---- 5. experience -------------------------------------------------------------------------

void Player::GainXP(float value) {
  GameManager* gm = GameManager::instance;
  const LevelDirector* director = LevelDirector::scr;
  const float finishAt = static_cast<float>(director ? director->FinishAt() : 900);
  const bool bossTime = director && director->BossTime();
  // Nothing counts after the finish time, except during a boss fight.
  if (gm && gm->gameTime >= finishAt && !bossTime) return;
  value = static_cast<float>(ExpGainPercent()) * value / 100.0f + value;
  xp += value;
  if (UIManager::scr) UIManager::scr->UpdateXPBar(level, xp, neededXp, false);
  if (xp >= neededXp) {
    if (UIManager::scr) UIManager::scr->UpdateXPBar(level, neededXp, neededXp, false);
    LevelUp();  // one level per gain; a surplus waits for the next gain
  }
}

void Player::LevelUp() {
  ++level;
  xp -= neededXp;
  GameManager* gm = GameManager::instance;
  const Curve* curve = gm ? gm->GetXPCurve() : nullptr;
  if (curve) neededXp = curve->Evaluate(static_cast<float>(level));
  if (currentModel.effect) currentModel.effect->Flash();
  if (gm) gm->Pause(true);
  SoundManager::PlaySound(SoundType::LevelUp, 0.8f, 1.0f);
  // The offers hold the run until a choice; they restart the bar and resume.
  if (LevelUpOffers::scr) {
    LevelUpOffers::scr->Show(true);
  } else {
    if (UIManager::scr) UIManager::scr->UpdateXPBar(level, 0.0f, 1.0f, false);
    if (gm) gm->Pause(false);
  }
  MediumHaptic();
}

}  // namespace swarmfall
