#pragma once
// The in-run heads-up display: experience bar with the level number, the boss
// bar that replaces it during a boss fight, the incoming-wave banner, the
// full-screen bomb flash and the revive panel whose 10 s countdown ends the run.
#include <string>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
class Text;
class Image;
class ClipPlayer;
}  // namespace platform

namespace swarmfall {

class Boss;

class UIManager : public platform::Component {
 public:
  static inline UIManager* scr = nullptr;  ///< the scene's HUD; set in the constructor

  platform::GameObject* revivePanel = nullptr;
  platform::Text* reviveTimeText = nullptr;  ///< whole seconds left
  platform::Image* reviveTimeFill = nullptr; ///< dial, fills as the countdown runs out
  platform::GameObject* playerBar = nullptr; ///< experience bar and level number
  platform::GameObject* bossBar = nullptr;
  platform::Text* levelText = nullptr;       ///< player level, 1-based
  platform::Image* xpBar = nullptr;
  platform::Image* bossHealthBar = nullptr;
  platform::ClipPlayer* bombFlash = nullptr; ///< plays "BombFlash"
  platform::ClipPlayer* evolveMoment = nullptr;  ///< plays "Evolve": the gold flash with the new weapon
  platform::Text* evolveName = nullptr;
  platform::Image* evolveIcon = nullptr;
  platform::ClipPlayer* inComing = nullptr;  ///< plays "InComing"
  platform::Text* inComingText = nullptr;

 private:
  float xpBarTarget = 0.0f;       ///< 0..1 the experience bar eases toward
  Boss* b = nullptr;              ///< the boss whose health is shown
  float reviveTimer = 0.0f;       ///< s left on the revive countdown (scaled time)
  bool startReviveTimer = false;  ///< the countdown runs

 public:
  static constexpr float kReviveSeconds = 10.0f;

  UIManager();

  void UpdateXPBar(int lvl, float xp, float neededXp, bool dontLerp);
  void ChangeBar(bool p);
  void BombFlash();
  void EvolveMoment(const std::string& weaponName, const std::string& icon);
  void RevivePanel(bool b);
  void DeclineRevive();  ///< NO THANKS: the offer ends now and the level is lost, as when the countdown runs out
  void InComing(const std::string& txt);

  // Whole seconds shown for a countdown of `timer` seconds left: 9.98 -> 10, 8.99 -> 9, 0.2 -> 1.
  static int CountdownSeconds(float timer);

  bool reviveCountdownRunning() const { return startReviveTimer; }
  float reviveTimeLeft() const { return reviveTimer; }
  float xpTarget() const { return xpBarTarget; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EaseBossBar(float dt);
  void RunReviveCountdown(float dt);
};

}  // namespace swarmfall
