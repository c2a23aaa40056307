#pragma once
// A desktop (or phone) window with an OpenGL ES 3.0 context — desktop GL 3.3
// core where ES is missing — that turns SDL events into platform::Input.
//
// What PollEvents reports, and where:
//   mouse / finger   Input pointer, in screen pixels with y up; a press also
//                    starts the floating joystick under the finger
//   floating stick   Input::joystick, 0..1 (the game applies its dead zone)
//   WASD / arrows    Input::joystick when no stick is held; keys as Key::W ...
//   gamepad          left stick and d-pad as joystick; Start = Escape, B = Back, A = Enter
//   Escape / Back    Key::Escape / Key::Back
//   typing           Input::AddText while a text field has the focus
//                    (SDL text input, the on-screen keyboard on a phone);
//                    other keys do not reach the game meanwhile
//   to background    TakePauseChange (forward to World::SendApplicationPause)
//   close button     shouldQuit
#include <cstdint>
#include <string>

#include "platform/input/input.h"
#include "platform/math/color.h"
#include "platform/sdl/floating_stick.h"

struct SDL_Window;

namespace platform {

class Window {
 public:
  enum class Display {
    Screen,     ///< a visible window; fails when there is no display
    Hidden,     ///< a hidden window, or an offscreen surface when there is no display (screenshots)
    Offscreen,  ///< always an offscreen surface (tests)
  };
  struct Options {
    std::string title = "Window";
    int width = 405, height = 720;  ///< pixels
    bool resizable = true;
    Display display = Display::Screen;
    int multisample = 4;  ///< samples per pixel; 0 or 1 for none; software rasterisers get none
    bool vsync = true;
  };

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Opens the window and makes its GL context current; false with one line in `error`.
  bool Open(const Options& options, std::string* error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Reads every pending event into Input. Call after Input::NewFrame.
  void PollEvents();
  // Queues an event as SDL reports it (window pixels, y down), read by the
  // next PollEvents: scripted input and tests.
  enum class PointerEvent { Down, Move, Up };
  void SimulatePointer(PointerEvent kind, int windowX, int windowY);
  void SimulateKey(Key key, bool down);
  // The press of this frame landed on the interface: no joystick for it.
  void SuppressStick();
  const FloatingStick& stick() const { return stick_; }

  bool shouldQuit() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // True once after the application went to the background or came back; `paused` tells which.
  bool TakePauseChange(bool* paused);

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  bool desktopGl() const { return desktopGl_; }
  bool softwareGl() const { return software_; }  ///< a CPU rasteriser (llvmpipe under Xvfb)
  const std::string& driver() const { return driver_; }  ///< e.g. "x11", "offscreen"
  void Swap();
  // Shows one frame of plain `colour` at once: the first look of the program
  // while the renderer, the sound and the game are still being set up.
  void PresentClear(Color colour);

 private:
  bool CreateWithContext(const Options& o, bool es, int samples, std::string* error);
  bool CreateBest(const Options& o, int multisample, std::string* error);
  void DestroyWindow();
  void UpdateSize();
  void SyncTextInput();
  void OnPointer(bool held, int windowX, int windowY);
  void FeedJoystick();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool subsystems_ = false;  ///< this window holds SDL's video and game controller systems
  bool glLibrary_ = false;  ///< this window holds the GL library (loaded once for every try at a window)
  int pixelWidth_ = 0, pixelHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
  bool desktopGl_ = false;
  bool software_ = false;
  bool visible_ = false;  ///< a window on a screen (its swaps pace the frames)
  void* pendingFrame_ = nullptr;  ///< the GL fence of the last frame not shown on a screen
  std::string driver_;
  bool quit_ = false;
  bool pauseChanged_ = false, paused_ = false;
  bool pointerHeld_ = false;
  bool stickSuppressed_ = false;
  bool textInput_ = true;  ///< SDL starts with text input on; the first poll turns it off
  FloatingStick stick_;
  std::uint32_t keyMask_ = 0;  ///< held direction keys: bit 0 up, 1 down, 2 left, 3 right
  std::uint32_t padMask_ = 0;  ///< held d-pad buttons, same bits
  float padX_ = 0, padY_ = 0;  ///< left stick, -1..1, y up
};

}  // namespace platform
