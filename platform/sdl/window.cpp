/*
 * Owns one SDL window with its GL context and turns SDL's event queue into the state that Input
 * and Screen hold. Open picks a video driver, then tries contexts from the most to the least
 * wanted, and Close gives back what Open took, in reverse. Once a frame PollEvents drains the
 * queue: pointer events go through OnPointer, key and pad events update held masks, and
 * FeedJoystick ends the poll by merging them into one joystick value. Simulated input joins the
 * same queue, so it takes the same path. Swap ends a frame and does its own pacing when nothing is
 * on a screen.
 */
#include "platform/sdl/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/input/input.h"
#include "platform/sdl/gl_api.h"
#include "platform/ui/screen.h"

namespace platform {

namespace {

// Works on scancodes, which name a key's place on the keyboard and not its letter, so W, A, S and
// D keep their shape under another layout. A key without a mapping gives None, which PollEvents
// drops.
Key KeyFor(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_X: return Key::X;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_K: return Key::K;
    case SDL_SCANCODE_P: return Key::P;
    default: break;
  }
  // SDL numbers the keypad 1..9 then 0, and the top row 1..9 then 0.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
  // Zero comes after nine in SDL's order, so it is mapped by name; the offset above covers one to
  // nine, and needs Keypad1 to Keypad9 to be consecutive.
  if (sc == SDL_SCANCODE_KP_0) return Key::Keypad0;
  // Scancode 4 lies 3 past scancode 1, so it gives Digit1 + 3. This holds only while the digit
  // keys are consecutive in Key.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return Key::Digit0;
  return Key::None;
}

// The keypad's Enter also confirms like the main Enter key.
void SetKeyFromScancode(SDL_Scancode sc, Key k, bool down) {
  Input::SetKey(k, down);
  if (sc == SDL_SCANCODE_KP_ENTER) Input::SetKey(Key::Enter, down);
}

// Direction bits: 0 up, 1 down, 2 left, 3 right.
std::uint32_t DirectionBit(Key k) {
  // Keys that do not steer give 0, which leaves the held mask unchanged whether PollEvents sets or
  // clears it.
  switch (k) {
    case Key::W:
    case Key::Up: return 1u;
    case Key::S:
    case Key::Down: return 2u;
    case Key::A:
    case Key::Left: return 4u;
    case Key::D:
    case Key::Right: return 8u;
    default: return 0u;
  }
}

// Opposite directions cancel, and a diagonal is cut back to length 1 so it is no faster than a
// straight line: up and right, mask 9, gives (1, 1) and then about (0.707, 0.707).
Vector2 FromMask(std::uint32_t m) {
  Vector2 v{((m & 8u) ? 1.0f : 0.0f) - ((m & 4u) ? 1.0f : 0.0f), ((m & 1u) ? 1.0f : 0.0f) - ((m & 2u) ? 1.0f : 0.0f)};
  float len = v.magnitude();
  return len > 1.0f ? v / len : v;
}

}  // namespace

Window::~Window() { Close(); }

