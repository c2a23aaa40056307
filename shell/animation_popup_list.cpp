#include "shell/animation_popup_list.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

namespace {
constexpr const char* kNullChild = "SA: AnimationPopupList - Null GameObject";
}

void AnimationPopupList::OnEnable() {
  if (onlyAnimationList)
    ActivateElementOld();
  else
    ActivateElement();
}

void AnimationPopupList::OnDisable() {
  if (onlyAnimationList) {
    DisableAllChildrenOld();
    currentIndex = 0;
  } else {
    DisableAllChildren();
  }
}

void AnimationPopupList::OnDestroy() {
  // The stack outlives scenes; a list that is gone must not be resumed later.
  breakPoints.erase(std::remove(breakPoints.begin(), breakPoints.end(), this), breakPoints.end());
}

void AnimationPopupList::ShowAll(const ChildList& group) {
  for (GameObject* go : group.child) {
    if (go)
      go->SetActive(true);
    else
      Log::Warning(kNullChild);
  }
}

void AnimationPopupList::HideAll(const ChildList& group) {
  for (GameObject* go : group.child)
    if (go) go->SetActive(false);
}

void AnimationPopupList::ScheduleNext() {
  // Runs on this list, so hiding the panel also stops its reveal.
  StartRoutine(SA::Timer(stepSeconds, [this] { ActivateElement(); }));
}

void AnimationPopupList::ActivateElementOld() {
  if (currentIndex >= static_cast<std::int32_t>(parentList.childList.size())) return;
  if (HasGroup()) ShowAll(parentList.childList[static_cast<std::size_t>(currentIndex)]);
  ++currentIndex;
  ScheduleNext();
}

void AnimationPopupList::ActivateElement() {
  if (currentIndex >= static_cast<std::int32_t>(parentList.childList.size())) return;
  Log::Info("cure" + std::to_string(currentIndex));
  if (HasGroup()) {
    ChildList& group = parentList.childList[static_cast<std::size_t>(currentIndex)];
    bool breakPoint = group.isBreakPoint;
    group.activated = true;
    ShowAll(group);
    if (breakPoint) {
      AddBreakPoint();
      Log::Info("ret");
      return;
    }
  }
  ++currentIndex;
  ScheduleNext();
}

void AnimationPopupList::AddBreakPoint() { breakPoints.push_back(this); }

void AnimationPopupList::RemoveBreakPoint() {
  if (gameObject()->activeInHierarchy()) ActivateElement();
}

void AnimationPopupList::RemoveLastBreakPoint() {
  if (breakPoints.empty()) return;
  AnimationPopupList* last = breakPoints.back();
  ++last->currentIndex;  // step past the group that stopped the reveal
  last->RemoveBreakPoint();
  // The resumed reveal may have stopped again and pushed the same list; the
  // entry dropped is then that new one, which leaves the list waiting once.
  breakPoints.pop_back();
}

void AnimationPopupList::DisableAllChildrenOld() {
  for (const ChildList& group : parentList.childList) HideAll(group);
}

void AnimationPopupList::DisableAllChildren() {
  for (const ChildList& group : parentList.childList)
    if (!group.activated) HideAll(group);
}

}  // namespace swarmfall
