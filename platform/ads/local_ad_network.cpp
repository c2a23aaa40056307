/*
 * Simulates an ad network on its own clock: requests change state and queue a callback, and Update
 * hands callbacks that are due to the listeners. A full-screen advert goes through its format's
 * slot, from Empty to Loading to Ready by Load and back to Empty by Show, while the one screen_
 * describes what is on view. Unscripted loads need SetSdkKey and a completed Initialize first.
 * Listeners run only inside Update, so Load, Show and Close never call back before they return.
 */
#include "platform/ads/local_ad_network.h"

#include <algorithm>

#include "platform/device/device.h"

namespace platform {

// config_ is declared before rng_, so the seed is read from the member already filled. The + 1
// gives seed 0 a state of 1; a xorshift generator started at 0 would stay there.
LocalAdNetwork::LocalAdNetwork(Config config) : config_(std::move(config)), rng_(config_.seed * 2654435761u + 1) {
  pending_.reserve(kQueueRoom);
  due_.reserve(kQueueRoom);
  requests_.reserve(kQueueRoom * 8);
}

// Delays count from clock_, which moves only in Update: a load of 1.5 s asked for at clock 10 is
// due at 11.5. A negative delay counts as zero.
void LocalAdNetwork::Queue(float delay, Pending p) {
  p.due = clock_ + std::max(0.0f, delay);
  pending_.push_back(p);
}

std::size_t LocalAdNetwork::UnitIndex(const std::string& unit) {
  for (std::size_t i = 0; i < units_.size(); ++i)
    if (units_[i] == unit) return i;
  units_.push_back(unit);
  return units_.size() - 1;
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
  onInitialized_ = std::move(onInitialized);
  Queue(config_.initSeconds, {Pending::Initialized});
}

void LocalAdNetwork::Deliver(const Pending& p) {
  // The start-up callback can come before any unit is named, when units_[0] does not exist. The
  // reference stays valid if a listener names a new unit, since adding at the end of a deque moves
  // no element.
  const std::string& unit = units_.empty() ? bannerUnit_ : units_[p.unit];
  AdListener& l = listener(p.format);
  switch (p.kind) {
    case Pending::Initialized:
      initialized_ = true;
      if (onInitialized_) onInitialized_();
      return;
    case Pending::Loaded:
      if (l.loaded) l.loaded(unit);
      return;
    case Pending::LoadDone:
      if (p.code == 0) {
        // The slot changes before the listener runs, so the listener can show the advert at once,
        // or load again after a failure.
        slot(p.format).state = Slot::Ready;
        if (l.loaded) l.loaded(unit);
      } else {
        slot(p.format).state = Slot::Empty;
        if (l.loadFailed) l.loadFailed(unit, p.code);
      }
      return;
    case Pending::DisplayFailed:
      if (l.displayFailed) l.displayFailed(unit, p.code);
      return;
    case Pending::Displayed:
      if (l.displayed) l.displayed(unit);
      return;
    case Pending::Clicked:
      if (l.clicked) l.clicked(unit);
      return;
    case Pending::Hidden:
      if (l.hidden) l.hidden(unit);
      return;
    case Pending::RewardReceived:
      if (l.rewardReceived) l.rewardReceived(unit);
      return;
    case Pending::BannerLoadDone:
      bannerLoaded_ = p.fills;
      if (p.fills) {
        if (bannerListener_.loaded) bannerListener_.loaded(unit);
      } else if (bannerListener_.loadFailed) {
        bannerListener_.loadFailed(unit, Device::IsNetworkReachable() ? AdError::kNoFill : AdError::kNoNetwork);
      }
      return;
    case Pending::BannerClicked:
      if (bannerListener_.clicked) bannerListener_.clicked(unit);
      return;
  }
}

void LocalAdNetwork::SetListener(AdFormat format, AdListener l) { listener(format) = std::move(l); }

// A small generator of its own, so the game's random sequence does not depend on adverts.
bool LocalAdNetwork::DrawFill() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  // The top 24 bits fit a float exactly, so u is at least 0 and below 1: a fill rate of 1 always
  // fills and 0 never does.
  const float u = static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
  return u < config_.fillRate;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& unit) {
  Slot& s = slot(format);
  if (s.state == Slot::Loading) return;  // one request in flight per format, as the SDKs do
  if (s.state == Slot::Ready && s.unit == unit) {
    Pending p{Pending::Loaded};  // already loaded: said again, nothing fetched
    p.format = format;
    p.unit = UnitIndex(unit);
    Queue(0.0f, p);
    return;
  }
  s.state = Slot::Loading;
  s.unit = unit;
  requests_.push_back({format, clock_});
  // The outcome is settled now and told after loadSeconds. Codes for this format go first, then
  // the shared ones, each used once; a scripted 0 succeeds without the checks below. DrawFill
  // comes last, so a load that fails earlier uses up no draw.
  int code = 0;
  std::vector<int>& scripted = formatFailures_[static_cast<int>(format)];
  if (!scripted.empty()) {
    code = scripted.front();
    scripted.erase(scripted.begin());
  } else if (!config_.loadFailures.empty()) {
    code = config_.loadFailures.front();
    config_.loadFailures.erase(config_.loadFailures.begin());
  } else if (!Device::IsNetworkReachable()) {
    code = AdError::kNoNetwork;
  } else if (!keySet_ || !initialized_) {
    code = AdError::kInternal;
  } else if (!DrawFill()) {
    code = AdError::kNoFill;
  }
  Pending p{Pending::LoadDone};
  p.format = format;
  p.code = code;
  p.unit = UnitIndex(unit);
  Queue(config_.loadSeconds, p);
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& unit) const {
  const Slot& s = slot(format);
  return s.state == Slot::Ready && s.unit == unit && !screen_.showing;
}

