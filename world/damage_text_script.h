#pragma once
// One pooled damage number: rises and scales by the indicator's two curves
// and hides itself once both have run out. On a screen-space canvas the
// number stays pinned over the world point it was shown at (projected by the
// main camera every frame); on a world-space canvas it turns to the camera.
#include <string_view>

#include "platform/curve/curve.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace platform {
class Transform;
class Text;
class UIRect;
class Canvas;
class World;
}  // namespace platform

namespace swarmfall {

class DamageTextScript : public platform::Component {
 public:
  platform::Transform* tr = nullptr;
  platform::Transform* trMove = nullptr;   ///< the child text's transform
  platform::Text* txt = nullptr;           ///< the child text
  platform::Transform* trCamera = nullptr; ///< the main camera's transform
  bool active = false;
  float t = 0.0f;                          ///< curve time
  const platform::Curve* moveCurve = nullptr;
  const platform::Curve* scaleCurve = nullptr;
  float moveCurveLength = 0.0f;            ///< time of the move curve's last key
  float scaleCurveLength = 0.0f;
  float speed = 1.0f;                      ///< curve time units per s
  bool isWorld = false;                    ///< the canvas renders in world space

  void Init();
  void StartShow(platform::Vector3 position, std::string_view text, platform::Color color,
                 const platform::Curve* move, const platform::Curve* scale, float curveSpeed);

  void Update() override;

  // A display object (a rect with a child text) under `parent`, hidden.
  static DamageTextScript* Build(platform::World& world, platform::Transform* parent, const DamageTextScript* templ);
  float fontSize = 34.0f;  ///< template look
  bool outline = true;

 private:
  void FaceCamera();
  void ApplyCurves();
  void PlaceOnScreen();
  platform::Vector3 worldPoint_{};
  platform::UIRect* rect_ = nullptr;
  platform::UIRect* textRect_ = nullptr;
  platform::Canvas* canvas_ = nullptr;
};

}  // namespace swarmfall
