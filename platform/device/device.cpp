/*
 * Forwards device requests to the backend when one is set, logging web addresses and alerts first.
 */
#include "platform/device/device.h"

#include "platform/log/log.h"

namespace platform {

void Device::Vibrate(int milliseconds, float amplitude) {
  ++state_->vibrations;
  if (state_->backend) state_->backend->Vibrate(milliseconds, amplitude);
}

void Device::OpenURL(const std::string& url) {
  Log::Info("device: open " + url);
  if (state_->backend) state_->backend->OpenURL(url);
}

// With neither presenter nor backend, onChoice runs before this returns, so a caller must be ready
// for its answer during the call.
void Device::ShowAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       std::function<void(int)> onChoice) {
  Log::Info("device: alert \"" + title + "\"");
  if (state_->presenter) {
    state_->presenter(title, message, buttons, std::move(onChoice));
  } else if (state_->backend) {
    state_->backend->ShowAlert(title, message, buttons, std::move(onChoice));
  } else if (onChoice) {
    onChoice(0);  // headless: the first button is the one taken
  }
}

}  // namespace platform
