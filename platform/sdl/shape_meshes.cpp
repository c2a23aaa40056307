/*
 * Generates one indexed triangle mesh per shape, with normals, inside a unit box around the
 * origin. The constructor points a Builder at each shape's slot and runs the matching Build
 * function, which adds vertices and then joins them by index. Builder::Tri settles the winding
 * from the vertex normals, so the Build functions may list corners in either direction but must
 * supply outward normals. Curved surfaces share vertices between neighbours for smooth shading,
 * while flat facets get vertices of their own through Face.
 */
#include "platform/sdl/shape_meshes.h"

#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  MeshData& m;
  // Returns the index of the new vertex. Indices are 16 bits wide, so a mesh can hold at most
  // 65536 vertices; the 12 by 8 sphere has 13 * 9 = 117.
  std::uint16_t Add(float x, float y, float z, float nx, float ny, float nz, float side = 0.0f) {
    m.vertices.push_back({x, y, z, nx, ny, nz, side});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
  }
  // Orients every triangle the same way relative to its vertex normals so the
  // renderer can cull back faces without caring how each shape was written.
  void Tri(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const MeshVertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
    // Capsule vertices are judged where they end up once the middle is
    // stretched, or the band between the two equators would be degenerate.
    float ay = va.py + va.side * 0.5f, by = vb.py + vb.side * 0.5f, cy0 = vc.py + vc.side * 0.5f;
    // Both equator rows of a capsule have y = 0; with the shift they stand at 0.5 and -0.5, which
    // gives the band between them an area and so a usable direction.
    float ux = vb.px - va.px, uy = by - ay, uz = vb.pz - va.pz;
    float wx = vc.px - va.px, wy = cy0 - ay, wz = vc.pz - va.pz;
    float cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
    float nx = va.nx + vb.nx + vc.nx, ny = va.ny + vb.ny + vc.ny, nz = va.nz + vb.nz + vc.nz;
    // Only the sign counts, so neither vector is normalised. Swapping two corners reverses the
    // winding.
    if (cx * nx + cy * ny + cz * nz < 0) std::swap(b, c);
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
  }
  // Corners must follow the outline, because the quad is split along the diagonal from a to c.
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // A flat polygon face with its own normal (cubes, gem facets).
  void Face(const float (*p)[3], int n) {
    // The first three points fix the normal and must not lie on one line, or its length would be
    // zero in the division below. The points must form a flat, convex outline in order.
    float ux = p[1][0] - p[0][0], uy = p[1][1] - p[0][1], uz = p[1][2] - p[0][2];
    float wx = p[2][0] - p[0][0], wy = p[2][1] - p[0][1], wz = p[2][2] - p[0][2];
    float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    float cx = 0, cy = 0, cz = 0;
    for (int i = 0; i < n; ++i) cx += p[i][0], cy += p[i][1], cz += p[i][2];
    // The sum of the corners points from the origin towards the face, so this test needs a shape
    // that encloses the origin.
    if (nx * cx + ny * cy + nz * cz < 0) nx = -nx, ny = -ny, nz = -nz;  // outward for convex shapes
    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= len, ny /= len, nz /= len;
    std::uint16_t first = Add(p[0][0], p[0][1], p[0][2], nx, ny, nz);
    for (int i = 1; i < n; ++i) Add(p[i][0], p[i][1], p[i][2], nx, ny, nz);
    // A fan around the first corner: 8 points give 6 triangles. It relies on Add having numbered
    // the corners consecutively.
    for (int i = 1; i + 1 < n; ++i)
      Tri(first, static_cast<std::uint16_t>(first + i), static_cast<std::uint16_t>(first + i + 1));
  }
};

void BuildCube(Builder& b) {
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-0.5f, 0.5f}) {
      float p[4][3];
      float c[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
      // The two other axes follow cyclically, so all three coordinates get set: with axis 1, s
      // goes to y, the first offset to z and the second to x.
      for (int i = 0; i < 4; ++i) {
        p[i][axis] = s;
        p[i][(axis + 1) % 3] = c[i][0];
        p[i][(axis + 2) % 3] = c[i][1];
      }
      b.Face(p, 4);
    }
}

