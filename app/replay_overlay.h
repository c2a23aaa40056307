#pragma once
// What the window shows over a replay being watched, drawn after the game's
// frame from a UI world of its own. That world is never stepped and never
// the current one: the game's scene, its hit-testing and the input it reads
// back from the recording never see it, and nothing in it reaches the game.
//   - the replay bar at the foot of the screen: a "REPLAY" mark beside a
//     line of how far the replay has played, over PAUSE/PLAY, 1x 2x 4x (the
//     speed in force lit) and BACK; the keys do the same (Space, 1 2 4,
//     Escape);
//   - while the run before the watched level plays undrawn, the catch-up
//     screen: "GETTING READY" over a bar filling to the level's first frame.
#include <memory>

#include "platform/math/vector2.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace platform {
class GameObject;
class Image;
class Text;
class CanvasScaler;
}  // namespace platform

namespace swarmfall {

class ReplayOverlay {
 public:
  enum class Control { Pause, Speed1, Speed2, Speed4, Back };
  static constexpr int kControls = 5;

  // `bar`: the replay bar is drawn (the page draws its own in the browser).
  explicit ReplayOverlay(bool bar);
  ~ReplayOverlay();
  ReplayOverlay(const ReplayOverlay&) = delete;
  ReplayOverlay& operator=(const ReplayOverlay&) = delete;

  // What a control, a key or the page asks for.
  void Press(Control c);
  bool paused() const { return paused_; }
  int speed() const { return speed_; }
  bool leaving() const { return leaving_; }

  // The viewer's pointer this frame (Input as the window left it, before the
  // recording's is put back): a click on a control presses it. `width` x
  // `height`: the window in pixels.
  void HandlePointer(int width, int height);
  // Before drawing: the catch-up screen or the bar, `progress` 0..1 of the
  // run-up or of the replay, laid out for a window of `width` x `height`.
  void Show(bool catchingUp, float progress, int width, int height);
  // Its own UI world, for the renderer to draw after the game's UI.
  platform::World& world() { return *world_; }
  // Where a control sits on the window, in pixels (origin bottom left), as last laid out.
  platform::Vector2 ControlCentre(Control c) const { return centres_[static_cast<int>(c)]; }

 private:
  void Build();
  void Layout();
  void Refresh();

  std::unique_ptr<platform::World> world_;
  platform::UISystem ui_;
  bool bar_ = true;
  bool paused_ = false;
  int speed_ = 1;  ///< 1, 2 or 4: one frame in `speed` is drawn
  bool leaving_ = false;
  platform::CanvasScaler* scaler_ = nullptr;
  platform::GameObject* barRoot_ = nullptr;
  platform::GameObject* catchUp_ = nullptr;
  platform::Image* played_ = nullptr;     ///< the bar's line of how far the replay has played
  platform::Image* readiness_ = nullptr;  ///< the catch-up screen's bar
  platform::Text* pauseLabel_ = nullptr;
  platform::GameObject* controls_[kControls] = {};
  platform::Vector2 centres_[kControls] = {};
};

}  // namespace swarmfall
