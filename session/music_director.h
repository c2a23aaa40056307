#pragma once
// Chooses the music and how loud it plays: the menu's calm loop before a run
// and after it ends, the play loop during a run. The music dips under a
// level-up or the chest, stops where it is while the game is paused (and
// while a full-screen advert plays, which has its own sound), and comes back
// where it stopped. What is heard never feeds back into the game.
#include "platform/scene/component.h"

namespace platform {
struct AudioClip;
}

namespace swarmfall {

class PauseMenu;

class MusicDirector : public platform::Component {
 public:
  static constexpr float kVolume = 0.5f;        ///< the loops' level in play, 0..1
  static constexpr float kUnderPanel = 0.45f;   ///< share of it under a level-up or the chest
  static constexpr float kAfterTheEnd = 0.6f;   ///< share of it on the end panels

  const platform::AudioClip* menuLoop = nullptr;
  const platform::AudioClip* playLoop = nullptr;
  const PauseMenu* pauseMenu = nullptr;

  // What should sound now: the tune and its volume.
  void Choose(const platform::AudioClip*& clip, float& volume) const;

  void Update() override;
  void OnDestroy() override;
};

}  // namespace swarmfall
