/*
 * Checks how an AnimationPopupList reveals the child groups of a panel step by step, in its
 * default mode and in the stepping mode that MakeList selects when onlyAnimationList is false. A
 * test builds a hidden panel, activates it to start the reveal, advances the World in fixed frames
 * and reads the visible groups back as a string of ones and zeros. Lists halted at a break point
 * wait on the static breakPoints stack, which is shared by all lists and outlives a World, so the
 * fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/fresh_contexts.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "shell/animation_popup_list.h"

using namespace platform;
using namespace swarmfall;

namespace {

// A power of two adds up without rounding error, so the step falls due in frame 8 and not one
// frame later.
constexpr float kFrame = 1.0f / 64.0f;  // the 0.125 s step is exactly 8 frames

class AnimationPopupListTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    AnimationPopupList::breakPoints.clear();
  }
  // The world member is destroyed after TearDown returns, so the lists still exist while the stack
  // of pointers to them is emptied.
  void TearDown() override {
    AnimationPopupList::breakPoints.clear();
  }
  // A hidden panel with a list of `groups` groups of one child each.
  AnimationPopupList* MakeList(int groups, bool onlyAnimationList, std::vector<int> breakAt = {}) {
    // The panel starts inactive because activation starts the reveal; the mode and the groups have
    // to be in place before that.
    GameObject* panel = world.CreateObject("panel", nullptr, false);
    auto* list = panel->AddComponent<AnimationPopupList>();
    list->onlyAnimationList = onlyAnimationList;
    for (int g = 0; g < groups; ++g) {
      AnimationPopupList::ChildList group;
      group.child.push_back(world.CreateObject("child" + std::to_string(g), panel->tr(), false));
      // The OR gathers matches over the whole of breakAt: with {0, 1}, groups 0 and 1 are marked
      // and the others keep their default.
      for (int b : breakAt) group.isBreakPoint |= b == g;
      list->parentList.childList.push_back(group);
    }
    return list;
  }
  // Which groups show, as a string like "110".
  static std::string Shown(const AnimationPopupList* list) {
    std::string s;
    // Reads the first child alone, so that child must not be null; a group with a null in front
    // has to be checked directly.
    for (const auto& g : list->parentList.childList) s += g.child[0]->activeSelf() ? '1' : '0';
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  World world;
};

TEST_F(AnimationPopupListTest, DefaultModeRevealsFirstGroupAtOnceThenOneGroupPerStep) {
  AnimationPopupList* list = MakeList(3, true);
  list->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(list), "100");
  // Seven frames are 7/64 = 0.109 s, just short of the 0.125 s step, so this pins the reveal to
  // the eighth frame.
  Frames(7);
  EXPECT_EQ(Shown(list), "100");
  Frames(1);
  EXPECT_EQ(Shown(list), "110") << "0.125 s later";
  Frames(8);
  EXPECT_EQ(Shown(list), "111");
  // When the reveal is complete the index is one past the last group, equal to the number of
  // groups.
  EXPECT_EQ(list->currentIndex, 3);
  Frames(20);
  EXPECT_EQ(world.runningRoutines(), 0u) << "the reveal ends after the last group";
}

TEST_F(AnimationPopupListTest, RevealRunsOnRealTimeWhileThePanelIsPaused) {
  AnimationPopupList* list = MakeList(2, true);
  Time::SetTimeScale(0.0f);
  list->gameObject()->SetActive(true);
  Frames(8);
  EXPECT_EQ(Shown(list), "11");
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimationPopupListTest, BreakPointsTakeEffectFromTheSecondGroupInDefaultMode) {
  AnimationPopupList* list = MakeList(4, true, {0, 1});
  list->gameObject()->SetActive(true);
  Frames(8);
  EXPECT_EQ(Shown(list), "1100") << "group 0 is shown at once whatever it is marked; group 1 stops the reveal";
  // 40 frames are 0.625 s, five steps, which would reveal the remaining two groups if the list had
  // not halted.
  Frames(40);
  EXPECT_EQ(Shown(list), "1100");
  ASSERT_EQ(AnimationPopupList::breakPoints.size(), 1u);
  EXPECT_EQ(AnimationPopupList::breakPoints.back(), list);
  AnimationPopupList::RemoveLastBreakPoint();
  // No frame runs between the removal and this check, so group 2 appears inside the call itself;
  // group 3 then waits a normal step.
  EXPECT_EQ(Shown(list), "1110") << "resumes at once past the break point";
  EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
  Frames(8);
  EXPECT_EQ(Shown(list), "1111");
}

TEST_F(AnimationPopupListTest, BackToBackBreakPointsWaitOnceEach) {
  // Group 1 halts the reveal after one step. The first removal shows group 2, which is marked too
  // and puts the list back on the stack; the second shows group 3 and leaves the stack empty.
  AnimationPopupList* list = MakeList(4, false, {1, 2});
  list->gameObject()->SetActive(true);
  Frames(8);
  EXPECT_EQ(Shown(list), "1100");
  AnimationPopupList::RemoveLastBreakPoint();
  EXPECT_EQ(Shown(list), "1110");
  ASSERT_EQ(AnimationPopupList::breakPoints.size(), 1u) << "stopped again at group 2, waiting once";
  AnimationPopupList::RemoveLastBreakPoint();
  EXPECT_EQ(Shown(list), "1111");
  EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
}

TEST_F(AnimationPopupListTest, RemoveLastBreakPointResumesOnlyTheListThatStoppedLast) {
  // In the stepping mode a mark on group 0 does count, so both lists halt as soon as they are
  // shown, with the second on top of the stack.
  AnimationPopupList* first = MakeList(3, false, {0});
  AnimationPopupList* second = MakeList(3, false, {0});
  first->gameObject()->SetActive(true);
  second->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(first), "100");
  EXPECT_EQ(Shown(second), "100");
  AnimationPopupList::RemoveLastBreakPoint();
  EXPECT_EQ(Shown(second), "110");
  EXPECT_EQ(Shown(first), "100");
  Frames(20);
  EXPECT_EQ(Shown(first), "100");
  EXPECT_EQ(Shown(second), "111");
  ASSERT_EQ(AnimationPopupList::breakPoints.size(), 1u);
  EXPECT_EQ(AnimationPopupList::breakPoints[0], first);
}

TEST_F(AnimationPopupListTest, HiddenListOnlyStepsItsIndexAndLeavesTheStack) {
  AnimationPopupList* list = MakeList(3, false, {0});
  list->gameObject()->SetActive(true);
  list->gameObject()->SetActive(false);
  EXPECT_EQ(Shown(list), "100") << "the stepping mode keeps revealed groups when hidden";
  AnimationPopupList::RemoveLastBreakPoint();
  EXPECT_EQ(list->currentIndex, 1);
  EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
  EXPECT_EQ(Shown(list), "100");
  // The removal moved the index to 1 without showing group 1, so activation now begins with that
  // group and 100 becomes 110.
  list->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(list), "110") << "shown again, it carries on from where it was";
}

TEST_F(AnimationPopupListTest, HidingInDefaultModeHidesEverythingAndStartsOver) {
  AnimationPopupList* list = MakeList(3, true);
  list->gameObject()->SetActive(true);
  Frames(8);
  list->gameObject()->SetActive(false);
  EXPECT_EQ(Shown(list), "000");
  EXPECT_EQ(list->currentIndex, 0);
  Frames(40);
  EXPECT_EQ(Shown(list), "000") << "a hidden panel's reveal stops with it";
  list->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(list), "100");
}

TEST_F(AnimationPopupListTest, SteppingModeHidesOnlyGroupsNotYetRevealed) {
  AnimationPopupList* list = MakeList(3, false);
  list->gameObject()->SetActive(true);
  Frames(8);
  // The index is 2 after one step, so group 2 counts as not yet revealed and is hidden with the
  // panel, while groups 0 and 1 stay on.
  list->parentList.childList[2].child[0]->SetActive(true);  // shown by something else
  list->gameObject()->SetActive(false);
  EXPECT_EQ(Shown(list), "110");
  EXPECT_EQ(list->currentIndex, 2);
}

TEST_F(AnimationPopupListTest, EmptyListRevealsNothingAndSchedulesNothing) {
  AnimationPopupList* a = MakeList(0, true);
  AnimationPopupList* b = MakeList(0, false);
  a->gameObject()->SetActive(true);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(world.runningRoutines(), 0u);
  EXPECT_EQ(a->currentIndex, 0);
}

TEST_F(AnimationPopupListTest, MissingChildIsWarnedAndTheRestShown) {
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  AnimationPopupList* list = MakeList(1, true);
  // The null goes in front of the real child, so the check on child[1] proves that the loop
  // carries on past it.
  list->parentList.childList[0].child.insert(list->parentList.childList[0].child.begin(), nullptr);
  list->gameObject()->SetActive(true);
  EXPECT_TRUE(list->parentList.childList[0].child[1]->activeSelf());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "SA: AnimationPopupList - Null GameObject");
}

TEST_F(AnimationPopupListTest, AListThatIsGoneIsNeverResumed) {
  AnimationPopupList* list = MakeList(3, false, {0});
  list->gameObject()->SetActive(true);
  ASSERT_EQ(AnimationPopupList::breakPoints.size(), 1u);
  // Unloading destroys the panel and its list, so the local pointer dangles from here on and must
  // not be used.
  world.UnloadScene();
  EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
  AnimationPopupList::RemoveLastBreakPoint();  // must not touch the freed list
}

}  // namespace
