#pragma once
// Reveals a panel's elements group by group, one group every 0.125 s of real
// time, when the panel is shown. A group marked as a break point stops the
// reveal after it until someone (a tutorial button, say) asks the most recent
// break point to go on; every stopped list of every panel waits in one shared
// stack.
//
// Two modes:
//   default (onlyAnimationList)  the first group shows at once, the rest follow
//                                by the stepping reveal; hiding the panel hides
//                                every group and starts over at the first.
//   stepping                     every group goes through the stepping reveal;
//                                hiding the panel hides only the groups not yet
//                                revealed and keeps the place.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "shell/shell_state.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class AnimationPopupList : public platform::Component {
 public:
  struct ChildList {
    std::vector<platform::GameObject*> child;  ///< revealed together; a null entry is warned about
    bool isBreakPoint = false;
    bool activated = false;                    ///< revealed by the stepping reveal
  };
  struct Parent {
    std::vector<ChildList> childList;          ///< groups in reveal order
  };

  bool onlyAnimationList = true;
  Parent parentList;
  std::int32_t currentIndex = 0;               ///< the next group to reveal
  // Stopped lists, most recent last. A list leaves it when its scene unloads.
  static inline std::vector<AnimationPopupList*>& breakPoints = ShellState::current().popupBreakPoints;

  static constexpr float stepSeconds = 0.125f;  ///< real time between two groups

  void AddBreakPoint();
  void RemoveBreakPoint();
  static void RemoveLastBreakPoint();

  void ActivateElementOld();
  void ActivateElement();
  void DisableAllChildrenOld();
  void DisableAllChildren();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool HasGroup() const { return currentIndex >= 0 && currentIndex < static_cast<std::int32_t>(parentList.childList.size()); }
  static void ShowAll(const ChildList& group);
  static void HideAll(const ChildList& group);
  void ScheduleNext();
};

}  // namespace swarmfall
