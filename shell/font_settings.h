#pragma once
// A font choice shared by text styles: which font and how much bigger or
// smaller than the designed size it is drawn (fonts differ in their x-height).
#include <string>

namespace swarmfall {

class FontSettings {
 public:
  std::string font;             ///< font name the renderer knows ("" = none chosen)
  float fontScaleSize = 1.0f;   ///< factor on a text's designed size, > 0
};

}  // namespace swarmfall
