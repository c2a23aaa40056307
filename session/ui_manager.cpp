/*
 * Callers push values in through the public methods, and Update moves the bars toward them frame
 * by frame. UpdateXPBar stores the experience target, while the boss's health share is fetched
 * from LevelDirector on each Update during a boss fight. RevivePanel(true) starts a countdown that
 * ends in GameManager::Lose unless RevivePanel(false) stops it first. Widget pointers are checked
 * before use, so unset elements are skipped.
 */
#include "session/ui_manager.h"

#include <cmath>
#include <cstdio>

#include "session/level_director.h"
#include "platform/animation/clip_player.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "session/game_manager.h"
#include "world/screen_shake.h"

using namespace platform;

namespace swarmfall {

namespace {
// Writes a small whole number into a text without touching the heap.
void SetNumber(Text* text, int value) {
  if (!text) return;
  char buf[16];
  // The longest int, -2147483648, takes 11 characters plus the terminator, so 16 bytes are enough.
  std::snprintf(buf, sizeof buf, "%d", value);
  text->text.assign(buf);
}
}  // namespace

UIManager::UIManager() { scr = this; }

void UIManager::OnDestroy() {
  // If another HUD was constructed before this one is destroyed, scr already points to that one
  // and must stay.
  if (scr == this) scr = nullptr;
}

void UIManager::Awake() { UpdateXPBar(0, 0.0f, 1.0f, false); }

void UIManager::UpdateXPBar(int lvl, float xp, float neededXp, bool dontLerp) {
  SetNumber(levelText, lvl + 1);
  // A need of zero or less gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
  xpBarTarget = neededXp > 0.0f ? xp / neededXp : 0.0f;
  if (dontLerp && xpBar) xpBar->fillAmount = xpBarTarget;
}

void UIManager::ChangeBar(bool p) {
  if (playerBar) playerBar->SetActive(p);
  if (bossBar) bossBar->SetActive(!p);
}

void UIManager::EvolveMoment(const std::string& weaponName, const std::string& icon) {
  if (!evolveMoment) return;
  if (evolveName) evolveName->text = weaponName;
  if (evolveIcon) evolveIcon->sprite = icon;
  evolveMoment->Play("Evolve");
}

void UIManager::BombFlash() {
  if (bombFlash) bombFlash->Play("BombFlash");
  ScreenShake::ShakeCamera(0.6f);
}

void UIManager::InComing(const std::string& txt) {
  if (inComingText) inComingText->text = txt;
  if (inComing) inComing->Play("InComing");
}

void UIManager::RevivePanel(bool b) {
  if (revivePanel) revivePanel->SetActive(b);
  reviveTimer = kReviveSeconds;
  // Written directly because CountdownSeconds(10.0f) would give 11.
  SetNumber(reviveTimeText, 10);
  if (reviveTimeFill) reviveTimeFill->fillAmount = 1.0f;
  startReviveTimer = b;
}

int UIManager::CountdownSeconds(float timer) { return static_cast<int>(std::trunc(timer)) + 1; }

void UIManager::Update() {
  const float dt = Time::deltaTime();
  // Closes part of the remaining gap: 6% at dt 0.02. The clamp prevents overshoot on frames longer
  // than a third of a second.
  if (xpBar) xpBar->fillAmount += (xpBarTarget - xpBar->fillAmount) * Mathf::Clamp01(dt * 3.0f);
  EaseBossBar(dt);
  if (startReviveTimer) RunReviveCountdown(dt);
}

void UIManager::EaseBossBar(float dt) {
  const LevelDirector* director = LevelDirector::scr;
  if (!director || !director->BossTime()) return;
  b = director->CurrentBoss();
  float share = 0.0f;
  // Without a boss or a health share the bar keeps its last fill.
  if (!b || !bossHealthBar || !director->BossHealthShare(share)) return;
  bossHealthBar->fillAmount += (share - bossHealthBar->fillAmount) * Mathf::Clamp01(dt * 5.0f);
}

void UIManager::DeclineRevive() {
  if (!startReviveTimer || !GameManager::instance) return;  // no offer running (an advert may be showing)
  reviveTimer = 0.0f;
  GameManager::instance->Lose(0.0f);
}

void UIManager::RunReviveCountdown(float dt) {
  reviveTimer -= dt;
  SetNumber(reviveTimeText, CountdownSeconds(reviveTimer));
  if (reviveTimeFill) reviveTimeFill->fillAmount = 1.0f - Mathf::Clamp01(reviveTimer / kReviveSeconds);
  // The offer has run out: the run ends (Lose hides the panel and stops the countdown).
  if (reviveTimer <= 0.0f && GameManager::instance) GameManager::instance->Lose(0.0f);
}

}  // namespace swarmfall
