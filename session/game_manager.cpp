// The session controller. Sections:
//   1. registration and the start-up sequence
//   2. the frame: haptic throttle, clock, win
//   3. pause, win, loss and the one revive
//   4. cameras and the staged mass operations (kill all, collect all, walls)
//   5. the run in the save record (Save / Load)
//   6. application quit and background
#include "session/game_manager.h"

#include <cstdio>

#include "platform/camera/virtual_camera.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "session/joystick.h"
#include "session/level_director.h"
#include "session/loadout.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "session/ui_manager.h"
#include "session/game_context.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

// ---- 1. registration and start-up ------------------------------------------

GameManager::GameManager() { instance = this; }

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Start() { StartRoutine(StartRoutineSteps()); }

// One step per frame, so the level, the roster, the restored run and the
// starter gems each settle before the next one builds on them.
Routine GameManager::StartRoutineSteps() {
  if (LevelSpawnManager::scr) LevelSpawnManager::scr->SpawnLevel();
  co_await NextFrame{};
  if (Loadout::scr) Loadout::scr->Init();
  co_await NextFrame{};
  Load();
  co_await NextFrame{};
  if (LevelDirector::scr) LevelDirector::scr->SpawnXPs();
}

void GameManager::StartGame() {
  isGameStarted = true;
  // A restored run already owns its weapons, and has no main weapon.
  if (Loadout* roster = Loadout::scr; roster && roster->OwnsNothing()) roster->Activate();
}

// ---- 2. the frame -------------------------------------------------------------

bool GameManager::UpdateCheck(bool continueEvenPlayerDied) const {
  if (!isGameStarted) return false;
  if (pause) return false;
  if (continueEvenPlayerDied) return true;
  return Player::scr && !Player::scr->isDead;
}

void GameManager::Update() {
  HapticThrottle();
  const LevelDirector* director = LevelDirector::scr;
  if (UpdateCheck(false) && !levelEnded) playTime += Time::deltaTime();
  if (!UpdateCheck(false) || (director && director->BossTime())) return;
  gameTime += Time::deltaTime();
  const int finishAt = director ? director->FinishAt() : 900;
  if (gameTime >= static_cast<float>(finishAt) + 2.0f) Win();
}

void GameManager::HapticThrottle() {
  if (canPlayHaptic) return;
  hapticTime += Time::deltaTime();
  if (hapticTime >= 0.1f) {
    canPlayHaptic = true;
    hapticTime = 0.0f;
  }
}

// ---- 3. pause, win, loss, revive ----------------------------------------------

void GameManager::ShowJoystick(bool show) {
  if (joystick) joystick->gameObject()->SetActive(show);
}

void GameManager::PauseEnemies(bool b, bool effectAnimator) {
  if (!encounters) return;
  for (Enemy* e : aliveEnemies) encounters->PauseEnemy(*e, b, effectAnimator);
}

void GameManager::Pause(bool b) {
  pause = b;
  if (Player::scr) Player::scr->Pause(b);
  ShowJoystick(!b);
  PauseEnemies(b, true);
}

// The clock goes on between the finish and the end panel, so Win is reached
// every frame until then; the end is scheduled and the run cleared only once.
// The one write that clears the run also carries the raised level: a process
// killed in the 2 s before the panel (a phone closing a backgrounded game)
// keeps the win.
void GameManager::Win() {
  if (levelEnded) return;
  levelEnded = true;
  Invoke("WinInvoke", 2.0f, [this] { WinInvoke(); });
  GameContext::RaiseLevelForWin();
  Save(true);
}

void GameManager::WinInvoke() {
  SoundManager::PlaySound(SoundType::Win, 0.9f, 1.0f);
  ShowJoystick(false);
  if (Loadout::scr) Loadout::scr->Arm(false);
  isGameStarted = false;
  GameContext::EndGame(true, 0.0f, false, true);
}

void GameManager::Lose(float delay) {
  // A death in the 2 s before the win panel does not take the win away, and
  // a run lost for good ends only once.
  if (levelEnded) return;
  ShowJoystick(false);
  if (!revived) {
    // First death: offer the revive; the world stands, enemies idle in place.
    if (UIManager::scr) UIManager::scr->RevivePanel(true);
    PauseEnemies(true, false);
  } else {
    if (UIManager::scr) UIManager::scr->RevivePanel(false);
    PauseEnemies(true, false);
    levelEnded = true;
    SoundManager::PlaySound(SoundType::Lose, 0.9f, 1.0f);
    GameContext::EndGame(false, delay, false, true);
    Save(true);
    isGameStarted = false;
  }
  revived = true;
}

void GameManager::Revive() {
  // Replacing the callback keeps Revive_ in the reward chain exactly once.
  onReward = [this] { Revive_(); };
  // No advert ready: nothing happens now, the countdown runs on and the control can be used again.
  if (auto startReward = GameContext::flow().startReward) startReward("revive", onReward, nullptr);
}

void GameManager::Revive_() {
  isGameStarted = true;
  // A blast clears the screen around the player.
  if (encounters && Player::scr) encounters->ReviveBlast(Player::scr->tr->position(), Vector3{8, 5, 16}, 500);
  if (UIManager::scr) UIManager::scr->BombFlash();
  SoundManager::PlaySound(SoundType::Explosion, 1.0f, 0.8f);
  if (Loadout::scr) Loadout::scr->Arm(true);
  if (UIManager::scr) UIManager::scr->RevivePanel(false);
  ShowJoystick(true);
  PauseEnemies(false, false);
  if (Player::scr) Player::scr->Revive();
}

