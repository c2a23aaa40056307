#pragma once
// Scene objects of the game's sound: the scene-wide sound player with the
// synthesised clips of every kind.
namespace platform {
class World;
}

namespace swarmfall {

class SoundManager;

SoundManager* BuildSoundManager(platform::World& world);

}  // namespace swarmfall
