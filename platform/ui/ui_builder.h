#pragma once
// Small helpers for code that builds UI trees: a placed or stretched element
// and a plain (optionally rounded, optionally touch-blocking) image on it.
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {

class GameObject;
class Image;
class Transform;
class World;

namespace ui_builder {

// An element `size` canvas units big, its centre `pos` from the `anchor` point of its parent.
GameObject* Element(World& world, Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                    bool active = true);
// An element that fills its parent.
GameObject* FullScreen(World& world, Transform* parent, const char* name, bool active = true);
Image* Fill(GameObject* go, Color c, float radius = 0.0f, bool blocks = false);

}  // namespace ui_builder

}  // namespace platform
