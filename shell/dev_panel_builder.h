#pragma once
// Content of the developer panel: a field for a level number, "Change Level"
// (jump the saved run to it), "Reset Data" (wipe the saved record) and, when
// given, a way back. The panel root (its `dev` type holder, its visibility)
// belongs to the panels; this fills it.
#include <functional>

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class DevPanel;

DevPanel* BuildDevPanelContent(platform::World& world, platform::Transform* panelRoot,
                               std::function<void()> onBack = {});

}  // namespace swarmfall
