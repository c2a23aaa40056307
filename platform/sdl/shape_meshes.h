#pragma once
// Unit meshes for every Shape, made once at start-up. Each shape fits the
// box -0.5..0.5 on every axis (flat shapes lie in the xz plane facing up), so
// a Visual's `size` is the shape's extent in world units. A capsule keeps its
// round ends under any size: its vertices carry the side of the cap they
// belong to, and the vertex shader stretches only the straight middle.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/visual.h"

namespace platform {

struct MeshVertex {
  float px, py, pz;  ///< position in the unit box
  float nx, ny, nz;  ///< outward normal
  float side;        ///< capsule caps: +1 top, -1 bottom; 0 elsewhere
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  ///< triangles, counter-clockwise seen from outside (y up, left-handed)
};

class ShapeMeshes {
 public:
  static constexpr int kCount = static_cast<int>(Shape::Count);
  // Builds all meshes (cheap: a few thousand vertices in total).
  ShapeMeshes();
  const MeshData& mesh(Shape s) const { return meshes_[static_cast<std::size_t>(s)]; }
  static bool IsFlat(Shape s) { return s == Shape::Quad || s == Shape::Disc || s == Shape::Ring; }

 private:
  std::array<MeshData, kCount> meshes_;
};

}  // namespace platform
