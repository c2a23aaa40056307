#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/allocation_counter.h"
#include "platform/analytics/app_event_log.h"
#include "platform/analytics/game_analytics.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/mobile_analytics.h"
#include "platform/routine/routine.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "session/save_file.h"

using namespace platform;

namespace {

struct Pulser : Component {
  int beats = 0;
  Routine Beat() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      co_await Seconds{0.05f};
      ++beats;
    }
  }
  void Update() override {
    // A routine lasts roughly 12 frames (three rounds of one frame plus 0.05 s), longer than the 7
    // between starts, so runs overlap.
    if (Time::frameCount() % 7 == 0) StartRoutine(Beat());
    if (Time::frameCount() % 11 == 0) Invoke("Ping", 0.1f, [this] { ++beats; });
  }
};

// A routine whose frame is large, started only once the game is under way.
struct LateStarter : Component {
  int ticks = 0;
  Routine Long() {
    float samples[300] = {};
    for (int i = 0; i < 3; ++i) {
      samples[static_cast<std::size_t>(i * 97) % 300] += 1.0f;
      co_await NextFrame{};
    }
    ticks += static_cast<int>(samples[0] + samples[97] + samples[194]);
  }
};

TEST(AllocationTest, SteadyFramesWithRoutinesAndDelayedCallsDoNotAllocate) {
  Time::Reset();
  World world;
  for (int i = 0; i < 50; ++i) world.CreateObject("p")->AddComponent<Pulser>();
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);  // warm-up: pools and lists reach their size
  std::uint64_t before = swarmfall::AllocationCounter::count();
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(swarmfall::AllocationCounter::count() - before, 0u);
  EXPECT_GT(world.runningRoutines(), 0u);

  // A routine of a shape never run before (a boss's arrival) takes its frame
  // from the pool's stock.
  auto* late = world.CreateObject("late")->AddComponent<LateStarter>();
  world.Step(1.0f / 60);
  before = swarmfall::AllocationCounter::count();
  late->StartRoutine(late->Long());
  for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(swarmfall::AllocationCounter::count() - before, 0u);
  EXPECT_EQ(late->ticks, 3);

  // More routines of one shape at once than ever before (a weapon thrown
  // faster) take blocks cut from the stock, not from the heap.
  world.Step(1.0f / 60);
  before = swarmfall::AllocationCounter::count();
  for (int i = 0; i < 8; ++i) late->StartRoutine(late->Long());
  for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(swarmfall::AllocationCounter::count() - before, 0u);
  EXPECT_EQ(late->ticks, 3 * 9);
}

// Events of a usual size go to the three services' files without the heap:
// the tables hold their texts, the services reuse their events and the
// sinks their line (once the files are open).
TEST(AllocationTest, AnalyticsEventsReachTheirFilesWithoutAllocating) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("swarmfall_alloc_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  GameAnalytics game(std::make_shared<JsonLinesSink>((dir / "game.jsonl").string()));
  MobileAnalytics mobile(std::make_shared<JsonLinesSink>((dir / "mobile.jsonl").string()));
  AppEventLog app(std::make_shared<JsonLinesSink>((dir / "app.jsonl").string()));
  const std::string placement = "ad_on_continue_after_the_boss";  // past a string's own room
  auto send = [&](int n) {
    ParamTable infos;
    infos.Add("level_number", n).Add("placement", placement).Add("share", 0.25f * static_cast<float>(n));
    game.AddDesignEvent("video_ads_available", infos);
    game.AddProgressionEvent(ProgressionStatus::Complete, "levelComplete_0007");
    mobile.LogEvent("video_ads_available", infos);
    mobile.LogEvent("upgrade", infos);
    mobile.SendBuffer();
    app.LogAppEvent("video_ads_available", infos);
  };
  send(0);  // opens the files
  const std::uint64_t before = swarmfall::AllocationCounter::count();
  for (int n = 1; n <= 50; ++n) send(n);
  EXPECT_EQ(swarmfall::AllocationCounter::count() - before, 0u);
  fs::remove_all(dir);
}

// The save written in play (the level's outcome, the phone sending the game
// to the background) takes nothing from the heap once a first one was written.
TEST(AllocationTest, ASaveWrittenAgainDoesNotAllocate) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("swarmfall_save_alloc_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "save.data").string();
  swarmfall::SaveData data;
  for (int i = 0; i < 6; ++i) data.weaponDatas.Add({i, 3});
  data.moduleDatas.Add({2, 5});
  ASSERT_TRUE(swarmfall::SaveFile::Write(path, data));
  data.playerXP = 41.5f;
  const std::uint64_t before = swarmfall::AllocationCounter::count();
  const bool written = swarmfall::SaveFile::Write(path, data);
  EXPECT_EQ(swarmfall::AllocationCounter::count() - before, 0u);
  ASSERT_TRUE(written);
  swarmfall::SaveData back;
  ASSERT_TRUE(swarmfall::SaveFile::Read(path, back));
  EXPECT_EQ(back.playerXP, 41.5f);
  EXPECT_EQ(back.weaponDatas.size(), 6);
  fs::remove_all(dir);
}

}  // namespace
