#pragma once
// Small helpers for code that builds UI trees: a placed or stretched element,
// a plain (optionally rounded, optionally touch-blocking) image on it and a
// bold outlined label.
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/ui_elements.h"

namespace platform {

class GameObject;
class Transform;
class World;

namespace ui_builder {

// The colours of the dialogs the engine draws itself (alerts, adverts), in
// the look of the game's own panels.
constexpr Color kNight = Color::Hex(0x140E24);  ///< backdrops and outlines
constexpr Color kCard = Color::Hex(0x2A1F4A);
constexpr Color kGold = Color::Hex(0xFFC93C);
constexpr Color kGreen = Color::Hex(0x3DBE5A);
constexpr Color kGrey = Color::Hex(0x5B5675);
constexpr Color kSoft = Color::Hex(0xCFC8F0);

// An element `size` canvas units big, its centre `pos` from the `anchor` point of its parent.
GameObject* Element(World& world, Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                    bool active = true);
// An element that fills its parent.
GameObject* FullScreen(World& world, Transform* parent, const char* name, bool active = true);
Image* Fill(GameObject* go, Color c, float radius = 0.0f, bool blocks = false);
// How a label sets its text. The default fits its rectangle, shrinking down
// to half its size, centred and outlined in kNight.
struct LabelLook {
  bool fit = true;         ///< false: always drawn at its size
  float minScale = 0.5f;   ///< the smallest share of its size a fitting label shrinks to
  TextAlign align = TextAlign::MiddleCenter;
  bool outline = true;
  Color outlineColor = kNight;
};
// A label that never shrinks, in a black outline: the texts that change in play (counters, names).
constexpr LabelLook kFixedLabel{.fit = false, .outlineColor = Color::black()};

Text* Label(GameObject* go, const char* text, float size, Color c, const LabelLook& look = {});

}  // namespace ui_builder

}  // namespace platform