// Rings of latitude from the top pole down; `capsule` splits it at the
// equator into two caps joined by a straight band.
void BuildSphere(Builder& b, int segments, int rings, bool capsule) {
  // A capsule with 6 rings has 8 rows: rows 0 to 3 are rings 0 to 3 on the upper cap, rows 4 to 7
  // are rings 3 to 6 on the lower. `rings` must be even, or ring rings / 2 would not lie on the
  // equator.
  int rows = capsule ? rings + 2 : rings + 1;
  std::vector<std::uint16_t> grid;
  for (int r = 0; r < rows; ++r) {
    int ring = capsule && r > rings / 2 ? r - 1 : r;  // the equator appears twice
    float side = capsule ? (r <= rings / 2 ? 1.0f : -1.0f) : 0.0f;
    float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float y = std::cos(theta), rad = std::sin(theta);
    // The first column is repeated at the end, so each row holds segments + 1 vertices; at()
    // depends on that row length.
    for (int s = 0; s <= segments; ++s) {
      float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float x = rad * std::cos(phi), z = rad * std::sin(phi);
      // On a sphere around the origin the unit position is also the normal; halving it gives
      // radius 0.5.
      grid.push_back(b.Add(x * 0.5f, y * 0.5f, z * 0.5f, x, y, z, side));
    }
  }
  auto at = [&](int r, int s) { return grid[static_cast<std::size_t>(r * (segments + 1) + s)]; };
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint16_t a = at(r, s), c = at(r + 1, s), d = at(r + 1, s + 1), e = at(r, s + 1);
      // All vertices of a pole row coincide, so one half of each quad there would have no area and
      // only the other is added.
      bool topPole = (r == 0), bottomPole = (r + 1 == rows - 1);
      if (topPole) b.Tri(a, c, d);
      else if (bottomPole) b.Tri(a, c, e);
      else b.Quad(a, c, d, e);
    }
}

void BuildCylinderOrCone(Builder& b, int segments, bool cone) {
  // The side runs inward 0.5 while it rises 1, so (1, 0.5) is perpendicular to it; divided by its
  // length 1.118 that is about (0.894, 0.447).
  float slope = cone ? 0.5f : 0.0f;  // normal tilt of a cone of radius 0.5 and height 1
  float nlen = std::sqrt(1.0f + slope * slope);
  std::vector<std::uint16_t> top, bottom;
  for (int s = 0; s <= segments; ++s) {
    float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float x = std::cos(phi), z = std::sin(phi);
    float tr = cone ? 0.0f : 0.5f;
    // A cone's tip is stored once per column, at one point but with different normals, so the
    // shading can turn around it.
    top.push_back(b.Add(x * tr, 0.5f, z * tr, x / nlen, slope / nlen, z / nlen));
    bottom.push_back(b.Add(x * 0.5f, -0.5f, z * 0.5f, x / nlen, slope / nlen, z / nlen));
  }
  for (int s = 0; s < segments; ++s) {
    if (cone) b.Tri(top[s], bottom[s], bottom[s + 1]);
    else b.Quad(top[s], bottom[s], bottom[s + 1], top[s + 1]);
  }
  // The caps get rim vertices of their own, because their normals point straight up or down and
  // those of the side do not. A cone has only the lower cap.
  for (float y : {0.5f, -0.5f}) {
    if (cone && y > 0) continue;
    float ny = y > 0 ? 1.0f : -1.0f;
    std::uint16_t centre = b.Add(0, y, 0, 0, ny, 0);
    std::vector<std::uint16_t> rim;
    for (int s = 0; s <= segments; ++s) {
      float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      rim.push_back(b.Add(std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f, 0, ny, 0));
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, rim[s], rim[s + 1]);
  }
}

// A cut gem: a flat table on top, a short crown, the girdle, a deep pavilion.
void BuildDiamond(Builder& b) {
  const int n = 8;
  const float girdleY = 0.15f, tableY = 0.5f, tableR = 0.28f, girdleR = 0.5f, tipY = -0.5f;
  for (int s = 0; s < n; ++s) {
    float a0 = 2.0f * kPi * s / n, a1 = 2.0f * kPi * (s + 1) / n;
    float crown[4][3] = {{std::cos(a0) * tableR, tableY, std::sin(a0) * tableR},
                         {std::cos(a1) * tableR, tableY, std::sin(a1) * tableR},
                         {std::cos(a1) * girdleR, girdleY, std::sin(a1) * girdleR},
                         {std::cos(a0) * girdleR, girdleY, std::sin(a0) * girdleR}};
    // Each facet goes through Face and shares no vertices, which keeps the edges hard: 8 * (4 + 3)
    // + 8 = 64 vertices in all.
    b.Face(crown, 4);
    float pav[3][3] = {{std::cos(a0) * girdleR, girdleY, std::sin(a0) * girdleR},
                       {std::cos(a1) * girdleR, girdleY, std::sin(a1) * girdleR},
                       {0, tipY, 0}};
    b.Face(pav, 3);
  }
  float table[n][3];
  for (int s = 0; s < n; ++s) {
    float a = 2.0f * kPi * s / n;
    table[s][0] = std::cos(a) * tableR, table[s][1] = tableY, table[s][2] = std::sin(a) * tableR;
  }
  b.Face(table, n);
}

