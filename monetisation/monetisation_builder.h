#pragma once
// The game scene's part of monetisation: the in-game advert countdown on the HUD.
namespace platform {
class Transform;
class World;
}  // namespace platform

namespace swarmfall {

class AdText;

AdText* BuildAdText(platform::World& world, platform::Transform* hud);

}  // namespace swarmfall
