// The shell's process-wide state has one owner: every piece, dirtied through
// the name the game uses for it, is back to a fresh process's value after one
// ShellState::Reset().
#include <gtest/gtest.h>

#include "fixture/fresh_contexts.h"
#include "monetisation/ad_script.h"
#include "monetisation/operator_config.h"
#include "platform/audio/audio.h"
#include "platform/random/random.h"
#include "platform/time/time.h"
#include "monetisation/event_script.h"
#include "session/game_manager.h"
#include "session/run_stats.h"
#include "shell/animation_popup_list.h"
#include "shell/fade_script.h"
#include "shell/load_fill_bar.h"
#include "shell/load_script.h"
#include "shell/panel_manager.h"
#include "shell/player_settings.h"
#include "shell/sa.h"
#include "shell/save_notice.h"
#include "shell/settings_data.h"
#include "shell/shell_state.h"
#include "session/vibration.h"
#include "world/damage_indicator.h"
#include "world/screen_shake.h"

using namespace swarmfall;

namespace {

// A non-null address to store; never dereferenced.
template <class T>
T* Fake() {
  // One static buffer exists per instantiation, so each T gets its own non-null address, and that
  // address stays valid for the life of the process. A pointer left in the shell's state by one
  // test therefore still points at real storage in the next.
  alignas(64) static unsigned char somewhere[64];
  return reinterpret_cast<T*>(somewhere);
}

// Leaves each piece it writes at something other than the value expected after a reset. That is
// why some flags go to true and others to false: a piece set to its own default here would pass
// its check even if the reset forgot it. A new piece of state needs a dirty value here and a
// matching check in the test below. The carry-over tests use this function too.
void DirtyEverything() {
  SA::instance = Fake<SA>();
  SA::Init = Fake<Initialize>();
  LoadScript::loadScript = Fake<LoadScript>();
  LoadFillBar::loadFillBar = Fake<LoadFillBar>();
  FadeScript::fadeScript = Fake<FadeScript>();
  SaveNotice::instance = Fake<SaveNotice>();
  PanelManager::manager = Fake<PanelManager>();
  AdScript::instance = Fake<AdScript>();
  EventScript::eventScript = Fake<EventScript>();

  SA::Settings().loadSettings.loadSaveData = false;
  SA::Settings().otherSettings.haptics = false;
  SA::SaveData().level = 7;
  SA::SaveData().privacyPolicyAccepted = true;
  // Called for its side effect, the result is dropped: asking for the path is what stores it in
  // the shell's state.
  SA::Hide::savePath();
  PlayerSettings::Current().sound = false;
  PlayerSettings::Current().damageNumbers = false;
  PlayerSettings::Current().screenShake = false;
  PlayerSettings::Current().runStats = false;
  // The lines above change only the stored switches. Apply carries them to the systems that follow
  // them, which is how DamageIndicator::enabled becomes false for the precondition in the test
  // below.
  PlayerSettings::Apply();

  SA::SetIsGame(true);
  SA::Hide::debugIndex = 41;
  SA::Hide::privacyPolicyAsking = true;
  SA::saveErrors = 3;
  LoadScript::loadProgress = 0.5f;
  LoadScript::_loadOperation = 2;
  Vibration::vibrationEnabled = false;
  RunStats::shown = false;
  GameManager::canPlayHaptic = true;
  AnimationPopupList::breakPoints.push_back(Fake<AnimationPopupList>());

  AdScript::interstitialAdUnitId = AdScript::rewardedAdUnitId = AdScript::bannerAdUnitId = "0123456789abcdef";
  AdScript::startInterstitialLevel = 4;
  AdScript::bannerReady = AdScript::interReady = true;
  AdScript::retryAttempt = 5;
  AdScript::placement = "ad_on_revive";
  // A lambda that does nothing still counts as a set callback, so the bool checks after the reset
  // can tell it from an empty one.
  AdScript::rewardEvent = [] {};
  AdScript::rewardCanceledEvent = [] {};
  AdScript::firstAd = 80.0f;
  AdScript::adFirstOnce = true;
  EventScript::s = "win";
  EventScript::debug_ = false;
}

}  // namespace

