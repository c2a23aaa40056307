/*
 * Drives SoundManager frame by frame against a backend that records plays instead of sounding
 * them, then checks the synthesised sound bank's clips directly. A request enters through the
 * static PlaySound, passes the per-kind throttle and reaches the backend, where clip address,
 * volume and pitch can be compared with what was asked. World steps of a sixtieth of a second move
 * the clock, so the timing expectations rest on frame counts. The bank tests need no recorder:
 * they measure samples, and one writes clips to disk on request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "fixture/fresh_contexts.h"
#include "platform/audio/audio.h"
#include "platform/audio/synth.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "world/sound_bank.h"
#include "world/sound_builder.h"
#include "world/sound_manager.h"

using namespace platform;
using namespace swarmfall;

namespace {

// The clip is held by address, so a test can tell which clip was played by comparing it with an
// element of the fixture's `clips`.
struct Played {
  const AudioClip* clip;
  float volume, pitch;
};

// Plays are appended in the order they arrive, so an index into `plays` is also the order of
// sounding.
struct Recorder : AudioBackend {
  std::vector<Played> plays;
  void Play(const AudioClip& clip, float volume, float pitch) override { plays.push_back({&clip, volume, pitch}); }
};

constexpr float kFrame = 1.0f / 60.0f;

class SoundManagerTest : public fixture::FreshContextsTest {
 protected:
  // The world is not stepped here, so each test chooses how far the opening throttle has run
  // before its first request.
  void SetUp() override {
    Random::InitState(7);
    recorder = std::make_shared<Recorder>();
    Audio::SetBackend(recorder);
    // All clips are added before the rows take their addresses. A later push_back could reallocate
    // the vector and leave the rows and the recorded plays pointing at freed memory.
    for (int i = 0; i < 3; ++i) clips.push_back(Synth::Tone("c" + std::to_string(i), ToneSpec{}));
    // Rows: Sound1 with two clips, Hit with one, Pickup with none.
    manager = world.CreateObject("sounds")->AddComponent<SoundManager>();
    manager->sounds.resize(3);
    manager->sounds[0].sound = SoundType::Sound1;
    manager->sounds[0].audioClip = {&clips[0], &clips[1]};
    manager->sounds[1].sound = SoundType::Hit;
    manager->sounds[1].audioClip = {&clips[2]};
    manager->sounds[2].sound = SoundType::Pickup;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  std::size_t plays() const { return recorder->plays.size(); }

  World world;
  std::vector<AudioClip> clips;
  std::shared_ptr<Recorder> recorder;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, StartSetsUpOneSourcePerRowAndThrottlesEveryKindAtFirst) {
  Frames(1);
  EXPECT_EQ(manager->soundCounts, 3);
  // An ASSERT rather than an EXPECT, because the next lines index into the vector.
  ASSERT_EQ(manager->audioSource.size(), 3u);
  EXPECT_EQ(manager->audioSource[1]->gameObject()->name, "Hit");
  EXPECT_EQ(manager->audioSource[1]->transform()->parent(), manager->transform());
  EXPECT_EQ(manager->sounds[2].soundName, "Pickup");
  // 4 frames = 0.067 s: still inside the first 0.08 s, so requests are dropped.
  Frames(3);
  SoundManager::PlaySound(SoundType::Sound1, 1, 1, 0);
  EXPECT_EQ(plays(), 0u);
  Frames(1);  // 0.083 s
  SoundManager::PlaySound(SoundType::Sound1, 1, 1, 0);
  EXPECT_EQ(plays(), 1u);
}

TEST_F(SoundManagerTest, SameKindPlaysOncePerThrottleOtherKindsAreIndependent) {
  // Five frames are 0.083 s, just past the 0.08 s opening throttle, so the first request of each
  // kind can play.
  Frames(5);
  SoundManager::PlaySound(SoundType::Hit, 0.5f, 1.25f, 0);
  SoundManager::PlaySound(SoundType::Hit, 1.0f, 1.0f, 0);
  SoundManager::PlaySound(SoundType::Sound1, 1.0f, 0.8f, 0);
  ASSERT_EQ(plays(), 2u) << "the second Hit in the same frame is dropped";
  EXPECT_EQ(recorder->plays[0].clip, &clips[2]);
  EXPECT_FLOAT_EQ(recorder->plays[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(recorder->plays[0].pitch, 1.25f);
  EXPECT_FLOAT_EQ(manager->audioSource[1]->pitch, 1.25f) << "the pitch stays set on the kind's source";
  // Sound1 has two clips and the pick is random, so either one is right.
  EXPECT_TRUE(recorder->plays[1].clip == &clips[0] || recorder->plays[1].clip == &clips[1]);
  Frames(4);
  SoundManager::PlaySound(SoundType::Hit, 1, 1, 0);
  EXPECT_EQ(plays(), 2u) << "0.067 s after the play";
  Frames(1);
  SoundManager::PlaySound(SoundType::Hit, 1, 1, 0);
  EXPECT_EQ(plays(), 3u) << "0.083 s after the play";
}

TEST_F(SoundManagerTest, RandomPickReachesEveryClipOfTheKindAndDrawsNothingFromTheRun) {
  Frames(5);
  // The count of draws from the shared random stream is taken before the first pick and compared
  // at the end; a clip chosen from that stream would raise it.
  const std::uint64_t draws = Random::draws();
  std::vector<int> seen(2, 0);
  // The five frames after each request let the throttle run out, so all forty requests play and
  // both clips get many chances to be picked.
  for (int i = 0; i < 40; ++i) {
    SoundManager::PlaySound(SoundType::Sound1, 1, 1, 0);
    Frames(5);
  }
  ASSERT_EQ(plays(), 40u);
  for (const Played& p : recorder->plays) ++seen[p.clip == &clips[0] ? 0 : 1];
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_EQ(Random::draws(), draws) << "what is heard never changes what happens";
}

TEST_F(SoundManagerTest, DelayedRequestIsCheckedWhenMadeAndPlaysAfterGameTime) {
  Frames(2);
  SoundManager::PlaySound(SoundType::Hit, 1, 1, 0.2f);  // throttled now: dropped for good
  Frames(5);
  // Due 0.2 s from now, which is 12 frames: after 10 it must still be waiting, and after 13 it
  // must have played. The pitch of 2 tells it apart from the immediate play made in between.
  SoundManager::PlaySound(SoundType::Hit, 1, 2.0f, 0.2f);
  Frames(10);  // 0.167 s later
  EXPECT_EQ(plays(), 0u);
  SoundManager::PlaySound(SoundType::Hit, 1, 1, 0);  // plays now and throttles the kind
  EXPECT_EQ(plays(), 1u);
  Frames(3);  // 0.217 s: the delayed one plays although the kind is throttled again
  ASSERT_EQ(plays(), 2u);
  EXPECT_FLOAT_EQ(recorder->plays[1].pitch, 2.0f);
  // One more second shows that the request dropped at the start was not queued, and that the
  // delayed one plays only once.
  Frames(60);
  EXPECT_EQ(plays(), 2u);
}

TEST_F(SoundManagerTest, DelayUsesScaledTime) {
  Frames(5);
  Time::SetTimeScale(0.0f);
  // The request is accepted because the throttle ran out before time stopped; only its delay is
  // frozen. Once time runs again, 7 frames give 0.117 s, enough for the 0.1 s delay.
  SoundManager::PlaySound(SoundType::Hit, 1, 1, 0.1f);
  Frames(30);
  EXPECT_EQ(plays(), 0u) << "a paused game holds delayed sounds";
  Time::SetTimeScale(1.0f);
  Frames(7);
  EXPECT_EQ(plays(), 1u);
}

TEST_F(SoundManagerTest, KindsWithoutRowOrClipsStaySilent) {
  Frames(5);
  SoundManager::PlaySound(SoundType::Pickup, 1, 1, 0);     // row without clips
  SoundManager::PlaySound(SoundType::Explosion, 1, 1, 0);  // no row at all
  // A value below the first kind must be turned away before it serves as an index.
  SoundManager::PlaySound(static_cast<SoundType>(-1), 1, 1, 0);
  EXPECT_EQ(plays(), 0u);
  // Index 2 is Pickup's row. A request that finds no clip must not use up the kind's throttle.
  EXPECT_TRUE(manager->canPlay[2]) << "nothing played, nothing throttled";
  EXPECT_EQ(manager->GetClip(SoundType::Explosion), nullptr);
}

TEST_F(SoundManagerTest, SceneUnloadClearsTheStaticAndRequestsAreIgnored) {
  Frames(5);
  // Unloading destroys the manager while the static entry point stays callable, so the pointer
  // must be null for the following request to be ignored.
  world.UnloadScene();
  EXPECT_EQ(SoundManager::scr, nullptr);
  SoundManager::PlaySound(SoundType::Hit, 1, 1, 0);
  EXPECT_EQ(plays(), 0u);
}

TEST(SoundBankTest, BuilderGivesEveryKindAShortAudibleClipInKindOrder) {
  // The stings for the run's big moments are phrases; every other kind is a blip.
  auto longest = [](SoundType t) {
    const bool sting = t == SoundType::Evolve || t == SoundType::BossArrives || t == SoundType::Win || t == SoundType::Lose;
    return sting ? 2.0f : 0.6f;
  };
  World world;
  SoundManager* m = BuildSoundManager(world);
  ASSERT_EQ(static_cast<int>(m->sounds.size()), kSoundTypeCount);
  // Callers may index the rows by kind, so the loop checks that each row's position equals its
  // enum value, and that the row has a name and at least one clip.
  for (int k = 0; k < kSoundTypeCount; ++k) {
    const Sounds& row = m->sounds[static_cast<std::size_t>(k)];
    EXPECT_EQ(static_cast<int>(row.sound), k) << "rows are indexed by the kind's value";
    EXPECT_EQ(row.soundName, SoundTypeName(row.sound));
    ASSERT_FALSE(row.audioClip.empty()) << row.soundName;
    for (const AudioClip* c : row.audioClip) {
      EXPECT_GT(c->length(), 0.02f) << c->name;
      EXPECT_LT(c->length(), longest(row.sound)) << c->name << ": blips stay short, stings under two seconds";
      // The peak is the largest absolute sample. The lower bound catches a clip that is silent in
      // effect, the upper one a clip that would clip at full scale.
      float peak = 0;
      for (float s : c->samples) peak = std::max(peak, std::abs(s));
      EXPECT_GT(peak, 0.05f) << c->name;
      EXPECT_LE(peak, 1.0f) << c->name;
    }
  }
  // Comparing addresses shows that both calls return the same object rather than an equal copy.
  EXPECT_EQ(&SoundBank::Get(), &SoundBank::Get()) << "synthesised once per process";
}

// For the ear: with SWARMFALL_LISTEN_DIR set, the music loops and the stings
// are written there as WAV files (16-bit mono), to be heard or measured (sox).
TEST(SoundBankTest, WritesTheMusicAndTheStingsForListening) {
  const char* dir = std::getenv("SWARMFALL_LISTEN_DIR");
  // An unset and an empty variable both skip the test, so an ordinary run writes no files.
  if (!dir || !*dir) GTEST_SKIP() << "set SWARMFALL_LISTEN_DIR to write the WAV files";
  auto write = [&](const AudioClip& c) {
    std::ofstream f(std::string(dir) + "/" + c.name + ".wav", std::ios::binary);
    // The value's bytes go out in memory order, which is the order WAV expects on a little-endian
    // host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(c.samples.size() * 2);
    // The RIFF size counts everything after itself: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples. The two ones after the chunk
    // size 16 mean PCM and one channel.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    // With one channel of 16 bits, a frame is 2 bytes, so the byte rate is twice the sample rate.
    u32(static_cast<std::uint32_t>(c.sampleRate)), u32(static_cast<std::uint32_t>(c.sampleRate) * 2), u16(2), u16(16);
    f.write("data", 4), u32(bytes);
    // Clamping comes first because converting an out-of-range float to a 16-bit integer is
    // undefined. Full scale maps to 32767 and -1 to -32767.
    for (float s : c.samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    EXPECT_TRUE(f.good()) << c.name;
  };
  write(SoundBank::Get().PlayLoop());
  write(SoundBank::Get().MenuLoop());
  for (SoundType t : {SoundType::LevelUp, SoundType::Evolve, SoundType::BossArrives, SoundType::Win, SoundType::Lose})
    write(SoundBank::Get().ClipsOf(t).front());
}

// The music loops: long enough not to tire, heard but with room for the
// effects over them, and seamless: the end runs into the start without a click.
TEST(SoundBankTest, MusicLoopsAreAudibleUnclippedAndSeamless) {
  for (const AudioClip* c : {&SoundBank::Get().PlayLoop(), &SoundBank::Get().MenuLoop()}) {
    EXPECT_GT(c->length(), 8.0f) << c->name;
    float peak = 0, sum = 0;
    // The comma joins both updates into the loop's single statement, so peak and sum of squares
    // come from one pass.
    for (float s : c->samples) peak = std::max(peak, std::abs(s)), sum += s * s;
    const float rms = std::sqrt(sum / static_cast<float>(c->samples.size()));
    EXPECT_GT(rms, 0.02f) << c->name << " is heard";
    EXPECT_LT(peak, 0.8f) << c->name << " leaves room for the effects";
    // The seam is where the last sample meets the first; a large step between them would be heard
    // as a click on each repeat.
    EXPECT_LT(std::abs(c->samples.back() - c->samples.front()), 0.1f) << c->name << " loops without a click";
  }
}

}  // namespace
