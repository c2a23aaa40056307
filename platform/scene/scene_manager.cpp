/*
 * Holds scene changes back until the frame loop calls ApplyPending, which takes a finished
 * background load first and a plain request otherwise. Both end in LoadNow, which unloads the
 * world's scene before running the registered builder. All state is static, so SetWorld must come
 * before the first load.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace platform {

void SceneManager::Register(int index, Builder build) {
  if (index < 0) return;
  if (builders_.size() <= static_cast<std::size_t>(index)) builders_.resize(static_cast<std::size_t>(index) + 1);
  builders_[static_cast<std::size_t>(index)] = std::move(build);
}

void SceneManager::LoadScene(int index) { pending_ = index; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  async_ = std::make_shared<AsyncOperation>();
  async_->sceneIndex = index;
  async_->allowSceneActivation = false;
  return async_;
}

void SceneManager::LoadNow(int index) {
  if (!world_ || index < 0 || static_cast<std::size_t>(index) >= builders_.size() ||
      !builders_[static_cast<std::size_t>(index)]) {
    Log::Error("scene " + std::to_string(index) + " is not registered");
    return;
  }
  world_->UnloadScene();
  active_ = index;
  ++loads_;
  builders_[static_cast<std::size_t>(index)](*world_);
}

bool SceneManager::ApplyPending() {
  // Progress goes 0, 0.3, 0.6, 0.9, so the third call can already swap the scene if activation is
  // allowed.
  if (async_ && !async_->isDone) {
    // A background load "reads" in a handful of frames.
    if (async_->progress < 0.9f) async_->progress = std::min(0.9f, async_->progress + 0.3f);
    if (async_->progress >= 0.9f && async_->allowSceneActivation) {
      async_->progress = 1.0f;
      async_->isDone = true;
      int index = async_->sceneIndex;
      // Both requests are cleared before the builder runs, so a load it asks for is kept for the
      // next call.
      async_.reset();
      pending_ = -1;
      LoadNow(index);
      return true;
    }
  }
  if (pending_ < 0) return false;
  int index = pending_;
  pending_ = -1;
  LoadNow(index);
  return true;
}

void SceneManager::Reset() {
  builders_.clear();
  active_ = pending_ = -1;
  loads_ = 0;
  async_.reset();
  world_ = nullptr;
}

}  // namespace platform
