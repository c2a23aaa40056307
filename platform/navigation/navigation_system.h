#pragma once
// Moves every navigation agent of one World, once per frame (World step 6,
// after Update, so agents see this frame's destinations and velocities).
//
// Step, in order (all agents read the same start-of-step positions, so the
// result does not depend on the order agents were registered in):
//   1. gather     positions and settings of the agents, whether each stands on the surface
//   2. bin        agents and obstacles into uniform grids over the ground
//   3. plan       per agent: the way to its destination, bent round obstacles ahead
//   4. pairs      each pair of close agents once: separation push, and how
//                 much the ones ahead are in the way (queueing); the agents'
//                 state is kept in grid order from the bin on, so this pass
//                 writes neighbours that lie side by side in memory
//   5. steer      per agent: seek/arrive (or its own velocity); velocity
//                 follows the wish at `acceleration`
//   6. resolve    push overlapping pairs apart (by avoidancePriority)
//   7. write      push out of obstacles, keep on the surface, write positions
//                 (y = surface height) and facing back to transforms
// A navmesh crowd is far too slow for a horde; this is local steering only,
// which is enough on flat open ground with convex obstacles.
//
// Capacities grow to the largest crowd seen; after that Step never allocates.
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/navigation/crowd_grid.h"
#include "platform/scene/world.h"

namespace platform {

class NavAgent;
class NavObstacle;
class NavSurface;

class NavigationSystem : public WorldSystem {
 public:
  // Agents, obstacles and surfaces join as they are enabled; add the system
  // to an empty world (EngineSetup).
  NavigationSystem();
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  float separationMargin = 0.1f;  ///< units, ≥ 0: gap agents try to keep beyond their radii
  float separationWeight = 1.0f;  ///< ≥ 0: strength of the sideways push between crowding agents
  float lookAhead = 2.0f;         ///< units, > 0: how far ahead an obstacle starts bending an agent's way

  bool IsOnSurface(Vector3 p) const;
  // The same, trying tile `hint` first and leaving there the tile found (a lookup cache).
  bool IsOnSurface(Vector3 p, std::size_t& hint) const;
  bool ClosestPointOnSurface(Vector3 p, Vector3& out) const;
  bool ClosestPointOnSurface(Vector3 p, Vector3& out, std::size_t& hint) const;
  std::size_t agentCount() const { return agents_.size(); }
  std::size_t obstacleCount() const { return obstacles_.size(); }

  void Step(World& world) override;

  // Component plumbing (OnEnable / OnDisable).
  void Register(NavAgent* a);
  void Unregister(NavAgent* a);
  void Register(NavObstacle* o);
  void Unregister(NavObstacle* o);
  void Register(NavSurface* s);
  void Unregister(NavSurface* s);

 private:
  enum class Mode : std::uint8_t { Still, Seek, Drive };  ///< Still: does not move this step
  struct AgentState {
    Vector3 pos{}, next{}, vel{};
    Vector3 dir{};         ///< Seek: the way it wants to go (round obstacles), unit or zero
    float left = 0.0f;     ///< Seek: units still to go before the stopping distance
    Vector3 push{};        ///< separation from crowding neighbours
    float blocked = 0.0f;  ///< how much neighbours ahead are in the way, 0 = free
    Vector3 corr{};        ///< push-apart from overlapping neighbours
    float radius = 0.0f;
    float surfaceY = 0.0f;
    int priority = 50;
    Mode mode = Mode::Still;
    // The agent's own settings as gathered, so planning and steering never go
    // back to the agent objects (they lie all over memory).
    Vector3 destination{};
    Vector3 velocity{};       ///< at the start of the step
    float speed = 0.0f;       ///< ≥ 0
    float acceleration = 0.0f;  ///< ≥ 0
    float stopping = 0.0f;    ///< stopping distance, ≥ 0
    const void* self = nullptr;  ///< its GameObject: an obstacle on it is ignored
  };
  struct Pair {
    std::uint32_t a, b;  ///< places in the grid order of agents close enough to interact this step
  };
  struct ObstacleState {
    const void* owner = nullptr;  ///< its GameObject: an agent on the same object ignores it
    bool box = false;
    float x = 0, z = 0;           ///< world centre
    float radius = 0;             ///< disc radius, or the box's bounding radius
    float hx = 0, hz = 0;         ///< box half sizes along its own axes
    float cs = 1, sn = 0;         ///< box yaw as cosine and sine
  };

  void Gather(float dt);
  // How far ahead the passes ask for an agent, and for its transform (read
  // from the agent, so it is asked for once the agent has had time to arrive).
  static constexpr std::size_t kAgentAhead = 8, kTransformAhead = 4;
  static void PrefetchAgent(const NavAgent* a);
  void PrefetchAhead(const std::vector<CrowdGrid::Item>& order, std::size_t k) const;  ///< asks for agents due soon
  void GatherObstacles();
  void Plan(std::size_t i);
  Vector3 AvoidObstacles(std::size_t i, Vector3 dir, float distance) const;
  void FindPairs();
  // Separation push and queueing between two close agents, both sides at once.
  void Separate(const CrowdGrid::Item& a, AgentState& sa, const CrowdGrid::Item& b, AgentState& sb, float d2);
  // The agent at place `k` of the grid order (the passes' index into state_ and pairs_).
  NavAgent* AgentAt(std::size_t k) const { return agents_[agentGrid_.items()[k].index]; }
  void Steer(std::size_t i, float dt);
  void Resolve();  ///< push-apart of overlapping pairs at their planned positions
  void PushOutOfObstacles(std::size_t i);
  void Write(std::size_t i, float dt);
  // Turns the agent towards `vel` by at most its angular speed over `dt`.
  void Face(NavAgent* a, Vector3 vel, float dt);
  // Nearest point of obstacle o to (x, z) on the ground; `inside` when (x, z) is within it.
  void ClosestOnObstacle(const ObstacleState& o, float x, float z, float& qx, float& qz, bool& inside) const;
  template <class F>
  void ForObstaclesNear(float x, float z, F&& f) const;  ///< every obstacle that may matter at (x, z)
  // Pairs are found once per step from the start positions; this covers both
  // the separation margin and how far the two may move before Resolve.
  float NeighbourSlack() const { return separationMargin > 2.0f * maxStep_ ? separationMargin : 2.0f * maxStep_; }

  std::vector<NavAgent*> agents_;
  std::vector<NavObstacle*> obstacles_;
  std::vector<NavSurface*> surfaces_;

  std::vector<AgentState> state_;    ///< by place in the grid order once binned (by agent before)
  std::vector<AgentState> ordered_;  ///< scratch of the reordering
  std::vector<Pair> pairs_;
  std::vector<ObstacleState> obstacleState_;
  CrowdGrid agentGrid_;
  static constexpr std::size_t kMarksPerObstacle = 16;  ///< grid cells an obstacle covers, as planned for
  void Reserve(std::size_t agents, std::size_t obstacles);
  float maxRadius_ = 0.0f;
  float maxObstacleRadius_ = 0.0f;
  float maxStep_ = 0.0f;  ///< units: bound on any agent's move this step
  float turnAngle_ = -1.0f, turnCos_ = 1.0f, turnSin_ = 0.0f;  ///< last turn limit (radians) and its cosine, sine
};

}  // namespace platform
