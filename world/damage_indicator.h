#pragma once
// Floating damage numbers: one scene-wide pool of number displays handed out
// in rotation. The colour follows a white -> yellow -> red ramp over the
// amount (yellow at 100, red from 200); the colour kind a caller passes is
// kept for the callers' sake and does not change the colour.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/curve/curve.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swarmfall {

class DamageTextScript;

class DamageIndicator : public platform::Component {
 public:
  enum class ColorType { White = 0, Red = 1, Orange = 2, Yellow = 3, Green = 4, Blue = 5, Purple = 6 };
  struct ColorClass {
    std::string n;  ///< label: the name of colorType
    ColorType colorType = ColorType::White;
    platform::Color color;
  };

  static inline DamageIndicator* scr = nullptr;  ///< set in the constructor
  static inline bool enabled = true;              ///< the player's choice: numbers shown at all
  std::uint32_t count = 10;            ///< pool size, >= 1
  DamageTextScript* prefText = nullptr;  ///< template of one display (font size, outline)
  float speed = 1.0f;                  ///< curve time units per s
  platform::Curve moveCurve;           ///< rise in canvas units over curve time
  platform::Curve scaleCurve;          ///< scale over curve time
  std::vector<DamageTextScript*> damageTexts;
  std::int32_t index = 0;              ///< numbers shown so far
  platform::Color c;                   ///< colour of the last number
  std::vector<ColorClass> colors;      ///< editor table; the colouring does not read it

  DamageIndicator();

  void Show(platform::Vector3 position, std::int32_t dmg, ColorType color);
  // The ramp: white at 0 (and below), yellow at 100, red from 200 (channels
  // above 1 clamp to 1, so 100..200 runs through orange).
  static platform::Color RampColor(std::int32_t dmg);
  static const char* ColorTypeName(ColorType t);

  void Start() override;  ///< builds the pool
  void OnDestroy() override;

 private:
  void CreatePool();
};

}  // namespace swarmfall
