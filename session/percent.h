#pragma once
// Whole-number percentages as the game applies them to whole numbers: the
// 32-bit product divided by 100 as a float, truncated toward zero.
namespace swarmfall {

struct Percent {
  static int Of(int x, int percent) {
    return static_cast<int>(static_cast<float>(x * percent) / 100.0f);
  }
};

}  // namespace swarmfall
