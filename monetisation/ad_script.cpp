// The ad controller. Sections:
//   1. start-up and the three kinds' callbacks
//   2. the frame: pacing and the first-ad time
//   3. requests: interstitial, rewarded, banner
//   4. the analytics events
#include "monetisation/ad_script.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "monetisation/ad_text.h"
#include "monetisation/event_script.h"
#include "monetisation/operator_config.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/device/device.h"
#include "platform/time/time.h"
#include "session/save_data.h"
#include "session/game_context.h"

using namespace platform;

namespace swarmfall {

namespace {
// Adverts run as a loop of callbacks: Awake starts the SDK, the listeners request the next load
// when an advert closes or fails, and requests from the game show whatever is ready. Update runs
// two clocks beside this, one for the pacing flag interReady and one for the first advert. The
// listeners capture nothing, so they work through `instance` and the static references into
// GameContext. Awake has to come before any request, since it fills in the ad unit ids.
const char* const kInterstitial = "interstitial";
const char* const kRewarded = "rewarded";
}  // namespace

// ---- 1. start-up and callbacks ---------------------------------------------------------

void AdScript::Awake() {
  // Set before Initialize, whose callback gives up when there is no instance.
  instance = this;
  const OperatorConfig& config = OperatorConfig::current();
  interstitialAdUnitId = config.interstitialAdUnitId;
  rewardedAdUnitId = config.rewardedAdUnitId;
  bannerAdUnitId = config.bannerAdUnitId;
  startInterstitialLevel = config.startInterstitialLevel;
  Analytics::gameAnalytics().Initialize();
  AdNetwork* network = Ads::network();
  // Without a network the ids are still set and Update still counts; the request methods test for
  // a network again themselves.
  if (!network) return;
  network->SetSdkKey(config.sdkKey);
  // Callbacks reach the controller through `instance`: one that arrives after
  // the controller is gone (the end of a test, the end of the process) finds none.
  network->Initialize([] {
    if (!instance) return;
    instance->InitializeInterstitialAds();
    instance->InitializeRewardedAds();
    instance->InitializeBannerAds();
  });
}

void AdScript::OnDestroy() {
  // A newer controller may have taken the place in its own Awake; it must not be cleared by the
  // older one going away.
  if (instance == this) instance = nullptr;
}

// The cap is on the exponent: attempt 3 waits 8 s, attempts 6 and 9 both wait 64 s.
float AdScript::RetryDelay(int attempt) { return platform::Mathf::Pow(2.0f, static_cast<float>(std::min(6, attempt))); }

// Every format but Interstitial gets the rewarded id, so banners must not come through here; they
// are made with CreateBanner.
void AdScript::Load(AdFormat format) {
  if (AdNetwork* n = Ads::network())
    n->Load(format, format == AdFormat::Interstitial ? interstitialAdUnitId : rewardedAdUnitId);
}

// The parameters are values, so the coroutine keeps its own copies across the wait.
Routine AdScript::LoadLater(AdFormat format, float seconds) {
  co_await RealSeconds{seconds};
  Load(format);
}

void AdScript::LoadFailed(AdFormat format) {
  // Counted before the delay is worked out, so a first failure waits 2 s, not 1. A successful load
  // of either kind sets the count back to 0. The retry itself needs a live controller to run its
  // routine.
  retryAttempt += 1;
  if (instance) instance->StartRoutine(instance->LoadLater(format, RetryDelay(retryAttempt)));
}

void AdScript::InitializeInterstitialAds() {
  AdListener l;
  l.loaded = [](const std::string&) { retryAttempt = 0; };
  l.loadFailed = [](const std::string&, int) { LoadFailed(AdFormat::Interstitial); };
  // Reloads at once, without the back-off. interReady stays true, so the next request need not
  // wait out the interval again.
  l.displayFailed = [](const std::string&, int) { Load(AdFormat::Interstitial); };
  l.displayed = [](const std::string&) {
    if (AdText::scr) AdText::scr->adShow = true;  // the countdown stops asking
    if (!instance) return;
    instance->clicked = false;
    instance->canceled = false;
  };
  l.clicked = [](const std::string&) {
    if (!instance || instance->clicked) return;  // only the first click of an advert counts
    instance->clicked = true;
    Event_video_ads_watch(kInterstitial, "clicked", placement);
  };
  l.hidden = [](const std::string&) {
    // CheckInterTime zeroed interTime when the interval elapsed and has not counted since, so
    // clearing the flag is enough to start from 0.
    interReady = false;  // the pacing interval starts again
    if (instance && !instance->clicked) Event_video_ads_watch(kInterstitial, "watched", placement);
    if (AdText::scr) AdText::scr->ResetValues();
    Load(AdFormat::Interstitial);
  };
  // The listener goes in before the first load, so that load's result has somewhere to arrive.
  Ads::network()->SetListener(AdFormat::Interstitial, std::move(l));
  Load(AdFormat::Interstitial);
}

// The network may report the close before or after the reward; a close
// first, without a click, runs both the cancel and the reward action.
void AdScript::InitializeRewardedAds() {
  AdListener l;
  l.loaded = [](const std::string&) { retryAttempt = 0; };
  l.loadFailed = [](const std::string&, int) {
    // Empty until a rewarded request has been made, and calling an empty std::function throws.
    if (rewardCanceledEvent) rewardCanceledEvent();
    LoadFailed(AdFormat::Rewarded);
  };
  l.displayFailed = [](const std::string&, int) {
    if (rewardCanceledEvent) rewardCanceledEvent();
    Load(AdFormat::Rewarded);
  };
  l.displayed = [](const std::string&) {
    if (instance) instance->clicked = instance->canceled = instance->watched = false;
  };
  l.clicked = [](const std::string&) {
    if (!instance || instance->clicked) return;
    instance->clicked = true;
    Event_video_ads_watch(kRewarded, "clicked", placement);
  };
  l.hidden = [](const std::string&) {
    // A close is a cancel only if neither a click nor the reward came first. When the reward came
    // first, watched is already true and only the reload below runs.
    if (instance && !instance->clicked && !instance->watched) {
      instance->canceled = true;
      Event_video_ads_watch(kRewarded, "canceled", placement);
      if (rewardCanceledEvent) rewardCanceledEvent();
    }
    Load(AdFormat::Rewarded);
  };
  l.rewardReceived = [](const std::string&) {
    if (!instance) return;
    // Guards the event only: after a click or a cancel the reward below is still given, but no
    // "watched" is reported.
    if (!instance->clicked && !instance->canceled) {
      instance->watched = true;
      Event_video_ads_watch(kRewarded, "watched", placement);
    }
    interReady = false;  // no interstitial for the next 45 s
    // The interval may be part-way, so the count is cleared as well: with 40 s counted, the next
    // interstitial still waits the full 45 s.
    instance->interTime = 0.0f;
    if (rewardEvent) rewardEvent();
  };
  Ads::network()->SetListener(AdFormat::Rewarded, std::move(l));
  Load(AdFormat::Rewarded);
}

void AdScript::InitializeBannerAds() {
  BannerListener l;
  l.loaded = [](const std::string&) {
    // Must be set first, as ShowBanner returns at once while it is false.
    bannerReady = true;
    ShowBanner();
  };
  l.loadFailed = [](const std::string&, int) {
    bannerReady = false;
    HideBanner();
  };
  Ads::network()->CreateBanner(bannerAdUnitId, BannerPosition::BottomCenter, Color{1, 1, 1, 1}, std::move(l));
}

// ---- 2. the frame ------------------------------------------------------------------------

void AdScript::CheckInterTime() {
  // No time is counted while an interstitial is due, so a long wait earns no credit toward the
  // next interval.
  if (interReady) return;
  interTime += Time::unscaledDeltaTime();
  if (interTime >= interTimeNeed) {
    interTime = 0.0f;
    interReady = true;
  }
}

// Every frame, also while the game is paused.
void AdScript::Update() {
  CheckInterTime();
  if (adFirstOnce) return;
  firstAd += Time::deltaTime();
  if (firstAd >= kFirstAdSeconds) {
    if (AdText::scr) AdText::scr->interNeed = 45.0f;  // the in-game countdown switches from 90 to 45 s
    // Must precede the call, since StartInterstitial drops requests while this is false. "firstAd"
    // is neither "win" nor "True", so its placement is "ad_on_retry".
    adFirstOnce = true;
    StartInterstitial("firstAd");
  }
}

// ---- 3. requests ---------------------------------------------------------------------------

void AdScript::StartInterstitial(const std::string& s) {
  if (adFirstOnce) ShowInterstitial(s);  // before the first-ad time the request is dropped
}

// With a start level of 3, saved levels 0 to 2 show no interstitials and level 3 is the first that
// may.
bool AdScript::InterstitialsAllowed() { return GameContext::current().saveData.level >= startInterstitialLevel; }

void AdScript::ShowInterstitial(const std::string& s) {
  // Set before Show because the click and close callbacks read it later for their events.
  placement = (s == "win" || s == "True") ? "ad_on_continue" : "ad_on_retry";
  if (!InterstitialsAllowed()) return;
  AdNetwork* n = Ads::network();
  const bool ready = n && n->IsReady(AdFormat::Interstitial, interstitialAdUnitId);
  // interReady is not cleared here but when the advert closes, so a show that fails does not use
  // up the interval.
  if (ready && interReady) {
    Event_video_ads_available(kInterstitial, "success", placement);
    Event_video_ads_started(kInterstitial, "start", placement);
    n->Show(AdFormat::Interstitial, interstitialAdUnitId);
  } else if (interReady) {
    Event_video_ads_available(kInterstitial, "not_available", placement);
    // The pacing flag stays set, so once this load succeeds the next request can show at once.
    Load(AdFormat::Interstitial);
  }
}

void AdScript::StartReward(const std::string& s, std::function<void()> yourReward, std::function<void()> cancelEvent) {
  ShowReward(s, std::move(yourReward), std::move(cancelEvent));
}

void AdScript::ShowReward(const std::string& rv, std::function<void()> yourReward, std::function<void()> cancelEvent) {
  // Both actions are stored before the readiness test because the load in the else branch can fail
  // and run the cancel action. They replace those of the previous request.
  rewardEvent = std::move(yourReward);
  rewardCanceledEvent = std::move(cancelEvent);
  placement = "ad_on_" + rv;
  AdNetwork* n = Ads::network();
  if (n && n->IsReady(AdFormat::Rewarded, rewardedAdUnitId)) {
    Event_video_ads_available(kRewarded, "success", placement);
    Event_video_ads_started(kRewarded, "start", placement);
    n->Show(AdFormat::Rewarded, rewardedAdUnitId);
  } else {
    // Nothing runs now: the cancel action only if this load fails, and a
    // later load does not show the advert by itself.
    Event_video_ads_available(kRewarded, "not_available", placement);
    Load(AdFormat::Rewarded);
  }
}

void AdScript::ShowBanner() {
  // A call before the banner has loaded does nothing; the loaded callback shows it later.
  if (!bannerReady) return;
  if (AdNetwork* n = Ads::network()) n->ShowBanner(bannerAdUnitId);
}

void AdScript::HideBanner() {
  // bannerReady is left alone, so a later ShowBanner still passes its check.
  if (AdNetwork* n = Ads::network()) n->HideBanner(bannerAdUnitId);
}

// ---- 4. analytics events --------------------------------------------------------------------

void AdScript::Send(const char* eventName, const std::string& str, const std::string& result, const std::string& where) {
  ParamTable infos;
  infos.Add("ad_type", str);
  infos.Add("placement", where);
  infos.Add("result", result);
  infos.Add("connection", Device::IsNetworkReachable() ? "true" : "false");
  EventScript::CustomEvent(eventName, infos);
}

void AdScript::Event_video_ads_available(const std::string& str, const std::string& result, const std::string& where) {
  Send("video_ads_available", str, result, where);
}
void AdScript::Event_video_ads_started(const std::string& str, const std::string& result, const std::string& where) {
  Send("video_ads_started", str, result, where);
}
void AdScript::Event_video_ads_watch(const std::string& str, const std::string& result, const std::string& where) {
  Send("video_ads_watch", str, result, where);
}

}  // namespace swarmfall