void BuildTorus(Builder& b, int segments, int sides) {
  // The outer radius is 0.375 + 0.125 = 0.5 and the hole's is 0.25. Height is doubled below, so y
  // runs from -0.25 to 0.25.
  const float major = 0.375f, minor = 0.125f;
  std::vector<std::uint16_t> grid;
  for (int s = 0; s <= segments; ++s) {
    float phi = 2.0f * kPi * s / segments;
    float cx = std::cos(phi), cz = std::sin(phi);
    for (int t = 0; t <= sides; ++t) {
      float th = 2.0f * kPi * t / sides;
      float nr = std::cos(th), ny = std::sin(th);
      grid.push_back(b.Add(cx * (major + minor * nr), minor * ny * 2.0f, cz * (major + minor * nr), cx * nr, ny, cz * nr));
    }
  }
  auto at = [&](int s, int t) { return grid[static_cast<std::size_t>(s * (sides + 1) + t)]; };
  for (int s = 0; s < segments; ++s)
    for (int t = 0; t < sides; ++t) b.Quad(at(s, t), at(s + 1, t), at(s + 1, t + 1), at(s, t + 1));
}

void BuildQuad(Builder& b) {
  std::uint16_t a = b.Add(-0.5f, 0, -0.5f, 0, 1, 0), c = b.Add(0.5f, 0, -0.5f, 0, 1, 0);
  std::uint16_t d = b.Add(0.5f, 0, 0.5f, 0, 1, 0), e = b.Add(-0.5f, 0, 0.5f, 0, 1, 0);
  b.Quad(a, c, d, e);
}

void BuildDisc(Builder& b, int segments, float inner) {
  std::vector<std::uint16_t> outerRim, innerRim;
  // The centre vertex exists only for a full disc; with an inner radius the 0 is a placeholder
  // that is not read.
  std::uint16_t centre = inner > 0 ? 0 : b.Add(0, 0, 0, 0, 1, 0);
  for (int s = 0; s <= segments; ++s) {
    float phi = 2.0f * kPi * s / segments;
    float x = std::cos(phi), z = std::sin(phi);
    outerRim.push_back(b.Add(x * 0.5f, 0, z * 0.5f, 0, 1, 0));
    if (inner > 0) innerRim.push_back(b.Add(x * inner, 0, z * inner, 0, 1, 0));
  }
  for (int s = 0; s < segments; ++s) {
    if (inner > 0) b.Quad(innerRim[s], outerRim[s], outerRim[s + 1], innerRim[s + 1]);
    else b.Tri(centre, outerRim[s], outerRim[s + 1]);
  }
}

}  // namespace

ShapeMeshes::ShapeMeshes() {
  // Each mesh is written straight into the slot indexed by its Shape value; a shape without a call
  // below would keep an empty mesh.
  auto build = [this](Shape s, auto fn) {
    Builder b{meshes_[static_cast<std::size_t>(s)]};
    fn(b);
  };
  build(Shape::Cube, [](Builder& b) { BuildCube(b); });
  build(Shape::Sphere, [](Builder& b) { BuildSphere(b, 12, 8, false); });
  // The ring count, 6 here, has to stay even for the capsule's split at the equator.
  build(Shape::Capsule, [](Builder& b) { BuildSphere(b, 10, 6, true); });
  build(Shape::Cylinder, [](Builder& b) { BuildCylinderOrCone(b, 12, false); });
  build(Shape::Cone, [](Builder& b) { BuildCylinderOrCone(b, 12, true); });
  build(Shape::Diamond, [](Builder& b) { BuildDiamond(b); });
  build(Shape::Torus, [](Builder& b) { BuildTorus(b, 18, 8); });
  build(Shape::Quad, [](Builder& b) { BuildQuad(b); });
  build(Shape::Disc, [](Builder& b) { BuildDisc(b, 24, 0.0f); });
  build(Shape::Ring, [](Builder& b) { BuildDisc(b, 32, 0.4f); });
}

}  // namespace platform
