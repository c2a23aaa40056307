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

  static void SetBackend(std::shared_ptr<DeviceBackend> b) { backend_ = std::move(b); }
  // Dialogs drawn by the application itself (AlertDialog) go before the
  // backend's native ones; empty: the backend's.
  static void SetAlertPresenter(AlertPresenter p) { presenter_ = std::move(p); }
  static void Vibrate(int milliseconds, float amplitude);
  static bool IsNetworkReachable() { return networkReachable_; }
  static void SetNetworkReachable(bool r) { networkReachable_ = r; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static int targetFrameRate() { return targetFrameRate_; }
  // Device pixels drawn per point at most (a phone's display may have 3): where
  // the window backend can choose (a browser canvas), it draws no finer. 0: no cap.
  static void SetPixelRatioCap(float cap) { pixelRatioCap_ = cap; }
  static float pixelRatioCap() { return pixelRatioCap_; }
  static void SetVSync(int count) { vSyncCount_ = count; }
  static int vSyncCount() { return vSyncCount_; }
  static void OpenURL(const std::string& url);
  static void ShowAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                        std::function<void(int)> onChoice);
  static long vibrations() { return vibrations_; }

 private:
  static inline std::shared_ptr<DeviceBackend> backend_;
  static inline AlertPresenter presenter_;
  static inline bool networkReachable_ = true;
  static inline int targetFrameRate_ = -1;
  static inline int vSyncCount_ = 1;
  static inline float pixelRatioCap_ = 0.0f;
  static inline long vibrations_ = 0;
};

}  // namespace platform
