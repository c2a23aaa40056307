/*
 * Keeps scene builders by index and swaps scenes on request. LoadScene and LoadSceneAsync only
 * record a request; ApplyPending carries it out through LoadNow, which unloads the old scene
 * before building the new one.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace platform {

void SceneManager::Register(int index, Builder build) {
  if (index < 0) return;
  if (state_->builders.size() <= static_cast<std::size_t>(index)) state_->builders.resize(static_cast<std::size_t>(index) + 1);
  state_->builders[static_cast<std::size_t>(index)] = std::move(build);
}

void SceneManager::LoadScene(int index) { state_->pending = index; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  state_->async = std::make_shared<AsyncOperation>();
  state_->async->sceneIndex = index;
  state_->async->allowSceneActivation = false;
  return state_->async;
}

void SceneManager::LoadNow(int index) {
  // Checked before unloading, so a bad index leaves the current scene standing.
  if (!state_->world || index < 0 || static_cast<std::size_t>(index) >= state_->builders.size() ||
      !state_->builders[static_cast<std::size_t>(index)]) {
    Log::Error("scene " + std::to_string(index) + " is not registered");
    return;
  }
  state_->world->UnloadScene();
  state_->active = index;
  ++state_->loads;
  state_->builders[static_cast<std::size_t>(index)](*state_->world);
}

bool SceneManager::ApplyPending() {
  if (state_->async && !state_->async->isDone) {
    // A background load "reads" in a handful of frames.
    if (state_->async->progress < 0.9f) state_->async->progress = std::min(0.9f, state_->async->progress + 0.3f);
    // From progress 0, three calls give 0.3, 0.6 and 0.9; it then waits there until the caller
    // sets allowSceneActivation.
    if (state_->async->progress >= 0.9f && state_->async->allowSceneActivation) {
      state_->async->progress = 1.0f;
      state_->async->isDone = true;
      int index = state_->async->sceneIndex;
      state_->async.reset();
      // An activated background load also drops any waiting LoadScene request.
      state_->pending = -1;
      LoadNow(index);
      return true;
    }
  }
  if (state_->pending < 0) return false;
  int index = state_->pending;
  // Cleared before the build, so a LoadScene made by the builder survives for the next call.
  state_->pending = -1;
  LoadNow(index);
  return true;
}

void SceneManager::Reset() { *state_ = State{}; }

}  // namespace platform
