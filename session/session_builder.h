#pragma once
// Scene-1 objects of the session, built before play in this order:
//   1. the session controller with its containers (gems, projectiles, walls)
//   2. the player: navigation agent, body, collection trigger, four looks
//   3. level selection (the level object itself is made at start-up)
//   4. the camera rig: main camera, brain, normal and boss virtual cameras
//   5. the HUD canvas: experience bar with level, boss bar, wave banner,
//      bomb flash, revive panel, the bars over the player, the joystick
//   6. the endless ground with its navigation surface
// Content: "Session/GameManager", "Session/Player", "Session/Levels", "World/Terrain".
// The bars above the character are HUD images kept over the player's head on
// screen (ScreenFollower), not world geometry.
namespace platform {
class World;
class Camera;
class CameraBrain;
class Canvas;
}  // namespace platform

namespace swarmfall {

class GameManager;
class Player;
class UIManager;
class LevelSpawnManager;
class Joystick;
class TerrainManager;

struct SessionScene {
  GameManager* gameManager = nullptr;
  Player* player = nullptr;
  LevelSpawnManager* levels = nullptr;
  platform::Camera* camera = nullptr;
  platform::CameraBrain* brain = nullptr;
  platform::Canvas* hud = nullptr;
  UIManager* ui = nullptr;
  Joystick* joystick = nullptr;
  TerrainManager* terrain = nullptr;
};

constexpr int kPlayerLayer = 11;  ///< the player's body and collection volume

SessionScene BuildSession(platform::World& world);

}  // namespace swarmfall
