#pragma once
// What the game needs of an ad mediation SDK: the key, start-up with a
// callback, and for interstitial and rewarded adverts load / ready / show by
// ad unit with their callbacks; a banner created at a screen position with a
// background colour, shown and hidden. A phone build puts the real SDK behind
// this; LocalAdNetwork serves the desktop and the tests.
//
// Every callback runs on the main thread, between frames (inside Update).
#include <functional>
#include <string>

#include "platform/math/color.h"

namespace platform {

enum class AdFormat { Interstitial = 0, Rewarded = 1 };
enum class BannerPosition { BottomCenter = 0, TopCenter = 1 };

// Error codes the callbacks report.
namespace AdError {
constexpr int kNoFill = 204;            ///< the network had no advert to give
constexpr int kNoNetwork = -1009;       ///< the device is offline
constexpr int kInternal = -1;           ///< the network failed
constexpr int kNotReady = -23;          ///< show asked for with nothing loaded
constexpr int kDisplayFailed = -4205;   ///< the advert could not be put on screen
}  // namespace AdError

// Callbacks of one full-screen format; any may be left empty.
struct AdListener {
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, int errorCode)> loadFailed;
  std::function<void(const std::string& unit, int errorCode)> displayFailed;
  std::function<void(const std::string& unit)> displayed;
  std::function<void(const std::string& unit)> clicked;
  std::function<void(const std::string& unit)> hidden;          ///< closed
  std::function<void(const std::string& unit)> rewardReceived;  ///< rewarded adverts only
};

struct BannerListener {
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, int errorCode)> loadFailed;
  std::function<void(const std::string& unit)> clicked;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual void SetListener(AdFormat format, AdListener listener) = 0;
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  virtual void Show(AdFormat format, const std::string& unit) = 0;
  // Creating a banner starts loading it; it shows once ShowBanner is called.
  virtual void CreateBanner(const std::string& unit, BannerPosition position, Color background,
                            BannerListener listener) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  // Between frames, `realDt` seconds after the last call: delivers what is due.
  virtual void Update(float realDt) = 0;
  // An interstitial or rewarded advert covers the screen. The application's
  // frames stand meanwhile, as a phone's game stands behind the advert.
  virtual bool fullScreenShowing() const = 0;
};

}  // namespace platform
