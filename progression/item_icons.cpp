/*
 * Turns the icon list in content into sprite definitions and registers each by name. Load checks
 * an icon's size and layers before registering it, and LoadOnce wraps Load so that repeated calls
 * cost one library lookup while the pictures are there.
 */
#include "progression/item_icons.h"

#include <string>

#include "platform/resources/resources.h"
#include "platform/ui/sprite_library.h"

using namespace platform;

namespace swarmfall {

namespace {

Vector2 Pair(const ContentReader& in, const char* key) {
  ContentReader a = in.Array(key);
  if (a.size() != 2) in.Fail(key, "two numbers [x, y]");
  return {a.FloatAt(0), a.FloatAt(1)};
}

SpriteLayer Layer(const ContentReader& in) {
  SpriteLayer l;
  l.shape = in.String("shape");
  if (!SpriteLibrary::IsShape(l.shape)) in.Fail("shape", "a shape name such as \"box\", \"circle\" or \"triangle\"");
  l.color = in.Colour("color");
  l.center = Pair(in, "at");
  l.size = Pair(in, "size");
  // Negated so that a NaN fails too, which a plain `<= 0` test would let through.
  if (!(l.size.x > 0.0f && l.size.y > 0.0f)) in.Fail("size", "a width and height above 0");
  l.rotation = in.Float("rot", 0.0f);
  l.cornerRadius = in.Float("radius", 0.0f);
  return l;
}

}  // namespace

void ItemIcons::Load(const ContentReader& in) {
  ContentReader icons = in.Array("icons");
  for (std::size_t i = 0; i < icons.size(); ++i) {
    ContentReader icon = icons.At(i);
    SpriteDef def;
    def.size = Pair(icon, "size");
    if (!(def.size.x > 0.0f && def.size.y > 0.0f)) icon.Fail("size", "a width and height above 0");
    ContentReader layers = icon.Array("layers");
    if (layers.size() == 0) icon.Fail("layers", "at least one layer");
    // Layers keep the order of the file.
    for (std::size_t k = 0; k < layers.size(); ++k) def.layers.push_back(Layer(layers.At(k)));
    SpriteLibrary::Register(icon.String("name"), std::move(def));
  }
}

void ItemIcons::LoadOnce() {
  // Loaded while the library still holds the first icon: an engine reset
  // (a test's fresh start) empties the library, and the icons come back.
  static std::string first;
  // The first icon stands for the whole set: if the library has it, nothing is read again.
  if (!first.empty() && SpriteLibrary::Find(first)) return;
  ContentReader file = Resources::Load("Progression/ItemIcons");
  Load(file);
  ContentReader icons = file.Array("icons");
  // Remembered only after Load has registered everything. A file without icons leaves the name
  // empty, so the next call loads again.
  first = icons.size() > 0 ? icons.At(0).String("name") : std::string();
}

}  // namespace swarmfall
