#include "app/window_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/run_loop.h"

#ifdef SWARMFALL_HAS_WINDOW
#include "app/game_app.h"
#include "app/input_script.h"
#include "app/replay_file.h"
#include "app/replay_overlay.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/device/stop_request.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/storage/storage.h"
#include "platform/time/process_clock.h"
#include "platform/ui/screen.h"
#include "world/palette.h"
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/game_probe.h"
#include "platform/scene/world.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "platform/ui/ui_system.h"
#include "shell/player_settings.h"
#include "shell/sa.h"
#endif

namespace swarmfall {

#ifndef SWARMFALL_HAS_WINDOW

bool RunWindow(const RunOptions&, int&) { return false; }
bool WindowBuilt() { return false; }

#else

using namespace platform;

bool WindowBuilt() { return true; }

#ifdef __EMSCRIPTEN__
namespace {
// Waits for the browser's next frame, as vertical sync would: the browser
// shows the canvas and delivers input meanwhile. A page out of sight gets no
// frames, so a tenth of a second also ends the wait (the game still sees
// that it went to the background, and saves).
EM_ASYNC_JS(void, WaitForBrowserFrame, (), {
  await new Promise(function(done) {
    var timer = setTimeout(done, 100);
    requestAnimationFrame(function() { clearTimeout(timer); done(); });
  });
});

// The page draws the canvas at no more device pixels a point than the game
// asks (web/page.js); it re-fits the canvas when that changes.
void ApplyPixelRatioCap(float cap) {
  static float applied = -1.0f;
  if (cap == applied) return;
  applied = cap;
  EM_ASM({ if (Module.setPixelRatioCap) Module.setPixelRatioCap($0); }, cap);
}

long webFrames = 0;
int webWatchControl = 0;   ///< the page's replay bar: 1 pause, 2 speed 1, 3 speed 2, 4 speed 4, 5 leave
bool webWatching = false;  ///< a replay is on screen
double webWorkMs = 0.0;       ///< the last frame's own time: the game's step and drawing, without the wait
double webWorkTotalMs = 0.0;  ///< the same, summed over all frames
}  // namespace

// The page's test hook: frames drawn, whether a run is on and its clock,
// whether the player lies dead, the player's ground position, the horde's
// size, the sounds the game has played, and the control that moves the game on (the dialog's OK, START, ...)
// with where it is drawn, as fractions of the canvas from its top left, as
// one JSON object. Also the settings' controls the test taps, where they show
// (`taps`), whether the battery saver is on and the frame rate the game asks for.
extern "C" EMSCRIPTEN_KEEPALIVE const char* swarmfall_page_state() {
  static char text[1024];
  const Player* p = Player::scr;
  const GameManager* gm = GameManager::instance;
  Vector3 at = p && p->tr ? p->tr->position() : Vector3{};
  const GameObject* control = World::current() ? GameProbe::FlowControl(*World::current(), true) : nullptr;
  Vector2 c;
  if (!control || !GameProbe::ScreenCenter(*control, c)) control = nullptr;
  const double w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
  // The end card's REPLAY, where it shows.
  const GameObject* replay =
      World::current() && !SA::IsGame() ? World::current()->FindFirst({"btn_replay_lose", "btn_replay_win"}) : nullptr;
  Vector2 r;
  if (!replay || !GameProbe::ScreenCenter(*replay, r)) replay = nullptr;
  char taps[256] = "";
  int used = 0;
  for (const char* name : {"btn_settings", "btn_battery_saver", "btn_back"}) {
    const GameObject* o = World::current() ? World::current()->Find(name) : nullptr;
    float alpha = 0.0f;
    bool interactable = false;
    Vector2 at;
    if (!o || !o->activeInHierarchy() || !UISystem::VisibleAlpha(o, alpha, interactable) || !interactable ||
        !GameProbe::ScreenCenter(*o, at))
      continue;
    used += std::snprintf(taps + used, sizeof taps - static_cast<std::size_t>(used), "%s\"%s\":[%.4f,%.4f]",
                          used ? "," : "", name, at.x / w, 1.0 - at.y / h);
  }
  std::snprintf(text, sizeof text,
                "{\"taps\":{%s},\"saver\":%s,\"targetFps\":%d,\"watching\":%s,\"replay\":%s,\"rx\":%.4f,\"ry\":%.4f,\"frames\":%ld,\"workMs\":%.2f,\"workTotalMs\":%.1f,\"started\":%s,\"gameTime\":%.3f,"
                "\"dead\":%s,\"x\":%.3f,\"z\":%.3f,\"enemies\":%d,\"sounds\":%ld,\"control\":\"%s\",\"cx\":%.4f,\"cy\":%.4f}",
                taps, PlayerSettings::Current().batterySaver ? "true" : "false", Device::targetFrameRate(),
                webWatching ? "true" : "false", replay ? "true" : "false", replay ? r.x / w : 0.0,
                replay ? 1.0 - r.y / h : 0.0, webFrames, webWorkMs, webWorkTotalMs, gm && gm->isGameStarted ? "true" : "false",
                gm ? static_cast<double>(gm->gameTime) : 0.0, p && p->isDead ? "true" : "false",
                static_cast<double>(at.x), static_cast<double>(at.z),
                gm ? static_cast<int>(gm->aliveEnemies.size()) : 0, Audio::playCount(), control ? control->name.c_str() : "",
                control ? c.x / w : 0.0, control ? 1.0 - c.y / h : 0.0);
  return text;
}

// The page's replay bar, pressed (see webWatchControl).
extern "C" EMSCRIPTEN_KEEPALIVE void swarmfall_watch_control(int what) { webWatchControl = what; }
#endif

namespace {

// One run in a window; `replayWanted` gets the replay the end card's REPLAY asked for.
bool RunWindowOnce(const RunOptions& o, int& exitCode, std::string& replayWanted) {
  const bool shotOnly = !o.screenshot.empty();
  const bool watching = !o.replay.empty();
  Window window;
  Window::Options wo;
  wo.title = watching ? "Swarmfall replay: Space pauses, 1 2 4 set the speed, Escape leaves" : "Swarmfall";
  wo.width = o.width;
  wo.height = o.height;
  // A replay is watched on a screen the size it was played on (the game read that size).
  // Read once: the run takes the file over; one that cannot be read or
  // checked is left to the run, which says why.
  std::vector<std::uint8_t> replayBytes;
  ReplayFile replayFile;
  const bool replayRead =
      watching && Storage::ReadAll(o.replay, replayBytes, ReplayFile::kMaxFileBytes) &&
      ReplayFile::Decode(replayBytes.data(), replayBytes.size(), replayFile) == ReplayFile::Error::None;
  if (replayRead && !replayFile.frames.empty()) {
    wo.width = replayFile.frames.front().screenWidth;
    wo.height = replayFile.frames.front().screenHeight;
  }
  // A screenshot needs no visible window: hidden under a display, offscreen
  // surface without one (and always offscreen for --headless).
  wo.display = !shotOnly ? Window::Display::Screen : (o.headless ? Window::Display::Offscreen : Window::Display::Hidden);
  wo.vsync = !shotOnly;
  std::string error;
  if (!window.Open(wo, &error)) {
    if (shotOnly) {
      std::fprintf(stderr, "swarmfall: cannot render the screenshot: %s\n", error.c_str());
      exitCode = 1;
      return true;
    }
    return false;  // the caller says, in one line, that it runs headless instead
  }
  // Something on screen at once, in the loading screen's colour: the
  // renderer's fonts and shaders, the sound and the game's content and scenes
  // are set up after it.
  window.PresentClear(palette::kNight);
  const double firstFrameSeconds = ProcessClock::SecondsSinceStart();
  Renderer renderer;
  if (!renderer.Init({}, &error)) {
    std::fprintf(stderr, "swarmfall: cannot draw: %s\n", error.c_str());
    if (shotOnly) {
      exitCode = 1;
      return true;
    }
    return false;
  }
  std::shared_ptr<SdlAudio> audio;
  if (!shotOnly) {
    audio = std::make_shared<SdlAudio>();
    if (audio->Open(&error)) Audio::SetBackend(audio);
    else std::fprintf(stderr, "swarmfall: playing without sound: %s\n", error.c_str());
    Device::SetBackend(std::make_shared<SdlDevice>());
  }

  RunOptions run = o;
  // Every run played at the window is kept among the last few in replays/.
  run.keepRecentReplays = !shotOnly && !watching;
  FrameHooks hooks;
  // A person plays the window; the runner only works the panels for a
  // scripted or autopiloted run (a screenshot of a level in play: --autopilot).
  hooks.pressFlowControls = o.autopilot || !o.inputScript.empty();
  hooks.printReport = shotOnly || !o.reportFile.empty();
  hooks.pollInput = [&] {
    window.PollEvents();
    Screen::SetSize(window.pixelWidth(), window.pixelHeight());
  };
  hooks.afterUi = [&] {
    if (Input::pointerOverUi()) window.SuppressStick();
  };
  hooks.perFrame = [&](GameApp& app) {
    bool paused = false;
    if (window.TakePauseChange(&paused)) {
      app.SendToBackground(paused);
#ifdef __EMSCRIPTEN__
      // The page went out of sight: the save just written goes to the browser's storage now.
      if (paused) EM_ASM(if (Module.storeSave) Module.storeSave(true););
#endif
    }
  };
  auto last = std::chrono::steady_clock::now();
  if (!shotOnly) {
    hooks.frameTime = [&] {
      // The game asks for its frame rate (60) with vertical sync off: wait out the rest of the frame.
#ifdef __EMSCRIPTEN__
      ++webFrames;
      webWorkMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - last).count();
      webWorkTotalMs += webWorkMs;
      // Paced by the display, as vertical sync would; below the display's rate
      // (the battery saver's 30) every other frame of the browser is let pass.
      const int fps = Device::targetFrameRate();
      const auto due = last + std::chrono::microseconds(fps > 0 ? 1000000 / fps - 4000 : 0);
      do WaitForBrowserFrame(); while (fps > 0 && fps < 60 && std::chrono::steady_clock::now() < due);
      ApplyPixelRatioCap(Device::pixelRatioCap());
#else
      if (int fps = Device::targetFrameRate(); fps > 0) {
        auto due = last + std::chrono::microseconds(1000000 / fps);
        std::this_thread::sleep_until(due);
      }
#endif
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      // In whole tenths of a millisecond: nothing the game can tell apart, and
      // the replay keeps such a step in two bytes.
      dt = std::min(dt, 0.1f);
      return static_cast<float>(static_cast<int>(dt * 10000.0f + 0.5f)) / 10000.0f;
    };
  }
  hooks.quit = [&] { return window.shouldQuit(); };
  bool shotWritten = false;
  // A replay watched: the bar (the page has its own) and the catch-up
  // screen, made before the game's world, which stays the current one.
  std::unique_ptr<ReplayOverlay> overlay;
#ifdef __EMSCRIPTEN__
  if (watching) overlay = std::make_unique<ReplayOverlay>(false);
#else
  if (watching) overlay = std::make_unique<ReplayOverlay>(true);
#endif
  float watchProgress = 0.0f;
  InputScript viewerScript;
  // Over the game's frame, after its UI: nothing of the game sees it.
  auto drawOverlay = [&](bool catchingUp) {
    overlay->Show(catchingUp, watchProgress, window.pixelWidth(), window.pixelHeight());
    renderer.DrawUi(overlay->world(), nullptr);
  };
  auto draw = [&] {
    renderer.BeginFrame(window.pixelWidth(), window.pixelHeight());
    renderer.DrawWorld(*World::current());
    // The game draws its own floating joystick; the window's stays undrawn.
    renderer.DrawUi(*World::current(), nullptr);
    if (overlay) drawOverlay(false);
    renderer.EndFrame();
  };
  if (watching) {
    // The window's keys and the replay bar steer the watching, never the
    // game (it reads the recorded input): Space or PAUSE pauses (the frame
    // stays drawn), 1, 2 and 4 set the speed (a frame in 2 or 4 drawn),
    // Escape, BACK or closing leaves.
    long stepped = 0;
    // The viewer's own pointer and keys: the recording's are put back for
    // every game frame in between, and must not turn the viewer's press into
    // a lost or a second one.
    Input::Snapshot viewer;
    // An input script given with the replay is the viewer's hand (on the
    // bar and the keys), on a clock of its own: a 60th of a second a look.
    if (!o.inputScript.empty()) {
      std::string error;
      if (!viewerScript.LoadFile(o.inputScript, error)) {
        std::fprintf(stderr, "swarmfall: %s\n", error.c_str());
        exitCode = 2;
        Audio::SetBackend(nullptr);
        Device::SetBackend(nullptr);
        return true;
      }
    }
    long looks = 0;
    auto keys = [&]() -> bool {
      Input::Restore(viewer);
      Input::NewFrame();
      window.PollEvents();
      if (!o.inputScript.empty()) viewerScript.Feed(static_cast<float>(looks++) / 60.0f);
      Input::Capture(viewer);
      if (window.shouldQuit() || StopRequest::requested() || Input::GetKeyDown(Key::Escape) ||
          Input::GetKeyDown(Key::Back))
        return false;
      if (Input::GetKeyDown(Key::Space)) overlay->Press(ReplayOverlay::Control::Pause);
      if (Input::GetKeyDown(Key::Digit1) || Input::GetKeyDown(Key::Keypad1)) overlay->Press(ReplayOverlay::Control::Speed1);
      if (Input::GetKeyDown(Key::Digit2) || Input::GetKeyDown(Key::Keypad2)) overlay->Press(ReplayOverlay::Control::Speed2);
      if (Input::GetKeyDown(Key::Digit4) || Input::GetKeyDown(Key::Keypad4)) overlay->Press(ReplayOverlay::Control::Speed4);
#ifdef __EMSCRIPTEN__
      // The page's bar under a finger does what the keys do.
      const int pressed = webWatchControl;
      webWatchControl = 0;
      if (pressed >= 1 && pressed <= 5) overlay->Press(static_cast<ReplayOverlay::Control>(pressed - 1));
#else
      overlay->HandlePointer(window.pixelWidth(), window.pixelHeight());
#endif
      return !overlay->leaving();
    };
    auto lastPoll = std::chrono::steady_clock::now();
    long watchCalls = 0;
    hooks.watch = [&, keys](bool& show, bool catchingUp, float progress) {
      watchProgress = progress;
      ++watchCalls;
      if (catchingUp) {
        // A shot taken while catching up is of the catch-up screen.
        const bool shotNow = shotOnly && watchCalls >= o.frames;
        // The run before the level is played undrawn, as fast as it goes; the
        // window still answers (Escape leaves) and shows how far it has got.
        const auto now = std::chrono::steady_clock::now();
        if (shotOnly ? !shotNow : now - lastPoll < std::chrono::milliseconds(50)) return true;
        lastPoll = now;
        if (!shotOnly && !keys()) return false;
        renderer.BeginFrame(window.pixelWidth(), window.pixelHeight());
        drawOverlay(true);
        renderer.EndFrame();
        if (shotNow) {
          shotWritten = renderer.SavePng(o.screenshot);
          return false;
        }
        window.Swap();
#ifdef __EMSCRIPTEN__
        WaitForBrowserFrame();
#endif
        return true;
      }
      if (!keys()) return false;
      while (overlay->paused()) {
        draw();
        window.Swap();
#ifdef __EMSCRIPTEN__
        WaitForBrowserFrame();
#else
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
#endif
        if (!keys()) return false;
      }
      show = ++stepped % overlay->speed() == 0;
      return true;
    };
  }
  hooks.present = [&](long frame, bool lastFrame, RunReport& report) -> float {
    // A late shot steps the long run-up undrawn, as a headless run would; the
    // first frame is still drawn (the start-up figures) and the tail settles
    // what looks keep from frame to frame (trails) before the picture.
    if (shotOnly && o.drawLast > 0 && frame > 0 && frame < o.frames - o.drawLast) return -1.0f;
    draw();
    const RenderStats& s = renderer.stats();
    report.hasRender = true;
    report.drawCalls = s.drawCalls;
    report.instances = s.instances;
    report.culled = s.culled;
    if (shotOnly && lastFrame && !shotWritten) {
      shotWritten = renderer.SavePng(o.screenshot);
      if (!shotWritten) std::fprintf(stderr, "swarmfall: cannot write the screenshot %s\n", o.screenshot.c_str());
    }
    window.Swap();
    if (frame == 0) {
      report.firstFrameSeconds = firstFrameSeconds;
      report.firstGameFrameSeconds = ProcessClock::SecondsSinceStart();
    }
    return s.renderMs;
  };
  if (!shotOnly && !watching) hooks.replayWanted = [&replayWanted](const std::string& path) { replayWanted = path; };
#ifdef __EMSCRIPTEN__
  // The page shows its replay bar (pause, speed, the file, back) while one plays.
  webWatching = watching;
  webWatchControl = 0;
  EM_ASM({ if (Module.setWatching) Module.setWatching($0, UTF8ToString($1)); }, watching ? 1 : 0, o.replay.c_str());
#endif
  if (replayRead) hooks.loadedReplay = &replayFile;
  exitCode = RunGame(run, hooks);
#ifdef __EMSCRIPTEN__
  webWatching = false;
  EM_ASM({ if (Module.setWatching) Module.setWatching(0, ''); });
#endif
  if (shotOnly && !shotWritten) exitCode = exitCode ? exitCode : 1;
  Audio::SetBackend(nullptr);
  Device::SetBackend(nullptr);
  return true;
}

}  // namespace

// The player's game; REPLAY on an end card watches the run just played (in a
// folder of its own, as any replay), and its end or Escape comes back to the game.
bool RunWindow(const RunOptions& o, int& exitCode) {
  for (;;) {
    std::string replay;
    if (!RunWindowOnce(o, exitCode, replay)) return false;
    if (replay.empty()) return true;
    RunOptions watch = o;
    watch.replay = replay;
    watch.dataDir = Storage::MakeTemporaryDirectory("swarmfall-");
    if (watch.dataDir.empty()) return true;  // nowhere to lay its save out: back to nothing, not to the player's folder
    watch.inputScript.clear();
    watch.autopilot = false;
    std::string none;
    int watched = 0;
    RunWindowOnce(watch, watched, none);
    Storage::RemoveTree(watch.dataDir);
    // Stopped by the system while watching: the player's game is not started again.
    if (StopRequest::requested()) return true;
  }
}

#endif

}  // namespace swarmfall
