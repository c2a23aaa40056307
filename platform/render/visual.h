#pragma once
// How a scene object looks in the world. The renderer draws every active,
// enabled Visual from this data alone (instanced by shape), so game code never
// issues a draw call. The object's transform gives position, rotation and
// scale; `size` scales the unit shape on top of that.
//
// Declaring a look is adding the component and filling its fields:
//   auto* v = go->AddComponent<Visual>();
//   v->shape = Shape::Sphere;  v->size = {0.4f, 0.4f, 0.4f};  v->color = {0.95f, 0.79f, 0.3f, 1};
// The Visual joins the world's VisualRegistry when enabled on an active object
// and leaves when disabled, hidden or destroyed; a pooled object's look costs
// nothing while it is hidden.
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/visual_registry.h"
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
  // Valid while registered (enabled, on an active object, in a world with a registry).
  VisualHandle handle() const { return handle_; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class VisualRegistry;
  VisualRegistry* registry_ = nullptr;  ///< set while registered
  VisualHandle handle_{};
};

}  // namespace platform