const Curve* GameManager::GetXPCurve() const {
  switch (currentCurve) {
    case Curves::Curve1: return &xPCurve1;
    case Curves::Curve2: return &xPCurve2;
    case Curves::Curve3: return &xPCurve3;
  }
  return nullptr;
}

// ---- 4. cameras and staged mass operations --------------------------------------

void GameManager::ChangeCamera(Cameras cam) {
  if (!normalCam || !bossCam) return;
  if (cam == Cameras::Normal) {
    normalCam->gameObject()->SetActive(true);
    bossCam->gameObject()->SetActive(false);
  } else if (cam == Cameras::Boss) {
    normalCam->gameObject()->SetActive(false);
    bossCam->gameObject()->SetActive(true);
  }
}

void GameManager::KillAliveEnemies(int t) { StartRoutine(KillAliveEnemiesRoutine(t)); }

// The first frame kills one enemy, each following frame t.
Routine GameManager::KillAliveEnemiesRoutine(int t) {
  if (t < 1) t = 1;  // t divides the batch count
  const int c = static_cast<int>(aliveEnemies.size());
  for (int i = 0; i < c; ++i) {
    if (!aliveEnemies.empty() && encounters) encounters->KillEnemy(*aliveEnemies.front());
    if (i % t == 0) co_await NextFrame{};
  }
}

void GameManager::CollectAllXPs() {
  if (isCollecting) return;
  StartRoutine(CollectAllXPsRoutine());
}

// The first frame collects one gem, each following frame ten.
Routine GameManager::CollectAllXPsRoutine() {
  isCollecting = true;
  const int c = static_cast<int>(activeXPList.size());
  if (c < 1) {
    isCollecting = false;
    co_return;
  }
  // No gem may be picked up again by contact while the batch flies in.
  for (int i = 0; i < c; ++i)
    if (encounters) encounters->HoldGem(*activeXPList[static_cast<std::size_t>(i)]);
  for (int i = 0; i < c; ++i) {
    if (!activeXPList.empty() && encounters) encounters->CollectGem(*activeXPList.front());
    if (i % 10 == 0) co_await NextFrame{};
  }
  isCollecting = false;
}

void GameManager::DeactiveWalls() { StartRoutine(DeactiveWallsRoutine()); }

// The first frame removes one wall, each following frame eight.
Routine GameManager::DeactiveWallsRoutine() {
  const int c = static_cast<int>(activeWalls.size());
  for (int i = 0; i < c; ++i) {
    if (!activeWalls.empty()) {
      if (encounters) encounters->TakeDownWall(*activeWalls.front());
      activeWalls.erase(activeWalls.begin());
    }
    if (i % 8 == 0) co_await NextFrame{};
  }
}

Quaternion GameManager::LookAt(Vector3 myPosition, Vector3 target, bool zeroHeight) {
  Vector3 d = target - myPosition;
  if (zeroHeight) d.y = 0.0f;
  if (d.sqrMagnitude() < 9.99999944e-11f) return Quaternion::identity();
  return Quaternion::LookRotation(d, Vector3::up());
}

// ---- 5. the run in the save record ------------------------------------------------

void GameManager::Save(bool b) {
  SaveData& data = GameContext::current().saveData;
  data.weaponDatas = EquipmentList{};
  data.moduleDatas = EquipmentList{};
  int playerLevel = 0;
  float playerXP = 0.0f;
  int playerHealth = 100;
  float time = 0.0f;
  if (!b && Player::scr) {
    playerLevel = Player::scr->level;
    playerXP = Player::scr->xp;
    playerHealth = Player::scr->health;
    time = gameTime;
    if (Loadout::scr) Loadout::scr->Save();
    char line[64];
    std::snprintf(line, sizeof line, "Weapons: %d Modules: %d", data.weaponDatas.size(), data.moduleDatas.size());
    Log::Info(line);
  }
  data.playerLevel = playerLevel;
  data.playerXP = playerXP;
  data.playerHealth = playerHealth;
  data.gameTime = time;
  if (GameContext::Save()) Log::Info("Data Saved");
}

void GameManager::Load() {
  const SaveData& data = GameContext::current().saveData;
  Player* player = Player::scr;
  gameTime = data.gameTime;
  if (player) {
    player->level = data.playerLevel;
    player->xp = data.playerXP;
    // A run written while the revive panel was up carries health 0; it would
    // come back with no maximum health and die at the first touch, so it
    // restarts with full health.
    player->health = data.playerHealth > 0 ? data.playerHealth : 100;
    player->Init();
    player->GainXP(0.0f);
  }
  if (Loadout* roster = Loadout::scr) roster->Restore(data.weaponDatas, data.moduleDatas);
  Log::Info("Data Loaded");
}

// ---- 6. application quit and background ---------------------------------------------

// Only a run in progress is written. Quitting in the 2 s between the finish
// and the win panel completes the win at once, so the level counts.
void GameManager::OnApplicationQuit() {
  if (levelEnded) {
    if (IsInvoking("WinInvoke")) {
      CancelInvoke("WinInvoke");
      WinInvoke();
    }
    return;
  }
  if (isGameStarted) Save(false);
}

void GameManager::OnApplicationPause(bool paused) {
  if (isGameStarted && !levelEnded) Save(false);
}

}  // namespace swarmfall
