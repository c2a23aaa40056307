#pragma once
// The on-screen line that announces the next in-game interstitial, "AD IN 5s".
// It counts the scene's game time (also while the session is paused); after
// `interNeed` it asks the ad controller for an interstitial and then once a
// second until one is displayed. The ad controller restarts it when the
// interstitial closes.
//
//   after a restart  text up for 3 s with the full interval ("AD IN 90s"), then hidden
//   last 5 s         text up, counting 5, 4, 3, 2, 1
//   at 0             text hidden, StartInterstitial("game"), again every 1 s until adShow
#include <string>

#include "platform/scene/component.h"

namespace platform {
class Text;
}

namespace swarmfall {

class AdText : public platform::Component {
 public:
  static inline AdText* scr = nullptr;  ///< the current countdown
  platform::Text* txt = nullptr;        ///< the text it drives (on a child object it shows and hides)
  std::string t = "AD IN ";             ///< prefix of the text
  float interTimer = 0.0f;              ///< s of game time since the last restart
  float interNeed = 90.0f;              ///< s between in-game interstitials (45 after the first ad)
  float showTime = 3.0f;                ///< s the text stays up after a restart
 private:
  float showTimer = 0.0f;  ///< s the text has been up since the restart
  bool once = false;       ///< the after-restart display has ended
  bool show = false;       ///< the text is shown
  bool adOnce = false;     ///< the interval ran out and an interstitial was asked for
  float adTryTime = 0.0f;  ///< s since the last request
 public:
  bool adShow = false;     ///< an interstitial was displayed (set by the ad controller)

  void ResetValues();
  void Show(bool b);
  bool shown() const { return show; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckIfSmaller(float s);
  void RefreshTimer();
  void CheckShowTime();
  void ShowAd();
  void TryAdAgain();
  int shownSeconds_ = -1;  ///< the number on the text now (it is rewritten only when this changes)
};

}  // namespace swarmfall