// Works in three steps: dirty, prove that the dirtying took hold, reset once and compare.
TEST(ShellStateTest, OneResetForgetsEveryPieceOfTheShellsState) {
  DirtyEverything();
  // These two pieces are changed indirectly, by a call and by Apply, so they are checked before
  // the reset. If they had stayed at their defaults, the later checks would prove nothing; ASSERT
  // ends the test in that case.
  ASSERT_FALSE(SA::Hide::savePath().empty());
  ASSERT_FALSE(DamageIndicator::enabled);

  ShellState::Reset();

  EXPECT_EQ(SA::instance, nullptr);
  EXPECT_EQ(SA::Init, nullptr);
  EXPECT_EQ(LoadScript::loadScript, nullptr);
  EXPECT_EQ(LoadFillBar::loadFillBar, nullptr);
  EXPECT_EQ(FadeScript::fadeScript, nullptr);
  EXPECT_EQ(SaveNotice::instance, nullptr);
  EXPECT_EQ(PanelManager::manager, nullptr);
  EXPECT_EQ(AdScript::instance, nullptr);
  EXPECT_EQ(EventScript::eventScript, nullptr);

  EXPECT_TRUE(SA::Settings().loadSettings.loadSaveData);
  EXPECT_TRUE(SA::Settings().otherSettings.haptics);
  EXPECT_EQ(SA::SaveData().level, 0);
  EXPECT_FALSE(SA::SaveData().privacyPolicyAccepted);
  // Reads the stored field and not SA::Hide::savePath(), because that call would fill the path
  // again and hide whether the reset had cleared it.
  EXPECT_TRUE(ShellState::current().savePath.empty()) << "asked for again under the next data folder";
  EXPECT_TRUE(PlayerSettings::Current().sound);
  EXPECT_TRUE(PlayerSettings::Current().runStats);
  // The player's defaults are applied again to the systems that follow them.
  EXPECT_TRUE(DamageIndicator::enabled);
  EXPECT_TRUE(ScreenShake::enabled);

  EXPECT_FALSE(SA::IsGame());
  EXPECT_EQ(SA::Hide::debugIndex, 0);
  EXPECT_FALSE(SA::Hide::privacyPolicyAsking);
  EXPECT_EQ(SA::saveErrors, 0);
  EXPECT_EQ(LoadScript::loadProgress, 0.0f);
  EXPECT_EQ(LoadScript::_loadOperation, 0);
  EXPECT_TRUE(Vibration::vibrationEnabled);
  EXPECT_TRUE(RunStats::shown);
  EXPECT_FALSE(GameManager::canPlayHaptic);
  EXPECT_TRUE(AnimationPopupList::breakPoints.empty());

  EXPECT_TRUE(AdScript::interstitialAdUnitId.empty());
  EXPECT_TRUE(AdScript::rewardedAdUnitId.empty());
  EXPECT_TRUE(AdScript::bannerAdUnitId.empty());
  EXPECT_EQ(AdScript::startInterstitialLevel, 0);
  EXPECT_FALSE(AdScript::bannerReady);
  EXPECT_FALSE(AdScript::interReady);
  EXPECT_EQ(AdScript::retryAttempt, 0);
  EXPECT_TRUE(AdScript::placement.empty());
  EXPECT_FALSE(AdScript::rewardEvent);
  EXPECT_FALSE(AdScript::rewardCanceledEvent);
  EXPECT_EQ(AdScript::firstAd, 0.0f);
  EXPECT_FALSE(AdScript::adFirstOnce);
  EXPECT_TRUE(EventScript::s.empty());
  EXPECT_TRUE(EventScript::debug_);
}

// Two tests in this order: the first leaves the game and the engine changed,
// the second sees none of it. Run as one process (ctest's one-process
// label), this is what keeps one test's state out of the next.
class ContextCarryOverTest : public fixture::FreshContextsTest {};

TEST_F(ContextCarryOverTest, AFirstTestChangesTheGameAndTheEngine) {
  DirtyEverything();
  OperatorConfig::current().sdkKey = "left-behind";
  platform::Time::SetTimeScale(0.0f);
  platform::Random::InitState(42);
  // Drawing a number after seeding moves the generator off its start, so both the seed (42 against
  // 1) and the count of draws would betray a missing reset.
  platform::Random::value();
  SUCCEED();
}

// Means something only after the test above in the same process; run alone it sees a fresh process
// and passes anyway. GoogleTest keeps the order of declaration unless shuffling is switched on.
TEST_F(ContextCarryOverTest, TheNextTestStartsFresh) {
  EXPECT_EQ(SA::instance, nullptr);
  EXPECT_EQ(SA::SaveData().level, 0);
  EXPECT_FALSE(SA::IsGame());
  EXPECT_TRUE(PlayerSettings::Current().sound);
  EXPECT_FALSE(platform::Audio::muted()) << "the fresh settings' sound switch is applied again";
  EXPECT_TRUE(AdScript::placement.empty());
  EXPECT_TRUE(OperatorConfig::current().sdkKey.empty());
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(platform::Random::draws(), 0u);
  EXPECT_EQ(platform::Random::seed(), 1u);
}
