/*
 * Keeps composed pictures in a shared map under their names, for lookup and for sizes in world
 * units.
 */
#include "platform/ui/sprite_library.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

bool SpriteLibrary::IsShape(std::string_view shape) {
  static constexpr std::string_view kShapes[] = {"box",   "circle",  "ring",    "soft",  "glow",  "heart", "star",
                                                 "diamond", "gem",   "triangle", "cross", "close", "check", "pause",
                                                 "play",  "plus",    "arrow",   "gradient", "frame", "arc"};
  return std::find(std::begin(kShapes), std::end(kShapes), shape) != std::end(kShapes);
}

void SpriteLibrary::Register(const std::string& name, SpriteDef def) { state_->pictures[name] = std::move(def); }

const SpriteDef* SpriteLibrary::Find(std::string_view name) {
  // The map's transparent hash and comparison let a string_view be looked up without building a
  // std::string.
  auto& all = state_->pictures;
  auto it = all.find(name);
  return it == all.end() ? nullptr : &it->second;
}

Vector2 SpriteLibrary::Bounds(std::string_view name) {
  const SpriteDef* def = Find(name);
  // A picture of 250 x 100 pixels gives 2.5 x 1 world units.
  return def ? def->size / kPixelsPerUnit : Vector2{};
}

void SpriteLibrary::Clear() { state_->pictures.clear(); }

}  // namespace platform
