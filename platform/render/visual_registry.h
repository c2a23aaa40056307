#pragma once
// The Visuals of a World that are on screen right now. A Visual joins when it
// is enabled on an active object and leaves when it is disabled, hidden or
// destroyed (like colliders with the physics and agents with navigation), so
// the renderer walks exactly the live looks every frame: no scan of the
// objects, no type tests, and hidden pools cost nothing.
//
// Each registration gets a handle: a slot and a generation. A slot is reused
// by the next Visual that joins, with a new generation, so per-visual state a
// drawing pass keeps (a trail's tail) is keyed by handle, never by address —
// a freed object's address may come back as a new object after a reload.
// Slots are walked in index order, which stays put while a visual is live, so
// overlapping flat shapes keep their drawing order from frame to frame.
#include <cstdint>
#include <vector>

#include "platform/scene/world.h"

namespace platform {

class Visual;

struct VisualHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  ///< 0: not registered
  bool valid() const { return generation != 0; }
  bool operator==(const VisualHandle& o) const { return slot == o.slot && generation == o.generation; }
};

class VisualRegistry : public WorldSystem {
 public:
  VisualRegistry() { Reserve(1024); }
  ~VisualRegistry() override;

  // Room for every Visual of `world`, shown or not, so a scene whose pools
  // are made never grows the table in play.
  void ReserveForAll(const World& world);

  VisualHandle Register(Visual* v);
  void Unregister(Visual* v);

  // Slot i holds its live Visual or null; `generation(i)` tells one tenant from the next.
  const std::vector<Visual*>& slots() const { return slots_; }
  std::uint32_t generation(std::uint32_t slot) const { return generations_[slot]; }
  std::size_t liveCount() const { return live_; }

 private:
  // The slot table, its generations and its free list grow together, by
  // doubling, when a look joins a full table (never one list at a time in play).
  void Reserve(std::size_t n) {
    slots_.reserve(n);
    generations_.reserve(n);
    free_.reserve(n);
  }
  std::vector<Visual*> slots_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_;
  std::uint32_t nextGeneration_ = 1;
  std::size_t live_ = 0;
};

}  // namespace platform
