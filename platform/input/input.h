#pragma once
// What the player does this frame. A backend (window, script, autopilot)
// feeds it before the frame; game code only reads it.
//
// Pointer edges, frame by frame (one press and release):
//   frame | backend             | pointerDown | pointerHeld | pointerUp
//   n     | SetPointer(true)    | true        | true        | false
//   n+1   | (nothing)           | false       | true        | false
//   n+2   | SetPointer(false)   | false       | false       | true
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/vector2.h"

namespace platform {

// Keypad0..9 and KeypadEnter are the numeric keypad; Digit0..9 the digits of the top row.
enum class Key : std::uint8_t {
  None, Escape, Back, Space, Enter, W, A, S, D, Up, Down, Left, Right, R, X, C, K, P,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadEnter,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count
};

class Input {
 public:
  // Everything a frame's readers can see, as the backends left it before the
  // frame: a recording keeps it, a replay puts it back (Restore) instead of
  // asking a backend. The UI's own pointerOverUi is worked out in the frame.
  struct Snapshot {
    Vector2 joystick{};
    Vector2 pointerPosition{};
    bool pointerDown = false, pointerUp = false, pointerHeld = false;
    std::uint64_t keysDown = 0, keysHeld = 0;  ///< bit i: Key(i)
    std::string text;
    bool operator==(const Snapshot& o) const {
      return joystick == o.joystick && pointerPosition == o.pointerPosition && pointerDown == o.pointerDown &&
             pointerUp == o.pointerUp && pointerHeld == o.pointerHeld && keysDown == o.keysDown &&
             keysHeld == o.keysHeld && text == o.text;
    }
  };
  static_assert(static_cast<std::size_t>(Key::Count) <= 64, "a snapshot keeps the keys in 64 bits");
  static void Capture(Snapshot& out);
  static void Restore(const Snapshot& s);

  // Game side.
  static Vector2 joystick() { return state_->joystick; }          ///< length 0..1; the dead zone is the caller's
  static bool GetPointerDown() { return state_->pointerDown; }     ///< pressed this frame
  static bool GetPointerUp() { return state_->pointerUp; }         ///< released this frame
  static bool GetPointer() { return state_->pointerHeld; }
  static Vector2 pointerPosition() { return state_->pointerPos; }  ///< screen pixels, origin bottom left, y up
  static bool GetKeyDown(Key k) { return state_->keyDown[static_cast<std::size_t>(k)]; }
  static bool GetKey(Key k) { return state_->keyHeld[static_cast<std::size_t>(k)]; }
  // A click/tap that landed on a UI control this frame (consumed by the UI).
  static bool pointerOverUi() { return state_->pointerOverUi; }
  // The last press was a touch or click, not a key or button: what the
  // screen offers to press by key (key hints) can step aside.
  static bool lastPressWasPointer() { return state_->lastPressWasPointer; }
  // Text typed this frame while text input is on (UTF-8); '\b' stands for
  // a backspace and '\n' for Enter, in the order they were typed.
  static const std::string& inputString() { return state_->inputString; }
  // A text field has the focus: the backend turns text input on (the
  // on-screen keyboard on a phone) and keeps typed keys from the game.
  static void SetTextInputWanted(bool on) { state_->textInputWanted = on; }
  static bool textInputWanted() { return state_->textInputWanted; }

  // Backend side: call NewFrame first, then report what happened.
  static void NewFrame();
  static void SetJoystick(Vector2 v);
  static void SetPointer(bool held, Vector2 position);
  static void SetPointerPosition(Vector2 position) { state_->pointerPos = position; }
  static void SetKey(Key k, bool held);
  static void SetPointerOverUi(bool v) { state_->pointerOverUi = v; }
  static void AddText(std::string_view typed);  ///< at most kMaxTextPerFrame bytes a frame are kept
  static void Reset();
  static constexpr std::size_t kMaxTextPerFrame = 64;

  // Input's part of the engine context (platform/engine/engine_context.h).
  struct State {
    Vector2 joystick{};
    Vector2 pointerPos{};
    bool pointerDown = false, pointerUp = false, pointerHeld = false, pointerOverUi = false;
    bool textInputWanted = false;
    bool lastPressWasPointer = false;
    std::string inputString;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown{}, keyHeld{};
  };

 private:
  static State* const state_;
};

}  // namespace platform
