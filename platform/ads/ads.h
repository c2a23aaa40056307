#pragma once
// The application's ad network: one per process, set by the application.
// With none set, nothing loads and nothing shows (and nothing is called back).
#include <memory>

#include "platform/ads/ad_network.h"

namespace platform {

class Ads {
 public:
  static void SetNetwork(std::shared_ptr<AdNetwork> n) { state_->network = std::move(n); }
  static AdNetwork* network() { return state_->network.get(); }
  static void Update(float realDt) {
    if (state_->network) state_->network->Update(realDt);
  }
  static bool fullScreenShowing() { return state_->network && state_->network->fullScreenShowing(); }

  // The ad network's part of the engine context (platform/engine/engine_context.h).
  struct State {
    std::shared_ptr<AdNetwork> network;
  };

 private:
  static State* const state_;
};

}  // namespace platform
