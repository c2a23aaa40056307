#pragma once
// Routes the pointer to UI buttons: a press on a button's rectangle arms it,
// the release on the same button clicks it. Top-most (last drawn) wins.
#include <vector>

#include "platform/input/input.h"
#include "platform/math/vector2.h"
#include "platform/scene/world.h"

namespace platform {

class Button;
class Canvas;
class InputField;
class GameObject;

class UISystem : public WorldSystem {
 public:
  // Call once per frame after Input was fed, before World::Step: presses and
  // clicks reach buttons, a tap on a text field focuses it (elsewhere: the
  // focus leaves), and the focused field takes the frame's typed text.
  void ProcessPointer(World& world);
  InputField* focusedField() const { return focused_; }
  // Clicks the button under a canvas-space point of the given canvas at once
  // (scripted input and tests).
  static bool ClickAt(World& world, Vector2 screenPixel);
  // Walks every visible canvas tree in draw order.
  static void CollectCanvases(World& world, std::vector<Canvas*>& out);
  static bool VisibleAlpha(const GameObject* obj, float& alpha, bool& interactable);
  void SceneUnloaded(World&) override {
    armed_ = nullptr;
    focused_ = nullptr;
    Input::SetTextInputWanted(false);
  }

 private:
  static Button* HitButton(World& world, Vector2 screenPixel, bool& uiBlocked, InputField** field = nullptr);
  void Focus(InputField* field);
  Button* armed_ = nullptr;
  InputField* focused_ = nullptr;
};

}  // namespace platform
