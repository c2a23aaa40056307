#pragma once
// Phone facilities: vibration, network reachability, frame-rate cap, a
// native alert dialog and opening a web address. The desktop backend rumbles a
// gamepad where it can; everything is logged so headless runs show it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  virtual void Vibrate(int milliseconds, float amplitude) {}
  virtual void OpenURL(const std::string& url) {}
  // Shows a dialog; `onChoice` gets the index of the button used, or
  // Device::kAlertDismissed (closed without a button: Escape, the close box)
  // or Device::kAlertUnavailable (no dialog can be shown here).
  virtual void ShowAlert(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, std::function<void(int)> onChoice) {}
};

class Device {
 public:
  static constexpr int kAlertDismissed = -1;
  static constexpr int kAlertUnavailable = -2;

  using AlertPresenter = std::function<void(const std::string& title, const std::string& message,
                                            const std::vector<std::string>& buttons, std::function<void(int)> onChoice)>;

  static void SetBackend(std::shared_ptr<DeviceBackend> b) { state_->backend = std::move(b); }
  // Dialogs drawn by the application itself (AlertDialog) go before the
  // backend's native ones; empty: the backend's.
  static void SetAlertPresenter(AlertPresenter p) { state_->presenter = std::move(p); }
  static void Vibrate(int milliseconds, float amplitude);
  static bool IsNetworkReachable() { return state_->networkReachable; }
  static void SetNetworkReachable(bool r) { state_->networkReachable = r; }
  static void SetTargetFrameRate(int fps) { state_->targetFrameRate = fps; }
  static int targetFrameRate() { return state_->targetFrameRate; }
  // Device pixels drawn per point at most (a phone's display may have 3): where
  // the window backend can choose (a browser canvas), it draws no finer. 0: no cap.
  static void SetPixelRatioCap(float cap) { state_->pixelRatioCap = cap; }
  static float pixelRatioCap() { return state_->pixelRatioCap; }
  static void SetVSync(int count) { state_->vSyncCount = count; }
  static int vSyncCount() { return state_->vSyncCount; }
  static void OpenURL(const std::string& url);
  static void ShowAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                        std::function<void(int)> onChoice);
  static long vibrations() { return state_->vibrations; }

  // The device's part of the engine context (platform/engine/engine_context.h).
  struct State {
    std::shared_ptr<DeviceBackend> backend;
    AlertPresenter presenter;
    bool networkReachable = true;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    float pixelRatioCap = 0.0f;
    long vibrations = 0;
  };

 private:
  static State* const state_;
};

}  // namespace platform
