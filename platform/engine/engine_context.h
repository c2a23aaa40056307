#pragma once
// Everything the engine keeps for the whole process, in one place: the clock,
// input, the screen, the seeded generator, sound, the device, the ad network,
// the scene registry, the current world and main camera, the logger, storage,
// content, analytics and the registered pictures.
//
// Each facade (Time, Input, Screen, Random, Audio, Device, Ads, SceneManager,
// World::current, Camera::main, Log, Storage, Resources, Analytics,
// JsonLinesSink, SpriteLibrary) keeps its calls as they are and reads and
// writes its own part of this one object; the part's type is the facade's
// State. Reset() puts every part back as a fresh process has it, in one call:
// test fixtures make it at their start and end, so nothing one test sets
// reaches the next.
//
// Left outside on purpose: the routine frame pool's free lists (memory of
// live routines, not state a test could see), the routines' shared no-op
// frame (never changes) and the UI's scratch list of canvases (emptied on
// every use).
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "platform/ui/screen.h"
#include "platform/ui/sprite_library.h"

namespace platform {

struct EngineContext {
  Time::State time;
  Input::State input;
  Screen::State screen;
  Random::State random;
  Audio::State audio;
  Device::State device;
  Ads::State ads;
  SceneManager::State scenes;
  World::State worlds;
  Camera::State cameras;
  Log::State log;
  Storage::State storage;
  Resources::State resources;
  Analytics::State analytics;
  JsonLinesSink::State analyticsFiles;
  SpriteLibrary::State pictures;

  static EngineContext& current();
  // The analytics' buffered events go to their sinks first, then every part
  // starts again from its defaults (no folder, no backends, no scenes, no
  // world, the seed's default stream).
  static void Reset();
};

}  // namespace platform
