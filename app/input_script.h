#pragma once
// Timed input for headless runs. One command a line, '#' starts a comment:
//   <seconds> stick <x> <y>      joystick from now on (a finger is held while it is not 0,0)
//   <seconds> press <x> <y>      pointer down at a pixel of a 720 x 1280 screen (y up),
//                                the same place on a screen of another size
//   <seconds> release            pointer up
//   <seconds> tap <x> <y>        press now, release next frame
//   <seconds> key <Name>         one key press (Escape, Back, Space, Enter, R, X,
//                                Keypad0..Keypad9, KeypadEnter, Digit0..Digit9, ...)
// Seconds count real frame time since the start of the run.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/vector2.h"

namespace swarmfall {

class InputScript {
 public:
  struct Command {
    float time = 0.0f;
    enum Kind { Stick, Press, Release, Tap, KeyPress } kind = Stick;
    platform::Vector2 v{};
    platform::Key key = platform::Key::None;
  };

  static constexpr std::size_t kMaxFileBytes = 4u << 20;  ///< hours of scripted play

  // False with `error` set ("line 3: ...") when the text is malformed.
  bool Parse(const std::string& text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);
  // Feeds platform::Input for the frame that starts at `now` seconds.
  void Feed(float now);
  bool finished() const { return next_ >= commands_.size() && !tapRelease_; }
  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
  std::size_t next_ = 0;
  bool tapRelease_ = false;
  bool stickHeld_ = false;
  bool stickUsed_ = false;        ///< the script has steered at some point
  platform::Vector2 stick_{};
  platform::Vector2 stickAnchor_{360, 320};  ///< where the virtual finger rests
  std::vector<platform::Key> keysUp_;
};

}  // namespace swarmfall
