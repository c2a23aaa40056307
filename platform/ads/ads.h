#pragma once
// The application's ad network: one per process, set by the application.
// With none set, nothing loads and nothing shows (and nothing is called back).
#include <memory>

#include "platform/ads/ad_network.h"

namespace platform {

class Ads {
 public:
  static void SetNetwork(std::shared_ptr<AdNetwork> n) { network_ = std::move(n); }
  static AdNetwork* network() { return network_.get(); }
  static void Update(float realDt) {
    if (network_) network_->Update(realDt);
  }
  static bool fullScreenShowing() { return network_ && network_->fullScreenShowing(); }

 private:
  static inline std::shared_ptr<AdNetwork> network_;
};

}  // namespace platform
