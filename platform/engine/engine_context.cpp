#include "platform/engine/engine_context.h"

namespace platform {

namespace {
EngineContext g_context;
}  // namespace

// Each facade's view of its part. The addresses are constants, fixed before
// any code runs, so a facade may be used from the first line of main.
Time::State* const Time::state_ = &g_context.time;
Input::State* const Input::state_ = &g_context.input;
Screen::State* const Screen::state_ = &g_context.screen;
Random::State* const Random::state_ = &g_context.random;
Audio::State* const Audio::state_ = &g_context.audio;
Device::State* const Device::state_ = &g_context.device;
Ads::State* const Ads::state_ = &g_context.ads;
SceneManager::State* const SceneManager::state_ = &g_context.scenes;
World::State* const World::state_ = &g_context.worlds;
Camera::State* const Camera::state_ = &g_context.cameras;
Log::State* const Log::state_ = &g_context.log;
Storage::State* const Storage::state_ = &g_context.storage;
Resources::State* const Resources::state_ = &g_context.resources;
Analytics::State* const Analytics::state_ = &g_context.analytics;
JsonLinesSink::State* const JsonLinesSink::state_ = &g_context.analyticsFiles;
SpriteLibrary::State* const SpriteLibrary::state_ = &g_context.pictures;

EngineContext& EngineContext::current() { return g_context; }

void EngineContext::Reset() {
  Analytics::Reset();
  g_context = EngineContext{};
}

}  // namespace platform
