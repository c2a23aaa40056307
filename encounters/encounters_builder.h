#pragma once
// Scene-1 objects of the horde: the damage-routing table, the gem containers, the gem template and its
// pool, the damage-number canvas and its pool, and the physics layers that
// keep the horde's own volumes from touching each other. Runs after the
// session's builder (it fills the session controller's gem fields).
// Content: "Encounters/Pools" (gem pool, layers) and "World/DamageNumbers".
namespace platform {
class World;
}

namespace swarmfall {

void BuildEncounters(platform::World& world);

}  // namespace swarmfall
