/*
 * Plays the part of an ad SDK on a clock of its own, advanced by Update. Requests change the slot
 * or screen state at once, but their callbacks go through Queue and run inside Update, never
 * inside the call that caused them. Each format has one slot that goes from empty to loading to
 * ready, and showing empties it again. The presenter is optional: timing and callbacks run the
 * same without one.
 */
#include "platform/ads/local_ad_network.h"

#include <algorithm>

#include "platform/device/device.h"

namespace platform {

// The seed is read from config_, as the parameter has been moved from, so config_ must be declared
// before rng_. The + 1 gives seed 0 a nonzero state; DrawFill's shifts and xors could never leave
// zero.
LocalAdNetwork::LocalAdNetwork(Config config) : config_(std::move(config)), rng_(config_.seed * 2654435761u + 1) {}

void LocalAdNetwork::Queue(float delay, std::function<void()> fn) {
  pending_.push_back({clock_ + std::max(0.0f, delay), std::move(fn)});
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
  // The flag is set before the callback, so a Load made from inside it already counts as
  // initialized.
  Queue(config_.initSeconds, [this, cb = std::move(onInitialized)] {
    initialized_ = true;
    if (cb) cb();
  });
}

void LocalAdNetwork::SetListener(AdFormat format, AdListener l) { listener(format) = std::move(l); }

// A small generator of its own, so the game's random sequence does not depend on adverts.
bool LocalAdNetwork::DrawFill() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  // The top 24 bits over 2^24 give a value from 0 up to but not including 1, so a fillRate of 1
  // always fills and 0 never does.
  const float u = static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
  return u < config_.fillRate;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& unit) {
  Slot& s = slot(format);
  // Such a repeated request is dropped without a callback, even for another unit.
  if (s.state == Slot::Loading) return;  // one request in flight per format, as the SDKs do
  if (s.state == Slot::Ready && s.unit == unit) {
    Queue(0.0f, [this, format, unit] {  // already loaded: said again, nothing fetched
      if (listener(format).loaded) listener(format).loaded(unit);
    });
    return;
  }
  // Reached with a ready slot when the unit differs: the advert already loaded is given up.
  s.state = Slot::Loading;
  s.unit = unit;
  requests_.push_back({format, clock_});
  // The outcome is fixed now and told after loadSeconds. Scripted codes go first, one per request:
  // with loadFailures [204, 204] two loads fail and the third depends on the network, the key and
  // the draw. A scripted 0 forces a success.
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
  // The state changes before the callback, so a listener can call Load again after a failure or
  // Show after a success.
  Queue(config_.loadSeconds, [this, format, unit, code] {
    Slot& s = slot(format);
    if (code == 0) {
      s.state = Slot::Ready;
      if (listener(format).loaded) listener(format).loaded(unit);
    } else {
      s.state = Slot::Empty;
      if (listener(format).loadFailed) listener(format).loadFailed(unit, code);
    }
  });
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& unit) const {
  const Slot& s = slot(format);
  // Nothing is ready while an advert is up, even in the other format's slot.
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
    Queue(0.0f, [this, format, unit, code] {
      if (listener(format).displayFailed) listener(format).displayFailed(unit, code);
    });
    return;
  }
  // Emptied at once, so the next advert can be loaded while this one is still showing.
  slot(format).state = Slot::Empty;
  shownUnit_ = unit;
  screen_.showing = true;
  screen_.format = format;
  screen_.elapsed = 0.0f;
  screen_.duration = format == AdFormat::Rewarded ? config_.rewardedSeconds : config_.interstitialSeconds;
  screen_.rewarded = false;
  Queue(0.0f, [this, format, unit] {
    if (listener(format).displayed) listener(format).displayed(unit);
  });
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::Click() {
  if (!screen_.showing) return;
  const AdFormat format = screen_.format;
  Queue(0.0f, [this, format, unit = shownUnit_] {
    if (listener(format).clicked) listener(format).clicked(unit);
  });
}

// Closing a rewarded advert early forfeits the reward, which only Update queues, once the full
// duration has passed.
void LocalAdNetwork::Close() {
  if (screen_.showing) Finish();
}

// Closed by the player or at its end: the screen clears now, "hidden" follows in order.
void LocalAdNetwork::Finish() {
  const AdFormat format = screen_.format;
  screen_.showing = false;
  Queue(0.0f, [this, format, unit = shownUnit_] {
    if (listener(format).hidden) listener(format).hidden(unit);
  });
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::CreateBanner(const std::string& unit, BannerPosition position, Color background,
                                  BannerListener l) {
  bannerUnit_ = unit;
  bannerListener_ = std::move(l);
  screen_.bannerPosition = position;
  screen_.bannerColor = background;
  const bool fills = Device::IsNetworkReachable() && keySet_ && initialized_ && DrawFill();
  Queue(config_.loadSeconds, [this, unit, fills] {
    bannerLoaded_ = fills;
    if (fills) {
      if (bannerListener_.loaded) bannerListener_.loaded(unit);
    } else if (bannerListener_.loadFailed) {
      bannerListener_.loadFailed(unit, Device::IsNetworkReachable() ? AdError::kNoFill : AdError::kNoNetwork);
    }
  });
}

void LocalAdNetwork::ShowBanner(const std::string& unit) {
  // A call before the banner has loaded is ignored and not remembered; the loaded callback is the
  // earliest moment that works.
  if (unit != bannerUnit_ || !bannerLoaded_) return;
  screen_.banner = true;
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::HideBanner(const std::string& unit) {
  if (unit != bannerUnit_) return;
  // The banner stays loaded, so ShowBanner can bring it back without a new CreateBanner.
  screen_.banner = false;
  if (presenter_) presenter_->Present(screen_);
}

void LocalAdNetwork::ClickBanner() {
  if (!screen_.banner) return;
  Queue(0.0f, [this, unit = bannerUnit_] {
    if (bannerListener_.clicked) bannerListener_.clicked(unit);
  });
}

void LocalAdNetwork::Update(float realDt) {
  // The clock moves first, so what this call queues with no delay is already due below.
  clock_ += realDt;
  if (screen_.showing) {
    screen_.elapsed += realDt;
    if (screen_.elapsed >= screen_.duration) {
      // The elapsed time stays past the end until the advert is closed; the flag keeps the reward
      // to one. It is queued before Finish, so rewardReceived comes before hidden.
      if (screen_.format == AdFormat::Rewarded && !screen_.rewarded) {
        screen_.rewarded = true;
        Queue(0.0f, [this, unit = shownUnit_] {
          if (listener(AdFormat::Rewarded).rewardReceived) listener(AdFormat::Rewarded).rewardReceived(unit);
        });
      }
      if (config_.closeByItself) Finish();
    }
  }
  // Deliver in queue order what is due now; callbacks may queue more (a
  // reload after a failure), which waits for its own time.
  due_.clear();
  // Waiting entries move to the front and both groups keep their order. Entries due at 1.5 and 1.4
  // that fall in one long frame run as queued, not by due time.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due > clock_; });
  std::move(split, pending_.end(), std::back_inserter(due_));
  pending_.erase(split, pending_.end());
  // Run from due_, because a callback that queues more would grow pending_ while it was being
  // walked.
  for (Pending& p : due_) p.fn();
  due_.clear();
  // After the callbacks, so a Show or Close made in one of them is already in the picture.
  if (presenter_ && screen_.showing) presenter_->Present(screen_);
}

}  // namespace platform
