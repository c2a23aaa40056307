#pragma once
// Scenes by build index. The application registers one builder per index;
// loading a scene frees every object not marked to survive and runs the
// builder. A load asked for during a frame happens after that frame, so no
// object disappears under a running callback.
//
// Background loads: LoadSceneAsync returns an operation whose progress climbs
// to 0.9 over a few frames and stops there while activation is held back;
// once allowed, the scene is swapped after the current frame.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/world.h"

namespace platform {

struct AsyncOperation {
  float progress = 0.0f;             ///< 0..1; holds at 0.9 until activation is allowed
  bool allowSceneActivation = true;
  bool isDone = false;
  int sceneIndex = -1;
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  static void Register(int index, Builder build);
  static void SetWorld(World* w) { state_->world = w; }
  static int activeSceneIndex() { return state_->active; }
  static int loadCount() { return state_->loads; }

  static void LoadScene(int index);  ///< after the current frame
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
  // Frame loop: performs a due scene change. Returns true when one happened.
  static bool ApplyPending();
  // Unloads the current scene and builds `index` right now (start-up, tests).
  static void LoadNow(int index);
  static void Reset();

  // The scene registry's part of the engine context (platform/engine/engine_context.h).
  struct State {
    World* world = nullptr;
    std::vector<Builder> builders;
    int active = -1;
    int pending = -1;
    int loads = 0;
    std::shared_ptr<AsyncOperation> async;
  };

 private:
  static State* const state_;
};

}  // namespace platform
