#pragma once
// Phone facilities on a desktop: vibration rumbles the open gamepads, web
// addresses open in the browser, alerts are native message boxes.
#include "platform/device/device.h"

namespace platform {

class SdlDevice : public DeviceBackend {
 public:
  void Vibrate(int milliseconds, float amplitude) override;
  void OpenURL(const std::string& url) override;
  // Blocks until a button is chosen (closing the box counts as the last button).
  void ShowAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                 std::function<void(int)> onChoice) override;
};

}  // namespace platform
