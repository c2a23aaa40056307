#pragma once
// Scene-1 objects of the horde and the encounters: the damage-routing table,
// the gem containers, the gem template and its pool, the templates of boss
// projectiles, wall blocks, the chest and the three pickups, the arena's
// ground marker, the chest panel, the damage-number canvas and its pool, and
// the physics layers that keep these volumes from touching what they need
// not hear. Runs after the session's builder (it
// fills the session controller's gem and template fields).
// Content: "Encounters/Pools" (gem pool, layers, projectile radius, bomb
// range) and "World/DamageNumbers".
namespace platform {
class World;
class ContentReader;
}  // namespace platform

namespace swarmfall {

class GameManager;

void BuildEncounters(platform::World& world);
// The encounter templates, their layers and the arena marker alone (tests
// build bare scenes with them). Reads the pools' layer and template keys.
void BuildEncounterTemplates(platform::World& world, GameManager& gm, const platform::ContentReader& pools);

}  // namespace swarmfall
