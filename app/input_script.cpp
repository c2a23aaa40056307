/*
 * Turns a text script of timed commands into calls on platform::Input. Parse checks the text and
 * stores the commands in time order; LoadFile does so for a file and names it in the error. Feed
 * then runs once a frame: it lets go of what the last call pressed for one frame, plays the
 * commands that are due, and sets the joystick last. What is still held lives in the object
 * between calls.
 */
#include "app/input_script.h"

#include <sstream>

#include "platform/storage/storage.h"
#include "platform/ui/screen.h"

namespace swarmfall {

using platform::Input;
using platform::Key;
using platform::Vector2;

namespace {
struct KeyName {
  const char* name;
  Key key;
};
// Names must match in full and in case. Key::None has no entry, so Parse can use it to mean that
// no name matched.
const KeyName kKeys[] = {{"Escape", Key::Escape}, {"Back", Key::Back}, {"Space", Key::Space},
                         {"Enter", Key::Enter},   {"W", Key::W},       {"A", Key::A},
                         {"S", Key::S},           {"D", Key::D},       {"Up", Key::Up},
                         {"Down", Key::Down},     {"Left", Key::Left}, {"Right", Key::Right},
                         {"R", Key::R},           {"X", Key::X},       {"C", Key::C},
                         {"K", Key::K},           {"P", Key::P},
                         {"Keypad0", Key::Keypad0}, {"Keypad1", Key::Keypad1}, {"Keypad2", Key::Keypad2},
                         {"Keypad3", Key::Keypad3}, {"Keypad4", Key::Keypad4}, {"Keypad5", Key::Keypad5},
                         {"Keypad6", Key::Keypad6}, {"Keypad7", Key::Keypad7}, {"Keypad8", Key::Keypad8},
                         {"Keypad9", Key::Keypad9}, {"KeypadEnter", Key::KeypadEnter},
                         {"Digit0", Key::Digit0},   {"Digit1", Key::Digit1},   {"Digit2", Key::Digit2},
                         {"Digit3", Key::Digit3},   {"Digit4", Key::Digit4},   {"Digit5", Key::Digit5},
                         {"Digit6", Key::Digit6},   {"Digit7", Key::Digit7},   {"Digit8", Key::Digit8},
                         {"Digit9", Key::Digit9}};
}  // namespace

// Starts from an empty list. On failure the commands before the bad line stay in it, so a caller
// must go by the result.
bool InputScript::Parse(const std::string& text, std::string& error) {
  commands_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  float last = 0.0f;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    std::string verb;
    Command c;
    if (!(ls >> c.time)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(lineNo) + ": expected a time in seconds";
      return false;
    }
    // Equal times are allowed and run in file order. Feed stops at the first command not yet due,
    // so an earlier time further down would be held up. The last time starts at 0, so a negative
    // time is refused too.
    if (c.time < last) {
      error = "line " + std::to_string(lineNo) + ": times must not go backwards";
      return false;
    }
    last = c.time;
    if (!(ls >> verb)) {
      error = "line " + std::to_string(lineNo) + ": expected a command after the time";
      return false;
    }
    bool ok = true;
    if (verb == "stick") {
      c.kind = Command::Stick;
      ok = static_cast<bool>(ls >> c.v.x >> c.v.y);
    } else if (verb == "press" || verb == "tap") {
      c.kind = verb == "press" ? Command::Press : Command::Tap;
      ok = static_cast<bool>(ls >> c.v.x >> c.v.y);
    } else if (verb == "release") {
      c.kind = Command::Release;
    } else if (verb == "key") {
      c.kind = Command::KeyPress;
      std::string name;
      ok = static_cast<bool>(ls >> name);
      c.key = Key::None;
      for (const KeyName& k : kKeys)
        if (name == k.name) c.key = k.key;
      ok = ok && c.key != Key::None;
    } else {
      error = "line " + std::to_string(lineNo) + ": unknown command '" + verb + "'";
      return false;
    }
    if (!ok) {
      error = "line " + std::to_string(lineNo) + ": bad arguments for '" + verb + "'";
      return false;
    }
    // The release command reads no arguments, so without this test "2 release 5" would pass.
    if (std::string junk; ls >> junk) {
      error = "line " + std::to_string(lineNo) + ": unexpected '" + junk + "' after the '" + verb + "' command";
      return false;
    }
    commands_.push_back(c);
  }
  return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
  // A regular file of bounded size: a device or a pipe never ends.
  std::vector<std::uint8_t> bytes;
  if (!platform::Storage::ReadAll(path, bytes, kMaxFileBytes, &error)) {
    error = "input script: " + error;
    return false;
  }
  if (!Parse(std::string(bytes.begin(), bytes.end()), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

namespace {
// A script's places are on the 720 x 1280 reference screen: the same control on any window.
Vector2 OnScreen(Vector2 v) {
  // On a screen of 1080 x 1920 the point 360, 320 becomes 540, 480.
  return {v.x * static_cast<float>(platform::Screen::width()) / 720.0f, v.y * static_cast<float>(platform::Screen::height()) / 1280.0f};
}
}  // namespace

void InputScript::Feed(float now) {
  // Releases go before the new commands, so a key due again in this frame is let go and pressed
  // anew, not released right after its press.
  for (Key k : keysUp_) Input::SetKey(k, false);
  keysUp_.clear();
  if (tapRelease_) {
    Input::SetPointer(false, Input::pointerPosition());
    tapRelease_ = false;
  }
  // After a long frame several commands can be due; they all run in this one call.
  while (next_ < commands_.size() && commands_[next_].time <= now) {
    const Command& c = commands_[next_++];
    switch (c.kind) {
      case Command::Stick: {
        bool held = c.v.sqrMagnitude() > 0.0f;
        stick_ = c.v;
        // The finger goes down only when the stick leaves 0,0 and up only when it returns; a
        // change of direction in between leaves the pointer alone.
        if (held && !stickHeld_) Input::SetPointer(true, OnScreen(stickAnchor_));
        if (!held && stickHeld_) Input::SetPointer(false, OnScreen(stickAnchor_));
        stickHeld_ = held;
        break;
      }
      case Command::Press: Input::SetPointer(true, OnScreen(c.v)); break;
      case Command::Release: Input::SetPointer(false, Input::pointerPosition()); break;
      case Command::Tap:
        Input::SetPointer(true, OnScreen(c.v));
        // finished() stays false until the next call has sent this release.
        tapRelease_ = true;
        break;
      case Command::KeyPress:
        Input::SetKey(c.key, true);
        keysUp_.push_back(c.key);
        break;
    }
  }
  // The stick holds its value between commands, over whatever a window reported.
  if (stickHeld_) Input::SetJoystick(stick_);
  else if (stickUsed_) Input::SetJoystick({});
  // Until this is set, a resting stick writes nothing and the joystick keeps its value from
  // elsewhere.
  stickUsed_ = stickUsed_ || stickHeld_;
}

}  // namespace swarmfall
