#pragma once
// Drawable UI elements. They are plain data: a backend draws them in tree
// order (parents first), canvases by sort order.
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace platform {

// Multiplies the alpha of everything below it; blocks clicks when not interactable.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Color color = Color::white();
  std::string sprite;          ///< named picture ("" = plain rectangle); the backend knows the names
  float cornerRadius = 0.0f;   ///< canvas units; rounded rectangle when > 0
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;     ///< 0..1 share shown along fillMethod
  bool fillFromEnd = false;    ///< horizontal: from the right; vertical: from the top
  bool raycastTarget = false;  ///< blocks clicks on what lies below
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  std::string font = "DejaVuSans-Bold";
  float fontSize = 36.0f;  ///< canvas units
  Color color = Color::white();
  TextAlign alignment = TextAlign::MiddleCenter;
  bool autoSize = false;   ///< shrink (down to minSize) to fit the rectangle
  float minSize = 10.0f, maxSize = 72.0f;
  float fontSizeUsed = 0.0f;  ///< size an auto-sized text was last drawn at; 0 before its first draw
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineWidth = 2.0f;  ///< canvas units
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vector2 shadowOffset{2, -2};
  float lineSpacing = 1.0f;
};

class Button : public Component {
 public:
  std::function<void()> onClick;
  std::function<void()> onPointerDown;  ///< pressed on this button
  std::function<void()> onPointerUp;    ///< released after a press on this button (anywhere)
  bool interactable = true;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
  bool pressed = false;  ///< held down right now (for the pressed look)
};

// A one-line text field. A tap focuses it (a tap elsewhere takes the focus
// away); while focused it shows a caret, takes typed text (Input::inputString)
// through UISystem, backspace deletes the last character and Enter submits.
class InputField : public Component {
 public:
  enum class ContentType { Standard, IntegerNumber };  ///< IntegerNumber: digits and a leading '-'

  std::string text;
  std::string placeholder;
  ContentType contentType = ContentType::Standard;
  std::size_t characterLimit = 0;  ///< characters at most; 0: no limit
  Color textColor = Color::white();
  Color placeholderColor{1, 1, 1, 0.45f};
  Color focusColor{1.0f, 0.79f, 0.24f, 1.0f};  ///< the frame and caret while focused
  bool focused = false;            ///< set by UISystem
  std::function<void(const std::string&)> onSubmit;   ///< Enter
  std::function<void(const std::string&)> onEndEdit;  ///< the focus left (Enter or a tap elsewhere)

  // Applies typed text: '\b' deletes the last character, '\n' submits and
  // ends the edit; characters the content type does not take are dropped.
  void Type(std::string_view typed);
  void Focus(bool on);  ///< UISystem's; calls onEndEdit when the focus leaves
};

}  // namespace platform