// Makes one attempt at a window and its context. The attributes must be set before
// SDL_CreateWindow, which chooses the pixel format from them. On failure both pointers are null,
// so the next attempt starts from nothing.
bool Window::CreateWithContext(const Options& o, bool es, int samples, std::string* error) {
  // SDL keeps these attributes globally; without the reset, an attempt without multisampling would
  // inherit the samples of the one before it.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  if (samples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.display != Display::Screen) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    if (error) *error = std::string("window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error) *error = std::string("window: no OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

// Hints come before the video system starts, because the driver is chosen there. Failures before
// subsystems_ is set undo the video system by hand; later ones go through Close.
bool Window::Open(const Options& o, std::string* error) {
  Close();
  if (o.display == Display::Offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
#ifndef __EMSCRIPTEN__  // a page has its one driver, the canvas
  else if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) {
    // No Wayland session: skip probing it (and its complaints on stderr).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
  }
#endif
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // fingers arrive as mouse events, not twice
  // Makes Android's Back button arrive as the AC_BACK key, which KeyFor maps to Key::Back, instead
  // of leaving the app at once.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const char* drv = video ? SDL_GetCurrentVideoDriver() : nullptr;
  bool headlessDriver = drv && (std::strcmp(drv, "offscreen") == 0 || std::strcmp(drv, "dummy") == 0);
  // A hidden window still needs a GL context, so when video fails to start or lands on the dummy
  // driver, it starts again on the offscreen one.
  if (o.display == Display::Hidden && (!video || (drv && std::strcmp(drv, "dummy") == 0))) {
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    drv = video ? SDL_GetCurrentVideoDriver() : nullptr;
    headlessDriver = false;
  }
  // The driver list above may fall through to offscreen, so a successful start does not yet mean a
  // display; a Screen window treats a headless driver as an error.
  if (!video || (o.display == Display::Screen && headlessDriver)) {
    if (error) *error = video ? "window: no display available" : std::string("window: no display (") + SDL_GetError() + ")";
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  driver_ = drv ? drv : "";
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: no pads is fine
  subsystems_ = true;
  // Loading the GL driver is the slow part of opening a window: hold it, so
  // that a second window (without multisampling, below) does not load it again.
  glLibrary_ = SDL_GL_LoadLibrary(nullptr) == 0;

  std::string err;
  // An attempt counts as good only when the GL entry points load as well. They are loaded again
  // for every new context.
  auto create = [&](int multisample) {
    const char* missing = nullptr;
    if (!CreateBest(o, multisample, &err)) return false;
    if (gl::Load(&missing)) return true;
    err = std::string("window: OpenGL entry point missing: ") + (missing ? missing : "?");
    return false;
  };
  bool ok = create(o.multisample);
  if (ok) {
    const char* renderer = reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
    software_ = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                             std::strstr(renderer, "SwiftShader"));
    if (software_ && o.multisample > 1) {
      // Multisampling costs a software rasteriser about twenty times the frame.
      DestroyWindow();
      ok = create(0);
    }
  }
  // The message is copied out before Close, which also removes a window whose entry points failed
  // to load.
  if (!ok) {
    if (error) *error = err;
    Close();
    return false;
  }
  desktopGl_ = gl::IsDesktop();
  // The swap interval belongs to the current context, so it is set after the last context has been
  // made.
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  visible_ = o.display == Display::Screen && !headlessDriver;
  quit_ = false;
  UpdateSize();
  return true;
}

// ES 3.0 first (what phones have), then desktop GL 3.3; with multisampling, then without.
bool Window::CreateBest(const Options& o, int multisample, std::string* error) {
  // With 4 samples the order is ES with 4, ES with 0, desktop with 4, desktop with 0. With 0 or 1
  // samples the odd attempts would gain nothing over the even ones and are skipped. After a total
  // failure the error is that of the last attempt.
  for (int attempt = 0; attempt < 4; ++attempt) {
    bool es = attempt < 2;
    int samples = attempt % 2 == 0 ? multisample : 0;
    if (attempt % 2 == 1 && multisample <= 1) continue;
    if (CreateWithContext(o, es, samples, error)) return true;
  }
  return false;
}

// The fence belongs to the context and the context to the window, so they go in that order. The GL
// library and SDL's systems stay loaded, which lets Open make a second window cheaply.
void Window::DestroyWindow() {
  if (pendingFrame_ && context_) gl::glDeleteSync(static_cast<GLsync>(pendingFrame_));
  pendingFrame_ = nullptr;
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

// Each release is guarded by its own flag or pointer, so this can run on a window never opened,
// half opened or already closed.
void Window::Close() {
  DestroyWindow();
  if (glLibrary_) SDL_GL_UnloadLibrary();
  glLibrary_ = false;
  software_ = false;
  if (subsystems_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  subsystems_ = false;
}

void Window::PresentClear(Color c) {
  if (!window_) return;
  gl::glViewport(0, 0, pixelWidth_, pixelHeight_);
  gl::glClearColor(c.r, c.g, c.b, 1.0f);
  gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Swap();
}

// On a high-density screen the drawable has more pixels than the window has units: a 405 x 720
// window at scale 2 draws 810 x 1440. Both sizes are kept, because pointer events come in window
// units while Screen and the viewport use pixels.
void Window::UpdateSize() {
  SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  if (pixelWidth_ <= 0 || pixelHeight_ <= 0) SDL_GetWindowSize(window_, &pixelWidth_, &pixelHeight_);
  Screen::SetSize(pixelWidth_, pixelHeight_);
}

// Takes presses, drags, releases and hovering alike; comparing `held` with pointerHeld_ tells a
// new press from a drag, so pointerHeld_ may change only after that test.
void Window::OnPointer(bool held, int windowX, int windowY) {
  // Window coordinates to drawable pixels with y up.
  float sx = windowWidth_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_) : 1.0f;
  float sy = windowHeight_ > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_) : 1.0f;
  // With a 720 high window and 1440 pixels, window y 100 becomes 1440 - 200 = 1240.
  Vector2 p{static_cast<float>(windowX) * sx, static_cast<float>(pixelHeight_) - static_cast<float>(windowY) * sy};
  // A new press puts the stick's centre under the pointer, where it stays for the whole drag, and
  // lifts the suppression of the previous press. The radius follows the shorter side: 105.3 pixels
  // for 810 x 1440.
  if (held && !pointerHeld_) {
    stickSuppressed_ = false;
    stick_.visible = true;
    stick_.base = stick_.knob = p;
    stick_.radius = 0.13f * static_cast<float>(std::min(pixelWidth_, pixelHeight_));
  }
  if (held && stick_.visible) {
    // The knob follows the pointer up to the rim and then slides along it, so FeedJoystick gets a
    // length of at most 1. The division runs only when len exceeds the radius, so len is not zero
    // there.
    Vector2 d = p - stick_.base;
    float len = d.magnitude();
    stick_.knob = len > stick_.radius ? stick_.base + d * (stick_.radius / len) : p;
  }
  if (!held) stick_.visible = false;
  pointerHeld_ = held;
  Input::SetPointer(held, p);
}

// Goes through SDL's queue so that scripted input meets the same handling as a real mouse.
// PollEvents tells a drag from a hover by pointerHeld_ at the time it reads the event, not by the
// state stored here.
void Window::SimulatePointer(PointerEvent kind, int windowX, int windowY) {
  SDL_Event e{};
  if (kind == PointerEvent::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = windowX;
    e.motion.y = windowY;
    e.motion.state = pointerHeld_ ? SDL_BUTTON_LMASK : 0;
  } else {
    e.type = kind == PointerEvent::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = kind == PointerEvent::Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = windowX;
    e.button.y = windowY;
  }
  SDL_PushEvent(&e);
}

// The table is indexed by the value of Key, so its order must match that enum. Keys past its end,
// and index 0, are ignored. The zeroed event has repeat 0, so PollEvents does not drop it as a
// repeat.
void Window::SimulateKey(Key key, bool down) {
  static constexpr SDL_Scancode kCodes[] = {
      SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK, SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN,
      SDL_SCANCODE_W,       SDL_SCANCODE_A,      SDL_SCANCODE_S,       SDL_SCANCODE_D,     SDL_SCANCODE_UP,
      SDL_SCANCODE_DOWN,    SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,   SDL_SCANCODE_R,     SDL_SCANCODE_X,
      SDL_SCANCODE_C,       SDL_SCANCODE_K,      SDL_SCANCODE_P};
  auto i = static_cast<std::size_t>(key);
  if (i == 0 || i >= sizeof kCodes / sizeof kCodes[0]) return;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = kCodes[i];
  SDL_PushEvent(&e);
}

// Lasts until the next press. Hiding the stick also stops drags from moving it, and the joystick
// value changes when the next PollEvents reaches FeedJoystick.
void Window::SuppressStick() {
  stickSuppressed_ = true;
  stick_.visible = false;
}

// One source wins, with no mixing: a visible floating stick, then held keys and d-pad, then the
// analogue stick. A floating stick resting at its centre therefore gives zero even while a key is
// down.
void Window::FeedJoystick() {
  Vector2 v{};
  if (stick_.visible && !stickSuppressed_ && stick_.radius > 0) {
    v = (stick_.knob - stick_.base) / stick_.radius;
  } else if (keyMask_ | padMask_) {
    v = FromMask(keyMask_ | padMask_);
  } else {
    v = {padX_, padY_};
  }
  // On a grid of 1/4096 of the stick's reach, toward the centre (never past
  // the rim): finer than a thumb, and a recording keeps it in a few bytes.
  const auto grid = [](float c) { return std::trunc(c * 4096.0f) / 4096.0f; };
  // 0.70711 x 4096 is 2896.3, cut to 2896, which gives 0.70703. Truncating works toward zero for
  // both signs.
  Input::SetJoystick({grid(v.x), grid(v.y)});
}

void Window::SyncTextInput() {
  // A focused text field wants typed text (and, on a phone, the on-screen keyboard).
  bool want = Input::textInputWanted();
  if (want == textInput_) return;
  textInput_ = want;
  if (want) SDL_StartTextInput();
  else SDL_StopTextInput();
}

// Text input is synchronised first, because textInput_ decides below whether a key press is typing
// or a game key. The joystick is fed once, after the last event, from the final state.
void Window::PollEvents() {
  if (!window_) return;
  SyncTextInput();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_APP_WILLENTERBACKGROUND: pauseChanged_ = true, paused_ = true; break;
      case SDL_APP_DIDENTERFOREGROUND: pauseChanged_ = true, paused_ = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) pauseChanged_ = true, paused_ = true;
        // SDL also reports a restore when a maximised window shrinks back; the test of paused_
        // keeps that from counting as a return.
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && paused_) pauseChanged_ = true, paused_ = false;
#ifdef __EMSCRIPTEN__
        // A browser tab out of sight is a phone app in the background.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) pauseChanged_ = true, paused_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SHOWN && paused_) pauseChanged_ = true, paused_ = false;
