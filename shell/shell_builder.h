#pragma once
// The shell's scene objects.
//
// Scene 0 (BuildShellBoot), in this order:
//   1. the bootstrap object "SA" (Initialize): settings, save record, frame
//      rate, and the services that stay for the whole process
//   2. the loading canvas: the loading screen (title, bar with LoadFillBar),
//      the backdrop on top of it (LoadBlackImage, shown only for style black)
//   3. the fade canvas (FadeScript), above everything
// Scene 1 (BuildShellPanels): the panel canvas with PanelManager and the
// panels menu, level, game, win, lose, settings, records and dev (all hidden until the
// manager shows the menu), then the scene's fade canvas. The controls a
// script or the autopilot looks for are named "btn_start", "btn_next" and
// "btn_retry".
namespace platform {
class World;
class GameObject;
class Canvas;
}  // namespace platform

namespace swarmfall {

class PanelManager;
class ButtonClick;
class FadeScript;
class LoadFillBar;

struct ShellBoot {
  platform::GameObject* bootstrap = nullptr;
  LoadFillBar* fillBar = nullptr;
  FadeScript* fade = nullptr;
};

struct ShellPanels {
  PanelManager* manager = nullptr;
  platform::Canvas* canvas = nullptr;
  platform::GameObject* menu = nullptr;
  platform::GameObject* level = nullptr;
  platform::GameObject* game = nullptr;
  platform::GameObject* win = nullptr;
  platform::GameObject* lose = nullptr;
  platform::GameObject* settings = nullptr;
  platform::GameObject* records = nullptr;
  platform::GameObject* dev = nullptr;
  ButtonClick* start = nullptr;
  ButtonClick* next = nullptr;
  ButtonClick* retry = nullptr;
  FadeScript* fade = nullptr;
};

ShellBoot BuildShellBoot(platform::World& world);
ShellPanels BuildShellPanels(platform::World& world);

}  // namespace swarmfall
