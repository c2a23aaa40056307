#pragma once
// A small ad network of our own that behaves like a mediation SDK: start-up
// and loads take time, a share of loads comes back empty (fill rate), the
// next loads or shows can be scripted to fail with error codes, and a shown
// advert runs for its duration. Callbacks wait in a queue and are delivered
// in order by Update, between frames.
//
// A full-screen advert, frame by frame (t = seconds since Show):
//   Show       ready advert taken; "displayed" queued (or "display failed")
//   t < d      on screen; Click() reports "clicked"; Close() ends it early:
//              "hidden" without a reward
//   t >= d     rewarded: "reward received" once; then, when it closes by
//              itself (closeByItself) or the player closes it: "hidden"
// A presenter (the window's overlay) draws the state after every Update.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"

namespace platform {

class AdPresenter;

class LocalAdNetwork : public AdNetwork {
 public:
  struct Config {
    float initSeconds = 0.5f;          ///< s from Initialize to its callback, >= 0
    float loadSeconds = 1.5f;          ///< s a load takes, >= 0
    float fillRate = 1.0f;             ///< share of loads that bring an advert, 0..1
    float interstitialSeconds = 5.0f;  ///< s an interstitial runs, > 0
    float rewardedSeconds = 15.0f;     ///< s a rewarded advert runs before its reward, > 0
    bool closeByItself = true;         ///< an advert closes at its end (headless); else the player closes it
    std::uint64_t seed = 1;            ///< the fill draws (their own sequence, not the game's)
    std::vector<int> loadFailures;     ///< the next loads fail with these codes, in order, before the fill rate
    std::vector<int> displayFailures;  ///< the next shows fail with these codes, in order
  };

  // What is on screen, for the presenter.
  struct Screen {
    bool showing = false;
    AdFormat format = AdFormat::Interstitial;
    float elapsed = 0.0f;    ///< s on screen
    float duration = 0.0f;   ///< s it runs
    bool rewarded = false;   ///< the reward was granted
    bool banner = false;     ///< the banner strip is up
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    Color bannerColor = Color::white();
  };

  explicit LocalAdNetwork(Config config);

  void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
  void Initialize(std::function<void()> onInitialized) override;
  void SetListener(AdFormat format, AdListener listener) override;
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit) override;
  void CreateBanner(const std::string& unit, BannerPosition position, Color background,
                    BannerListener listener) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void Update(float realDt) override;
  bool fullScreenShowing() const override { return screen_.showing; }

  // The player's hands on the advert on screen.
  void Click();
  void Close();
  void ClickBanner();

  // Scripting (tests and the configuration file): the next loads of either
  // format, or of one format, fail with these codes; the next shows fail to display.
  void FailNextLoads(std::vector<int> codes) { config_.loadFailures = std::move(codes); }
  void FailNextLoads(AdFormat format, std::vector<int> codes) { formatFailures_[static_cast<int>(format)] = std::move(codes); }
  void FailNextShows(std::vector<int> codes) { config_.displayFailures = std::move(codes); }
  void SetFillRate(float rate) { config_.fillRate = rate; }
  Config& config() { return config_; }

  const Screen& screen() const { return screen_; }
  void SetPresenter(AdPresenter* p) { presenter_ = p; }
  AdPresenter* presenter() const { return presenter_; }
  struct Request {
    AdFormat format;
    float at;  ///< s on the network's clock
  };
  const std::vector<Request>& loadRequests() const { return requests_; }  ///< every load asked for, in order
  bool initialized() const { return initialized_; }

 private:
  struct Slot {  ///< one advert of a format
    enum State { Empty, Loading, Ready } state = Empty;
    std::string unit;
  };
  // A callback waiting its turn: which, and what it carries. Plain data in
  // queues that keep their room, so delivering adverts costs no heap.
  struct Pending {
    enum Kind { Initialized, Loaded, LoadDone, DisplayFailed, Displayed, Clicked, Hidden, RewardReceived,
                BannerLoadDone, BannerClicked };
    Kind kind = Initialized;
    float due = 0.0f;  ///< on the network's clock
    AdFormat format = AdFormat::Interstitial;
    int code = 0;           ///< LoadDone, DisplayFailed: 0 or the error
    bool fills = false;     ///< BannerLoadDone
    std::size_t unit = 0;   ///< into units_
  };
  static constexpr std::size_t kQueueRoom = 64;

  void Queue(float delay, Pending p);
  void Deliver(const Pending& p);
  std::size_t UnitIndex(const std::string& unit);  ///< the unit's place in units_, added when new
  void Finish();
  bool DrawFill();
  Slot& slot(AdFormat f) { return slots_[static_cast<int>(f)]; }
  const Slot& slot(AdFormat f) const { return slots_[static_cast<int>(f)]; }
  AdListener& listener(AdFormat f) { return listeners_[static_cast<int>(f)]; }

  Config config_;
  float clock_ = 0.0f;  ///< s of real time seen by Update
  bool keySet_ = false;
  bool initialized_ = false;
  Slot slots_[2];
  AdListener listeners_[2];
  std::size_t shownUnit_ = 0;  ///< into units_: the advert on screen (or the last one shown)
  std::string bannerUnit_;
  BannerListener bannerListener_;
  bool bannerLoaded_ = false;
  Screen screen_;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;  ///< scratch: what Update delivers now
  std::deque<std::string> units_;  ///< every unit named so far (a callback carries an index; they stay put)
  std::function<void()> onInitialized_;
  std::uint64_t rng_;
  std::vector<Request> requests_;
  std::vector<int> formatFailures_[2];
  AdPresenter* presenter_ = nullptr;
};

// Draws the network's screen state; the window's overlay implements it.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void Present(const LocalAdNetwork::Screen& screen) = 0;
};

}  // namespace platform
