#pragma once
// The icons of the weapons and modules: pictures built from the renderer's
// shapes, read from content ("Progression/ItemIcons") and registered by name
// as the roster's sprite records name them ("icon_kunai", "icon_kunai_evo",
// "icon_exp_gain", ...) before the scene is built,
// so offer cards, slots and the small evolution icons all draw them.
namespace platform {
class ContentReader;
}

namespace swarmfall {

class ItemIcons {
 public:
  static void Load(const platform::ContentReader& in);  ///< registers every icon; bad content stops the program
  static void LoadOnce();  ///< Load of "Progression/ItemIcons" unless its pictures are registered already
};

}  // namespace swarmfall
