/*
 * Holds the input state that backends feed and a frame reads. NewFrame drops the last frame's
 * edges and text, then SetPointer and SetKey compare each report with the stored held state to
 * raise new edges, so calling NewFrame after them would lose those edges. Capture packs the state
 * into a snapshot and Restore puts it back without a backend.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace platform {

void Input::NewFrame() {
  state_->pointerDown = state_->pointerUp = false;
  state_->pointerOverUi = false;
  state_->keyDown.fill(false);
  state_->inputString.clear();  // keeps its buffer: no allocation per frame
}

void Input::AddText(std::string_view typed) {
  if (state_->inputString.capacity() < kMaxTextPerFrame) state_->inputString.reserve(kMaxTextPerFrame);
  // With 60 bytes already held the room is 4, so a 10-byte piece keeps its first 4. The min keeps
  // this unsigned subtraction from wrapping.
  std::size_t room = kMaxTextPerFrame - std::min(kMaxTextPerFrame, state_->inputString.size());
  state_->inputString.append(typed.substr(0, std::min(room, typed.size())));
}

void Input::SetJoystick(Vector2 v) { state_->joystick = Vector2::ClampMagnitude(v, 1.0f); }

void Input::SetPointer(bool held, Vector2 position) {
  state_->pointerPos = position;
  // Edges are only raised here, so a press and release reported within one frame leave both
  // pointerDown and pointerUp true and pointerHeld false.
  if (held && !state_->pointerHeld) state_->pointerDown = true, state_->lastPressWasPointer = true;
  if (!held && state_->pointerHeld) state_->pointerUp = true;
  state_->pointerHeld = held;
}

void Input::SetKey(Key k, bool held) {
  auto i = static_cast<std::size_t>(k);
  // A repeated report of a held key raises no second edge.
  if (held && !state_->keyHeld[i]) state_->keyDown[i] = true, state_->lastPressWasPointer = false;
  state_->keyHeld[i] = held;
}

void Input::Capture(Snapshot& out) {
  out.joystick = state_->joystick;
  out.pointerPosition = state_->pointerPos;
  out.pointerDown = state_->pointerDown;
  out.pointerUp = state_->pointerUp;
  out.pointerHeld = state_->pointerHeld;
  out.keysDown = out.keysHeld = 0;
  for (std::size_t i = 0; i < state_->keyDown.size(); ++i) {
    if (state_->keyDown[i]) out.keysDown |= std::uint64_t{1} << i;
    if (state_->keyHeld[i]) out.keysHeld |= std::uint64_t{1} << i;
  }
  out.text = state_->inputString;
}

// Edges are written directly: going through SetPointer or SetKey would derive them from whatever
// was held before.
void Input::Restore(const Snapshot& s) {
  state_->joystick = s.joystick;
  state_->pointerPos = s.pointerPosition;
  state_->pointerDown = s.pointerDown;
  state_->pointerUp = s.pointerUp;
  state_->pointerHeld = s.pointerHeld;
  for (std::size_t i = 0; i < state_->keyDown.size(); ++i) {
    state_->keyDown[i] = (s.keysDown >> i) & 1u;
    state_->keyHeld[i] = (s.keysHeld >> i) & 1u;
  }
  state_->inputString.clear();
  AddText(s.text);
}

void Input::Reset() { *state_ = State{}; }

}  // namespace platform
