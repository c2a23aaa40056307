#pragma once
// The only component that talks to the ad network. It starts the SDK, keeps
// one interstitial, one rewarded advert and one banner loaded, paces
// interstitials (none in the first 90 s of game time, then at least 45 s of
// real time apart), reloads failed adverts with a back-off shared by both
// kinds (2, 4, 8, 16, 32, then 64 s), runs the rewarded flow with the
// caller's reward and cancel actions, and reports every request, start,
// click, cancel and completion as an analytics event.
//
//   request                 | ad ready, paced | not ready, paced | pacing not over
//   StartInterstitial(s)    | available success, started start, show | available not_available, load | nothing
//   StartReward(s, r, c)    | available success, started start, show | available not_available, load | (no pacing)
//
// Placements: interstitials "ad_on_continue" after a won level ("win",
// "True"), "ad_on_retry" otherwise; rewarded "ad_on_" + the caller's name.
#include <functional>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "session/game_context.h"

namespace swarmfall {

class AdScript : public platform::Component {
 public:
  // Configuration, from the operator's file when the component is created.
  static inline std::string& interstitialAdUnitId = GameContext::current().interstitialAdUnitId;
  static inline std::string& rewardedAdUnitId = GameContext::current().rewardedAdUnitId;
  static inline std::string& bannerAdUnitId = GameContext::current().bannerAdUnitId;
  static inline int& startInterstitialLevel = GameContext::current().startInterstitialLevel;  ///< interstitials from this saved level index on

  static inline bool& bannerReady = GameContext::current().bannerReady;   ///< a banner has loaded
  static inline bool& interReady = GameContext::current().interReady;   ///< the pacing interval has elapsed
  static inline int& retryAttempt = GameContext::current().adRetryAttempt;   ///< consecutive failed loads, both kinds
  static inline std::string& placement = GameContext::current().adPlacement;   ///< of the advert requested or shown
  static inline std::function<void()>& rewardEvent = GameContext::current().rewardEvent;   ///< the last rewarded request's reward
  static inline std::function<void()>& rewardCanceledEvent = GameContext::current().rewardCanceledEvent;  ///< and its cancel action
  static inline float& firstAd = GameContext::current().firstAd;   ///< s of game time since start
  static inline bool& adFirstOnce = GameContext::current().adFirstOnce;   ///< the first-ad time has been reached

  static constexpr float kFirstAdSeconds = 90.0f;

  float interTimeNeed = 45.0f;  ///< s of real time between interstitials
  float interTime = 0.0f;       ///< s counted toward interTimeNeed
  bool clicked = false, canceled = false, watched = false;  ///< the advert on screen

  static inline AdScript*& instance = GameContext::current().adScript;

  static void StartInterstitial(const std::string& s);
  static void StartReward(const std::string& s, std::function<void()> yourReward, std::function<void()> cancelEvent);
  static void StartBanner() { ShowBanner(); }
  static void StopBanner() { HideBanner(); }
  static void ShowInterstitial(const std::string& s);
  static void ShowReward(const std::string& rv, std::function<void()> yourReward, std::function<void()> cancelEvent);
  static void ShowBanner();
  static void HideBanner();
  static void Event_video_ads_available(const std::string& str, const std::string& result, const std::string& placement);
  static void Event_video_ads_started(const std::string& str, const std::string& result, const std::string& placement);
  static void Event_video_ads_watch(const std::string& str, const std::string& result, const std::string& placement);

  // The saved level has reached startInterstitialLevel.
  static bool InterstitialsAllowed();
  // 2^min(6, attempt) seconds: the wait before a failed load is tried again.
  static float RetryDelay(int attempt);
  // Back to the state of a fresh process (tests that start the shell several times).

  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void CheckInterTime();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Send(const char* eventName, const std::string& str, const std::string& result, const std::string& where);
  static void Load(platform::AdFormat format);
  static void LoadFailed(platform::AdFormat format);
  platform::Routine LoadLater(platform::AdFormat format, float seconds);
};

}  // namespace swarmfall
