/*
 * Checks that EngineContext::Reset puts the engine's shared state back to its starting values and
 * hands over buffered analytics on the way. TouchEverything changes the state through the static
 * facades; ExpectFresh reads it back, partly through the same facades and partly from the
 * context's own fields. The last two tests form a pair: one leaves the state changed, the other
 * relies on the fixture's reset in between. A part added to the context needs a line in both
 * helpers, or its reset goes unchecked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixture/fresh_engine_test.h"
#include "platform/ads/local_ad_network.h"
#include "platform/analytics/event_sink.h"
#include "platform/engine/engine_context.h"
#include "platform/scene/game_object.h"

using namespace platform;

namespace {

// Plays nothing; it is there so that the context holds a backend which the reset must let go.
struct Silent : AudioBackend {
  void Play(const AudioClip&, float, float) override {}
};

// Sets something in every part of the engine context, through the facades
// the game uses.
void TouchEverything(World& world) {
  Time::SetTimeScale(0.5f);
  // Begins a frame so that the frame count and the unscaled time leave zero.
  Time::BeginFrame(0.05f);
  Input::SetKey(Key::W, true);
  Input::SetPointer(true, {10, 20});
  Input::AddText("hi");
  Input::SetTextInputWanted(true);
  Screen::SetSize(300, 400);
  Screen::SetSafeArea({0, 10, 300, 380});
  Random::InitState(99);
  Random::value();
  Audio::SetBackend(std::make_shared<Silent>());
  Audio::SetMuted(true);
  Audio::Play(AudioClip{}, 1.0f, 1.0f);
  Device::SetTargetFrameRate(30);
  Device::SetNetworkReachable(false);
  Device::Vibrate(10, 1.0f);
  Ads::SetNetwork(std::make_shared<LocalAdNetwork>(LocalAdNetwork::Config{}));
  // The world and a builder for scene 0 are in place before LoadNow asks for that scene.
  SceneManager::SetWorld(&world);
  SceneManager::Register(0, [](World& w) { w.CreateObject("built"); });
  SceneManager::LoadNow(0);
  world.CreateObject("camera")->AddComponent<Camera>();
  // An Error line still passes the raised minimum, so the count of lines written moves too.
  Log::SetMinimum(LogLevel::Error);
  Log::SetSink([](LogLevel, std::string_view) {});
  Log::Error("counted");
  Storage::SetApplicationName("elsewhere");
  Storage::SetDiskBudget(5);
  Resources::SetRoot("/nowhere");
  SpriteLibrary::Register("test.dot", SpriteDef{});
  Analytics::SetSinks(std::make_shared<MemorySink>(), nullptr, nullptr);
  Analytics::gameAnalytics();
}

// Each part as a fresh process has it.
void ExpectFresh() {
  const EngineContext& c = EngineContext::current();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::unscaledTime(), 0.0f);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_TRUE(Input::inputString().empty());
  EXPECT_FALSE(Input::textInputWanted());
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Screen::safeArea().height, 1280.0f);
  EXPECT_EQ(Random::seed(), 1u);
  EXPECT_EQ(Random::draws(), 0u);
  // Compared with a default State instead of a written number, so the check follows the default if
  // that changes.
  EXPECT_EQ(c.random.stream, Random::State{}.stream);
  EXPECT_EQ(c.audio.backend, nullptr);
  EXPECT_FALSE(Audio::muted());
  EXPECT_EQ(Audio::playCount(), 0);
  EXPECT_EQ(Device::targetFrameRate(), -1);
  EXPECT_TRUE(Device::IsNetworkReachable());
  EXPECT_EQ(Device::vibrations(), 0);
  EXPECT_EQ(Ads::network(), nullptr);
  // Scene 0 is a valid index, so -1 stands for no active scene.
  EXPECT_EQ(SceneManager::activeSceneIndex(), -1);
  EXPECT_EQ(SceneManager::loadCount(), 0);
  EXPECT_TRUE(c.scenes.builders.empty());
  EXPECT_EQ(c.scenes.world, nullptr);
  EXPECT_EQ(World::current(), nullptr);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(c.log.minimum, LogLevel::Info);
  EXPECT_FALSE(c.log.sink);
  EXPECT_EQ(Log::linesWritten(), 0);
  EXPECT_EQ(Storage::applicationName(), "swarmfall");
  EXPECT_TRUE(c.storage.dir.empty());
  EXPECT_EQ(c.storage.diskBudget, -1);
  EXPECT_EQ(Resources::root(), "content");
  EXPECT_TRUE(c.resources.cache.empty());
  EXPECT_EQ(SpriteLibrary::Find("test.dot"), nullptr);
  EXPECT_EQ(c.analytics.gameSink, nullptr);
  EXPECT_EQ(c.analytics.game, nullptr);
  EXPECT_EQ(Analytics::droppedLines(), 0);
}

TEST(EngineContextTest, OneResetPutsEveryPartBackAsAFreshProcessHasIt) {
  // Earlier tests in the same process may have left state behind, so this one starts from a reset.
  EngineContext::Reset();
  {
    // The inner block destroys the world before the reset; World::current and Camera::main must
    // both be null afterwards.
    World world;
    TouchEverything(world);
    // These show that the changes took hold. Without them ExpectFresh could pass on an engine that
    // was never touched.
    ASSERT_EQ(Screen::width(), 300);
    ASSERT_NE(Camera::main(), nullptr);
    ASSERT_EQ(SceneManager::activeSceneIndex(), 0);
    world.UnloadScene();
  }
  EngineContext::Reset();
  ExpectFresh();
}

TEST(EngineContextTest, ResetSendsTheBufferedAnalyticsFirst) {
  EngineContext::Reset();
  // The test holds its own share of the sink, so the events can still be read after the context
  // has been reset.
  auto mobile = std::make_shared<MemorySink>();
  Analytics::SetSinks(nullptr, mobile, nullptr);
  Analytics::mobileAnalytics().LogEvent("level_start", {});
  EXPECT_TRUE(mobile->events.empty());  // buffered until sent
  EngineContext::Reset();
  ASSERT_EQ(mobile->events.size(), 1u);
  EXPECT_EQ(mobile->events[0].name, "level_start");
}

// Two tests in this order: the first leaves the engine changed everywhere,
// the second must not see any of it. Run as one process (the one-process
// label), this is what stops one test's state from reaching the next.
class EngineCarryOverTest : public fixture::FreshEngineTest {
 protected:
  World world;  // made after the fixture's reset, gone before its last one
};

TEST_F(EngineCarryOverTest, AFirstTestChangesEverything) {
  TouchEverything(world);
  EXPECT_EQ(World::current(), &world);
  world.UnloadScene();
}

// GoogleTest runs the tests of a suite in the order written unless told to shuffle. Run alone,
// this one can pass without showing that anything was undone.
TEST_F(EngineCarryOverTest, TheNextTestStartsFresh) {
  EXPECT_EQ(World::current(), &world);  // its own world, made after the reset
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(SceneManager::activeSceneIndex(), -1);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Random::draws(), 0u);
  EXPECT_FALSE(Audio::muted());
  EXPECT_EQ(Log::linesWritten(), 0);
  EXPECT_EQ(SpriteLibrary::Find("test.dot"), nullptr);
  EXPECT_EQ(Ads::network(), nullptr);
}

}  // namespace
