#pragma once
// How the local ad network looks on screen: an interstitial or rewarded
// advert is a full-screen card ("ADVERT", what kind, a countdown dial, a
// status line, LEARN MORE and a close control); the banner is a strip at the
// bottom centre. It lives on its own canvas above everything, survives scene
// changes, and blocks touches to the game below while an advert is up.
//
//   advert        | countdown text       | close control
//   interstitial  | "CLOSES IN 4s"       | once the countdown is over
//   rewarded      | "REWARD IN 12s"      | always (closing early forfeits the reward)
//                 | then "REWARD EARNED" |
#include "platform/ads/local_ad_network.h"
#include "platform/scene/component.h"

namespace platform {

class GameObject;
class Image;
class Text;
class World;

class AdOverlay : public Component, public AdPresenter {
 public:
  // Builds the overlay in `world` and hands it to `network` as its presenter.
  static AdOverlay* Build(World& world, LocalAdNetwork& network);

  void Present(const LocalAdNetwork::Screen& screen) override;
  void OnDestroy() override;

  GameObject* card = nullptr;    ///< the full-screen advert
  GameObject* banner = nullptr;  ///< the banner strip
  GameObject* close = nullptr;   ///< the close control
  Text* kind = nullptr;
  Text* seconds = nullptr;
  Text* status = nullptr;
  Image* dial = nullptr;
  Image* bannerImage = nullptr;

 private:
  LocalAdNetwork* network_ = nullptr;
  int shownSeconds_ = -1;   ///< the countdown number on screen (texts change only when it does)
  int shownPhase_ = -1;     ///< 0 counting, 1 over
};

}  // namespace platform
