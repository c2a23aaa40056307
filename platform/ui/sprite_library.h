#pragma once
// Pictures put together from the backend's primitive shapes and drawn by name
// like any built-in sprite: an Image whose sprite names a registered picture
// draws its layers, scaled into the image's rectangle, tinted by its colour.
//
// A picture has a size in pixels (its bounds; 100 pixels are one world unit)
// and a list of layers, drawn first to last. Layer positions and sizes are
// pixels in the picture's own frame: origin at its centre, y up.
//
// Registration happens while content loads, never during play; pointers from
// Find stay valid until the picture is registered again or Clear runs.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {

struct SpriteLayer {
  std::string shape;          ///< a built-in sprite name ("circle", "triangle", ...) or "box"
  Color color = Color::white();
  Vector2 center{};           ///< pixels from the picture's centre, y up
  Vector2 size{100, 100};     ///< pixels
  float rotation = 0.0f;      ///< degrees, counter-clockwise
  float cornerRadius = 0.0f;  ///< pixels; boxes only
};

struct SpriteDef {
  Vector2 size{100, 100};  ///< pixels
  std::vector<SpriteLayer> layers;
};

class SpriteLibrary {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;
  // The shapes a layer may use: "box" and the built-in sprites every backend draws.
  static bool IsShape(std::string_view shape);

  static void Register(const std::string& name, SpriteDef def);
  static const SpriteDef* Find(std::string_view name);  ///< null when no picture has that name
  // Width and height of a picture in world units; (0, 0) for an unknown name.
  static Vector2 Bounds(std::string_view name);
  static void Clear();

  // The pictures part of the engine context (platform/engine/engine_context.h).
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct State {
    std::unordered_map<std::string, SpriteDef, Hash, std::equal_to<>> pictures;
  };

 private:
  static State* const state_;
};

}  // namespace platform
