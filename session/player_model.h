#pragma once
// One selectable look of the player character: its object, its animation
// controller and the visual that carries the hit flash and the heal glow.
namespace platform {
class GameObject;
class Animator;
}  // namespace platform

namespace swarmfall {

class HitFlash;

struct PlayerModel {
  platform::GameObject* go = nullptr;
  platform::Animator* animator = nullptr;
  HitFlash* effect = nullptr;  ///< hit flash, glow and overlay
};

}  // namespace swarmfall