void LocalAdNetwork::Show(AdFormat format, const std::string& unit) {
  int code = 0;
  if (!config_.displayFailures.empty()) {
    code = config_.displayFailures.front();
    config_.displayFailures.erase(config_.displayFailures.begin());
  } else if (!IsReady(format, unit)) {
    code = AdError::kNotReady;
  }
  if (code != 0) {
    if (slot(format).state == Slot::Ready) slot(format).state = Slot::Empty;  // a failed display spends the advert
    Pending p{Pending::DisplayFailed};
    p.format = format;
    p.code = code;
    p.unit = UnitIndex(unit);
    Queue(0.0f, p);
    return;
  }
  slot(format).state = Slot::Empty;
  shownUnit_ = UnitIndex(unit);
  screen_.showing = true;
  screen_.format = format;
  screen_.elapsed = 0.0f;
  screen_.duration = format == AdFormat::Rewarded ? config_.rewardedSeconds : config_.interstitialSeconds;
  screen_.rewarded = false;
  Pending p{Pending::Displayed};
  p.format = format;
  p.unit = shownUnit_;
  Queue(0.0f, p);
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::Click() {
  if (!screen_.showing) return;
  Pending p{Pending::Clicked};
  p.format = screen_.format;
  p.unit = shownUnit_;
  Queue(0.0f, p);
}

void LocalAdNetwork::Close() {
  if (screen_.showing) Finish();
}

// Closed by the player or at its end: the screen clears now, "hidden" follows in order.
void LocalAdNetwork::Finish() {
  screen_.showing = false;
  Pending p{Pending::Hidden};
  p.format = screen_.format;
  p.unit = shownUnit_;
  Queue(0.0f, p);
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::CreateBanner(const std::string& unit, BannerPosition position, Color background,
                                  BannerListener l) {
  bannerUnit_ = unit;
  bannerListener_ = std::move(l);
  screen_.bannerPosition = position;
  screen_.bannerColor = background;
  // Settled at the request, as in Load. The chain stops at the first false, so a draw is taken
  // only with network, key and start-up in order.
  const bool fills = Device::IsNetworkReachable() && keySet_ && initialized_ && DrawFill();
  Pending p{Pending::BannerLoadDone};
  p.fills = fills;
  p.unit = UnitIndex(unit);
  Queue(config_.loadSeconds, p);
}

void LocalAdNetwork::ShowBanner(const std::string& unit) {
  // A call made before the banner's load is delivered is dropped, not remembered; the caller has
  // to ask again after the loaded callback.
  if (unit != bannerUnit_ || !bannerLoaded_) return;
  screen_.banner = true;
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::HideBanner(const std::string& unit) {
  if (unit != bannerUnit_) return;
  screen_.banner = false;
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::ClickBanner() {
  if (!screen_.banner) return;
  Pending p{Pending::BannerClicked};
  p.unit = UnitIndex(bannerUnit_);
  Queue(0.0f, p);
}

void LocalAdNetwork::Update(float realDt) {
  clock_ += realDt;
  if (screen_.showing) {
    screen_.elapsed += realDt;
    if (screen_.elapsed >= screen_.duration) {
      // The flag keeps the reward single while an advert waits past its end for the player. When
      // it closes by itself, reward and then hidden are queued for the same moment and both go out
      // in this Update.
      if (screen_.format == AdFormat::Rewarded && !screen_.rewarded) {
        screen_.rewarded = true;
        Pending p{Pending::RewardReceived};
        p.format = AdFormat::Rewarded;
        p.unit = shownUnit_;
        Queue(0.0f, p);
      }
      if (config_.closeByItself) Finish();
    }
  }
  // Deliver in queue order what is due now; callbacks may queue more (a
  // reload after a failure), which waits for its own time.
  due_.clear();
  // (A stable split by hand: std::stable_partition takes a buffer from the heap.)
  std::size_t kept = 0;
  // Waiting items slide to the front in their old order; kept never passes the item being read, so
  // nothing unread is overwritten. With dues 1, 5, 2 at clock 3, pending_ keeps 5 and due_ gets 1
  // and 2.
  for (const Pending& p : pending_) {
    if (p.due > clock_) pending_[kept++] = p;
    else due_.push_back(p);
  }
  pending_.resize(kept);
  // What listeners queue goes to pending_, so due_ does not grow under this loop.
  for (const Pending& p : due_) Deliver(p);
  due_.clear();
  if (presenter_ && screen_.showing) presenter_->Present(screen_);
}

}  // namespace platform
