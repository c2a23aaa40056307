#pragma once
// The application: one World with the engine systems, the two scenes, and
// the frame. Both the window and the headless runner drive it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/world.h"

namespace platform {
class LocalAdNetwork;
class UISystem;
}

namespace swarmfall {

class GameApp {
 public:
  struct Options {
    std::uint64_t seed = 1;
    std::string contentDir;  ///< content/ of the checkout
    std::string dataDir;     ///< where the save file and logs go; empty: the user's data directory
    int startLevel = -1;     ///< save level to start at (0 = the first level); -1: as saved
    // A shown advert closes by itself at its end (headless and piloted runs);
    // else the player closes it with its close control.
    bool advertsCloseByThemselves = true;
    std::string daily;       ///< a daily run's date (YYYY-MM-DD) to play; empty: the save's own game
  };

  explicit GameApp(const Options& options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Registers the scenes and opens scene 0, as the application always starts.
  void Boot();
  // One frame of `dt` seconds. Feed Input before calling it.
  void Frame(float dt);
  // Runs after the UI took this frame's pointer and before the world steps
  // (the window drops the joystick for a press that landed on a control).
  void SetAfterUi(std::function<void()> f) { afterUi_ = std::move(f); }
  // Quitting: the running session writes its run.
  void Quit();
  void SendToBackground(bool background);
  // The last change SendToBackground made (1 went, 0 came back), once; -1: none since.
  int TakeBackgroundChange() {
    const int c = backgroundChange_;
    backgroundChange_ = -1;
    return c;
  }

  platform::World& world() { return world_; }
  platform::LocalAdNetwork& adNetwork() { return *adNetwork_; }
  long frames() const { return frames_; }

 private:
  platform::World world_;
  platform::UISystem* ui_ = nullptr;
  std::shared_ptr<platform::LocalAdNetwork> adNetwork_;
  long frames_ = 0;
  std::function<void()> afterUi_;
  int startLevel_ = -1;
  std::string daily_;
  bool contentFieldsChecked_ = false;
  int backgroundChange_ = -1;
};

// Scene builders (app/boot_scene_builder.cpp, app/game_scene_builder.cpp).
void BuildBootScene(platform::World& world);
void BuildGameScene(platform::World& world);

}  // namespace swarmfall
