#include "platform/input/input.h"

#include <algorithm>

namespace platform {

void Input::NewFrame() {
  pointerDown_ = pointerUp_ = false;
  pointerOverUi_ = false;
  keyDown_.fill(false);
  inputString_.clear();  // keeps its buffer: no allocation per frame
}

void Input::AddText(std::string_view typed) {
  if (inputString_.capacity() < kMaxTextPerFrame) inputString_.reserve(kMaxTextPerFrame);
  std::size_t room = kMaxTextPerFrame - std::min(kMaxTextPerFrame, inputString_.size());
  inputString_.append(typed.substr(0, std::min(room, typed.size())));
}

void Input::SetJoystick(Vector2 v) { joystick_ = Vector2::ClampMagnitude(v, 1.0f); }

void Input::SetPointer(bool held, Vector2 position) {
  pointerPos_ = position;
  if (held && !pointerHeld_) pointerDown_ = true, lastPressWasPointer_ = true;
  if (!held && pointerHeld_) pointerUp_ = true;
  pointerHeld_ = held;
}

void Input::SetKey(Key k, bool held) {
  auto i = static_cast<std::size_t>(k);
  if (held && !keyHeld_[i]) keyDown_[i] = true, lastPressWasPointer_ = false;
  keyHeld_[i] = held;
}

void Input::Capture(Snapshot& out) {
  out.joystick = joystick_;
  out.pointerPosition = pointerPos_;
  out.pointerDown = pointerDown_;
  out.pointerUp = pointerUp_;
  out.pointerHeld = pointerHeld_;
  out.keysDown = out.keysHeld = 0;
  for (std::size_t i = 0; i < keyDown_.size(); ++i) {
    if (keyDown_[i]) out.keysDown |= std::uint64_t{1} << i;
    if (keyHeld_[i]) out.keysHeld |= std::uint64_t{1} << i;
  }
  out.text = inputString_;
}

void Input::Restore(const Snapshot& s) {
  joystick_ = s.joystick;
  pointerPos_ = s.pointerPosition;
  pointerDown_ = s.pointerDown;
  pointerUp_ = s.pointerUp;
  pointerHeld_ = s.pointerHeld;
  for (std::size_t i = 0; i < keyDown_.size(); ++i) {
    keyDown_[i] = (s.keysDown >> i) & 1u;
    keyHeld_[i] = (s.keysHeld >> i) & 1u;
  }
  inputString_.clear();
  AddText(s.text);
}

void Input::Reset() {
  joystick_ = {};
  pointerPos_ = {};
  pointerDown_ = pointerUp_ = pointerHeld_ = pointerOverUi_ = false;
  lastPressWasPointer_ = false;
  keyDown_.fill(false);
  keyHeld_.fill(false);
  inputString_.clear();
  textInputWanted_ = false;
}

}  // namespace platform