#endif
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) OnPointer(true, e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) OnPointer(false, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (pointerHeld_) OnPointer(true, e.motion.x, e.motion.y);
        else OnPointer(false, e.motion.x, e.motion.y);
        break;
      case SDL_TEXTINPUT:
        if (textInput_) Input::AddText(e.text.text);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Only presses are held back: a release still passes, so a key held when the field got the
        // focus does not stay down in Input. Escape and Back pass too, so they can still reach the
        // game.
        if (textInput_ && down && e.key.keysym.scancode != SDL_SCANCODE_ESCAPE &&
            e.key.keysym.scancode != SDL_SCANCODE_AC_BACK) {
          // Typing: the keys go to the field, not to the game (digits are developer keys there).
          SDL_Scancode sc = e.key.keysym.scancode;
          // Backspace acts on key repeat, so holding it keeps deleting, while a held Enter
          // confirms once.
          if (sc == SDL_SCANCODE_BACKSPACE) Input::AddText("\b");
          if (!e.key.repeat && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)) Input::AddText("\n");
          break;
        }
        if (e.key.repeat) break;
        Key k = KeyFor(e.key.keysym.scancode);
        if (k == Key::None) break;
        SetKeyFromScancode(e.key.keysym.scancode, k, down);
        std::uint32_t bit = DirectionBit(k);
        keyMask_ = down ? (keyMask_ | bit) : (keyMask_ & ~bit);
        break;
      }
      // SDL sends axis and button events only for controllers that have been opened.
      case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(c);
        padX_ = padY_ = 0;
        padMask_ = 0;
        break;
      case SDL_CONTROLLERAXISMOTION: {
        // The axis runs from -32768 to 32767, so its lowest value would land just below -1 without
        // the clamp. SDL's y grows downward, hence the sign change for padY_.
        float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padX_ = v;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padY_ = -v;
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        std::uint32_t bit = 0;
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_START: Input::SetKey(Key::Escape, down); break;
          case SDL_CONTROLLER_BUTTON_B: Input::SetKey(Key::Back, down); break;
          case SDL_CONTROLLER_BUTTON_A: Input::SetKey(Key::Enter, down); break;
          // The d-pad steers like the arrow keys and moves through menus as they do.
          case SDL_CONTROLLER_BUTTON_DPAD_UP: bit = 1u, Input::SetKey(Key::Up, down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: bit = 2u, Input::SetKey(Key::Down, down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: bit = 4u, Input::SetKey(Key::Left, down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: bit = 8u, Input::SetKey(Key::Right, down); break;
          default: break;
        }
        padMask_ = down ? (padMask_ | bit) : (padMask_ & ~bit);
        break;
      }
      default: break;
    }
  }
  FeedJoystick();
}

// Reading clears the flag, so a change is reported once. If several changes come between two
// calls, the latest state is the one returned.
bool Window::TakePauseChange(bool* paused) {
  if (!pauseChanged_) return false;
  pauseChanged_ = false;
  if (paused) *paused = paused_;
  return true;
}

void Window::Swap() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // Nothing is shown on an offscreen surface or a hidden window, so nothing
  // throttles the driver: without waiting it queues frames up by the
  // thousand (gigabytes for a long screenshot run). Each frame waits for the
  // one before it, so the CPU stays at most one frame ahead.
  if (visible_) return;
  // The new fence marks the end of this frame's commands, but the wait is on the previous one, so
  // the CPU and GPU still overlap by a frame. The flush bit makes sure the commands waited for
  // have been submitted.
  GLsync done = gl::glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (pendingFrame_) {
    auto previous = static_cast<GLsync>(pendingFrame_);
    gl::glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 5000000000ULL);  // 5 s at most
    gl::glDeleteSync(previous);
  }
  pendingFrame_ = done;
}

}  // namespace platform
