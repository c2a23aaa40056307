/*
 * Gives each shown Visual a slot and a generation, and takes the slot back when it leaves.
 * Register and Unregister keep the table in step with the Visual's own registry pointer and
 * handle. Freed slots are reused last in, first out.
 */
#include "platform/render/visual_registry.h"

#include "platform/render/visual.h"
#include "platform/scene/game_object.h"

namespace platform {

VisualRegistry::~VisualRegistry() {
  for (Visual* v : slots_)
    if (v) v->registry_ = nullptr;
}

void VisualRegistry::ReserveForAll(const World& world) {
  std::size_t visuals = 0;
  for (const auto& object : world.objects())
    for (const auto& c : object->components())
      if (dynamic_cast<const Visual*>(c.get())) ++visuals;
  if (visuals > slots_.capacity()) Reserve(visuals);
}

VisualHandle VisualRegistry::Register(Visual* v) {
  // Growing all three lists here leaves the free list room for every slot, so Unregister need not
  // allocate.
  if (free_.empty() && slots_.size() == slots_.capacity()) Reserve(2 * slots_.capacity());
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(nullptr);
    generations_.push_back(0);
  }
  slots_[slot] = v;
  generations_[slot] = nextGeneration_++;
  if (nextGeneration_ == 0) nextGeneration_ = 1;  // 0 marks "not registered"
  ++live_;
  v->registry_ = this;
  v->handle_ = {slot, generations_[slot]};
  return v->handle_;
}

void VisualRegistry::Unregister(Visual* v) {
  // A Visual that is not registered here, or has already left, changes nothing.
  if (v->registry_ != this) return;
  const std::uint32_t slot = v->handle_.slot;
  slots_[slot] = nullptr;
  free_.push_back(slot);
  --live_;
  v->registry_ = nullptr;
  v->handle_ = {};
}

}  // namespace platform
