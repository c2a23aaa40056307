#pragma once
// How a scene object looks in the world. The renderer draws every active,
// enabled Visual from this data alone (instanced by shape), so game code never
// issues a draw call. The object's transform gives position, rotation and
// scale; `size` scales the unit shape on top of that.
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {

enum class Shape : std::uint8_t {
  Cube, Sphere, Capsule, Cylinder, Cone, Diamond, Torus, Quad, Disc, Ring, Count
};

enum class VisualEffect : std::uint8_t {
  None,
  Glow,      ///< additive halo around the shape
  Trail,     ///< a fading streak behind a mover
  Burning,   ///< flickering fire colours (areas that burn)
  Shield,    ///< translucent bubble
};

class Visual : public Component {
 public:
  Shape shape = Shape::Cube;
  Vector3 size{1, 1, 1};        ///< unit shape scale, world units
  Vector3 offset{};             ///< local offset of the shape from the object's origin
  Color color = Color::white();
  Color evolvedColor{1.0f, 0.8f, 0.2f, 1.0f};
  bool evolved = false;         ///< the evolved look (weapons) uses evolvedColor
  VisualEffect effect = VisualEffect::None;
  float flash = 0.0f;           ///< 0..1 white hit-flash overlay
  float glow = 0.0f;            ///< 0..1 extra brightness (heal glow)
  float alpha = 1.0f;           ///< 0..1; below 1 the shape is drawn blended
  bool castShadow = true;
  bool unlit = false;           ///< flat colour, no lighting (ground marks, effects)
  int layerOrder = 0;           ///< flat shapes at the same height: higher on top

  Color CurrentColor() const { return evolved ? evolvedColor : color; }
};

}  // namespace platform
