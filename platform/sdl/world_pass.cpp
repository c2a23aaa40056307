/*
 * Draws a world's visuals as instanced meshes, with as few state changes as their order allows.
 * Gather drops what is out of view and turns each remaining visual into a body plus, where wanted,
 * a shadow and a halo or trail, and AddInstance files each under a 32-bit key. The key's numeric
 * order is the drawing order, so SortIntoBatches gets passes, layers and batches from one sort.
 * Upload then sends the instances, and Draw replays the batches, switching GL state or program
 * when the key calls for it. Init must have succeeded first, with the GL context current.
 */
#include "platform/sdl/world_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/camera/camera.h"
#include "platform/render/visual.h"
#include "platform/render/visual_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/sdl/gl_api.h"
#include "platform/time/time.h"

namespace platform {

using namespace gl;

namespace {

// Effect codes shared with the shader.
enum Fx : int { kLit = 0, kUnlit = 1, kBurning = 2, kShield = 3, kHalo = 4, kShadow = 5, kTrail = 6, kTile = 7 };
// Passes in drawing order.
enum Pass : std::uint32_t { kFlat = 0, kShadows = 1, kOpaque = 2, kUnlitSolid = 3, kBlended = 4, kAdditive = 5 };

// Init puts a define for FX in front, so each program keeps one branch. The instance rows are a 3
// x 4 matrix whose columns are rebuilt here. aSide times iParams.w stretches a capsule before
// scaling, so that value is in mesh units. Dividing a column by its squared length gives the
// inverse scale the normal needs: with x scale 2, c0 has length 2, and c0 / 4 has length 0.5. A
// halo uses its matrix just for origin and size, because the camera's axes replace its rotation.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aSide;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform float uOutline;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLocal;
out vec4 vColor;
out vec4 vParams;
void main() {
  vec3 local = aPos;
  local.y += aSide * iParams.w;
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 origin = vec3(iRow0.w, iRow1.w, iRow2.w);
  vec3 world;
  vec3 n;
  if (FX == 4) {
    // Halos face the camera.
    float r = length(c0);
    world = origin + (uCamRight * aPos.x + uCamUp * aPos.z) * r;
    n = -cross(uCamRight, uCamUp);
  } else {
    world = origin + c0 * local.x + c1 * local.y + c2 * local.z;
    // Inverse-transpose of rotation * scale, without a matrix inverse.
    n = c0 * (aNormal.x / max(dot(c0, c0), 1e-8)) + c1 * (aNormal.y / max(dot(c1, c1), 1e-8)) +
        c2 * (aNormal.z / max(dot(c2, c2), 1e-8));
    n = normalize(n + vec3(0.0, 1e-6, 0.0));
    world += n * uOutline;
  }
  vNormal = n;
  vWorld = world;
  vLocal = aPos;
  vColor = iColor;
  vParams = iParams;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The numbers compared with fx are those of the Fx enum and must change with it. vParams.x is the
// flash toward white and vParams.y the glow; PLAIN leaves both out, which is why AddInstance picks
// it when both are zero. Shadow and halo reach zero at r = 1, that is 0.5 from the quad's centre
// in mesh units. The halo's colour is already multiplied by its alpha, to match the additive
// blending in SetPassState. Normals are flipped on back faces so that shapes drawn without culling
// are lit from both sides.
const char* kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLocal;
in vec4 vColor;
in vec4 vParams;
uniform vec3 uCamPos;
uniform vec3 uToLight;
uniform float uTime;
uniform float uOutline;
out vec4 fragColor;


uniform sampler2D uNoise;  // tileable value noise, one cell per texel
uniform sampler2D uMottle;  // the ground's two octaves of it, summed (WorldPass::BuildMottle)
float noise(vec2 p) { return texture(uNoise, p * (1.0 / 64.0)).r; }

void main() {
  const int fx = FX;
  vec3 base = vColor.rgb;
  float alpha = vColor.a;
#ifdef OUTLINE
  fragColor = vec4(base * 0.22, 1.0);
  return;
#endif
  if (fx == 5) {  // blob shadow: soft dark disc
    float r = length(vLocal.xz) * 2.0;
    float a = (1.0 - smoothstep(0.25, 1.0, r)) * alpha;
    fragColor = vec4(0.04, 0.04, 0.09, a);
    return;
  }
  if (fx == 4) {  // halo, premultiplied for additive blending
    float r = length(vLocal.xz) * 2.0;
    float a = pow(max(1.0 - r, 0.0), 2.0) * alpha;
    fragColor = vec4(base * a, a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCamPos - vWorld);
  float facing = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float rim = facing * facing * facing;
  vec3 col;
  if (fx == 1) {
    col = base;
  } else if (fx == 2) {  // fire: flickering from its colour to hot yellow, or to white-blue for a blue fire
    float f = noise(vWorld.xz * 3.0 + vec2(0.0, -uTime * 4.0)) * 0.7 + noise(vWorld.xz * 7.0 + uTime * 3.0) * 0.3;
    vec3 hot = base.b > base.r ? vec3(0.78, 0.94, 1.0) : vec3(1.0, 0.85, 0.25);
    col = mix(base, hot, f) * (1.1 + 0.4 * f);
    alpha *= 0.55 + 0.45 * f;
  } else {
    float ndl = dot(n, uToLight);
    if (fx == 7) {
      // Ground tiles: nearly flat light so the floor stays the colour it was
      // given, bevelled edges and a faint mottling so motion over it reads.
      vec2 uv = abs(vLocal.xz) * 2.0;
      float edge = smoothstep(0.92, 0.995, max(uv.x, uv.y));
      float mottle = texture(uMottle, vWorld.xz * (1.0 / 1280.0)).r;
      col = base * (1.0 - 0.18 * edge) * (0.92 + 0.14 * mottle);
    } else {
      float diffuse = max((ndl + 0.3) / 1.3, 0.0);
      vec3 hemi = mix(vec3(0.26, 0.25, 0.30), vec3(0.46, 0.49, 0.56), n.y * 0.5 + 0.5);
      vec3 h = normalize(uToLight + v);
      float sh = max(dot(n, h), 0.0);
      sh *= sh; sh *= sh; sh *= sh; sh *= sh; sh *= sh;  // ^32 without pow
      col = base * (hemi + vec3(0.60, 0.57, 0.52) * diffuse) + vec3(sh * 0.28) + rim * 0.16 * (base + 0.2);
      // A dark rim where the surface turns away: bodies in a crowd stay apart
      // without a second outline pass.
      col *= 1.0 - 0.55 * smoothstep(0.62, 0.9, facing);
    }
  }
  if (fx == 3) {  // shield: see-through middle, bright rim
    alpha *= 0.18 + 0.82 * rim;
    col += rim * 0.4;
  } else if (fx == 6) {  // trail: fades toward its tail
    alpha *= smoothstep(-0.5, 0.5, vLocal.y);
  }
#ifndef PLAIN
  col = mix(col, vec3(1.0), clamp(vParams.x, 0.0, 1.0));
  col += (base * 0.7 + 0.2) * clamp(vParams.y, 0.0, 1.0);
#endif
  fragColor = vec4(col, alpha);
}
)";

// pass (4 bits) | layer (16) | blended (1) | effect (4) | shape (6) | plain (1): one batch per key.
constexpr std::uint32_t MakeKey(std::uint32_t pass, int layer, bool blended, int fx, Shape shape, bool plain) {
  // Keys compare as plain unsigned numbers, so the highest field decides first. The offset keeps
  // negative layers in order: -1 becomes 32767 and 0 becomes 32768, while layers outside the 16
  // bits are clamped to the ends. The blended bit stands above the effect, so within one layer the
  // opaque flat shapes are drawn before the see-through ones.
  return (pass << 28) | (static_cast<std::uint32_t>(std::clamp(layer + 32768, 0, 65535)) << 12) |
         (blended ? 0x800u : 0u) | (static_cast<std::uint32_t>(fx & 0xF) << 7) |
         (static_cast<std::uint32_t>(shape) << 1) | (plain ? 1u : 0u);
}
constexpr std::uint32_t kStateBits = 0xF0000800u;  ///< what SetPassState depends on: the pass and blending
constexpr bool BlendedOf(std::uint32_t key) { return (key & 0x800u) != 0; }
constexpr std::uint32_t PassOf(std::uint32_t key) { return key >> 28; }
constexpr int FxOf(std::uint32_t key) { return static_cast<int>((key >> 7) & 0xF); }
constexpr Shape ShapeOf(std::uint32_t key) { return static_cast<Shape>((key >> 1) & 0x3F); }
// Programs 0 to 7 are the effects, 8 is the outline, and the plain twins start at 9: a plain tile,
// effect 7, uses program 16.
constexpr int kOutlineVariant = 8, kFirstPlain = 9;
// The program of a batch: its effect's, or the plain twin of it.
constexpr int VariantOf(std::uint32_t key) { return (key & 1u) ? kFirstPlain + FxOf(key) : FxOf(key); }
static_assert(static_cast<int>(Shape::Count) <= 64, "six bits of the key hold the shape");

// Writes the matrix row by row: the columns are the rotated, scaled axes, and the position lands
// in elements 3, 7 and 11, where AddInstance reads it back for the depth.
void SetMatrix(float* row, Vector3 t, Quaternion r, Vector3 s) {
  Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
  row[0] = cx.x, row[1] = cy.x, row[2] = cz.x, row[3] = t.x;
  row[4] = cx.y, row[5] = cy.y, row[6] = cz.y, row[7] = t.y;
  row[8] = cx.z, row[9] = cy.z, row[10] = cz.z, row[11] = t.z;
}

}  // namespace

// Builds the programs, the two noise textures and one vertex array per shape. It stops at the
// first program that fails to build and returns false with that program's error.
bool WorldPass::Init(std::string* error) {
  for (int fx = 0; fx < kVariants; ++fx) {
    const std::string head = fx == kOutlineVariant ? "#define FX 0\n#define OUTLINE 1\n"
                             : fx >= kFirstPlain   ? "#define FX " + std::to_string(fx - kFirstPlain) + "\n#define PLAIN 1\n"
                                                   : "#define FX " + std::to_string(fx) + "\n";
    Variant& v = variants_[fx];
    if (!v.program.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error)) return false;
    v.uViewProj = v.program.Uniform("uViewProj");
    v.uCamPos = v.program.Uniform("uCamPos");
    v.uCamRight = v.program.Uniform("uCamRight");
    v.uCamUp = v.program.Uniform("uCamUp");
    v.uTime = v.program.Uniform("uTime");
    // glUniform calls write to the program in use, so this must come before them. The values set
    // here stay the same for the program's life; those that change by frame are sent by
    // SetUniforms.
    v.program.Use();
    const Vector3 toLight = Vector3{-0.35f, 1.0f, 0.45f}.normalized();
    glUniform3f(v.program.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform1f(v.program.Uniform("uOutline"), fx == kOutlineVariant ? 0.035f : 0.0f);
    // Texture units 1 and 2 must match the units Draw binds the noise and the mottling to.
    glUniform1i(v.program.Uniform("uNoise"), 1);
    glUniform1i(v.program.Uniform("uMottle"), 2);
  }
  BuildNoise();
  ShapeMeshes meshes;
  glGenBuffers(1, &instanceBuffer_);
  for (int s = 0; s < ShapeMeshes::kCount; ++s) {
    const MeshData& m = meshes.mesh(static_cast<Shape>(s));
    glGenVertexArrays(1, &vao_[s]);
    glBindVertexArray(vao_[s]);
    glGenBuffers(1, &vbo_[s]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[s]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_[s]);
    // The index buffer's binding is stored in the bound vertex array, so DrawBatch gets it back by
    // binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_[s]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint16_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    indexCount_[s] = static_cast<int>(m.indices.size());
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    // The offsets 0, 12 and 24 follow MeshVertex: three floats of position, three of normal, then
    // the side value. A change to that struct must be repeated here.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Attributes 3 to 7 advance once per instance instead of once per vertex. Their pointers are
    // left to DrawBatch, since they depend on where a batch begins.
    for (int a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(static_cast<GLuint>(a));
      glVertexAttribDivisor(static_cast<GLuint>(a), 1);
    }
  }
  glBindVertexArray(0);
  instances_.reserve(4096);
  sorted_.reserve(4096);
  items_.reserve(4096);
  return true;
}

// Value noise baked into a small repeating texture: the ground's mottling
// and the fire's flicker cost one texture read instead of hashing per pixel.
void WorldPass::BuildNoise() {
  const int n = 64;
  std::vector<std::uint8_t> cells(n * n), texels(n * n);
  // A fixed seed gives the same pattern on every run. The top byte of the state is used because
  // the low bits of such a generator repeat after a short cycle.
  std::uint32_t state = 0x9E3779B9u;
  for (auto& c : cells) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<std::uint8_t>(state >> 24);
  }
  // Smooth the white noise a little so neighbouring texels blend when filtered.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The 3 x 3 average wraps around the edges, so the texture still tiles without a seam: at x
      // = 0 the left neighbour is (0 - 1 + 64) % 64 = 63.
      int sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += cells[static_cast<std::size_t>(((y + dy + n) % n) * n + (x + dx + n) % n)];
      texels[static_cast<std::size_t>(y * n + x)] = static_cast<std::uint8_t>(sum / 9);
    }
  // Stretch the contrast back after smoothing.
  int lo = 255, hi = 0;
  for (auto t : texels) lo = std::min<int>(lo, t), hi = std::max<int>(hi, t);
  // The darkest texel goes to 0 and the brightest to 255: with lo 80 and hi 180, a texel of 130
  // becomes 50 x 255 / 100 = 127. The max keeps a uniform picture from dividing by zero.
  for (auto& t : texels) t = static_cast<std::uint8_t>((t - lo) * 255 / std::max(1, hi - lo));
  noise_ = GreyTexture(n, texels.data(), true);
  BuildMottle(texels, n);
}

// The ground's mottling, 0.6 noise(p 0.35) + 0.4 noise(p 1.7) with p the
// ground position, read once per pixel instead of twice: both octaves repeat
// every 1280 units (7 and 34 times), so their sum is one repeating texture
// with the fine octave's texels (2176 a side). At each texel the fine octave
// is its own texel and the coarse one is filtered as the shader filtered it,
// so filtering the sum gives the two reads' result (within a level of grey,
// where a coarse texel's edge crosses a fine one).
void WorldPass::BuildMottle(const std::vector<std::uint8_t>& noise, int n) {
  // The size is tied to the shader, which reads the texture at 1 / 1280 of the ground position,
  // and to the noise: 2176 / 64 = 34 whole repeats, so the edges meet. Changing a frequency means
  // changing these together.
  constexpr int kSize = 2176;  ///< 1280 units x 1.7 texels a unit
  constexpr float kCoarse = 0.35f, kFine = 1.7f;
  // The coarse octave's filter along one axis at each texel: two texels and a weight.
  struct Tap {
    int a, b;
    float w;
  };
  std::vector<Tap> taps(kSize);
  for (int i = 0; i < kSize; ++i) {
    // Texel centres lie at half steps, as in GL's linear filter, hence the + 0.5 and - 0.5. For i
    // = 0, u is about -0.397, so the taps are texel -1, wrapped to 63, and texel 0, with a weight
    // of 0.603.
    const float u = (static_cast<float>(i) + 0.5f) / kFine * kCoarse - 0.5f;
    const float f = std::floor(u);
    const int a = static_cast<int>(f);
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again.
    taps[static_cast<std::size_t>(i)] = {((a % n) + n) % n, ((a + 1) % n + n) % n, u - f};
  }
  auto at = [&](int x, int y) { return static_cast<float>(noise[static_cast<std::size_t>(y * n + x)]); };
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    const Tap& ty = taps[static_cast<std::size_t>(y)];
    for (int x = 0; x < kSize; ++x) {
      const Tap& tx = taps[static_cast<std::size_t>(x)];
      // Bilinear filtering in two steps: along x in both rows, then between the rows along y. The
      // same table of taps serves both axes because the texture is square.
      const float top = at(tx.a, ty.a) + (at(tx.b, ty.a) - at(tx.a, ty.a)) * tx.w;
      const float bottom = at(tx.a, ty.b) + (at(tx.b, ty.b) - at(tx.a, ty.b)) * tx.w;
      const float coarse = top + (bottom - top) * ty.w;
      const float fine = at(x % n, y % n);
      texels[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(0.6f * coarse + 0.4f * fine, 0.0f, 255.0f)));
    }
  }
  mottle_ = GreyTexture(kSize, texels.data(), true);
}

// Stores the instance and a small item that points to it, so sorting moves the items and not the
// whole instances. Depth stays 0 outside the two solid passes, which leaves those instances in
// gathering order within a key.
void WorldPass::AddInstance(std::uint32_t pass, int layer, Shape shape, int fx, const Instance& inst) {
  bool blended = pass != kFlat || inst.color[3] < 0.999f;
  // Opaque shapes go front to back so hidden pixels are rejected before shading.
  float depth = 0;
  if (pass == kOpaque || pass == kUnlitSolid) {
    // The squared distance to the eye orders the same way as the distance, without a square root.
    // eye_ must already be this frame's.
    float dx = inst.row[3] - eye_.x, dy = inst.row[7] - eye_.y, dz = inst.row[11] - eye_.z;
    depth = dx * dx + dy * dy + dz * dz;
  }
  // Most shapes neither flash nor glow: their pixels skip that shading.
  // (halos and shadows have no such shading)
  const bool plain = inst.params[0] <= 0.0f && inst.params[1] <= 0.0f && fx != kShadow && fx != kHalo;
  // The index is taken before the instance is added, so it is the place the instance is about to
  // get.
  items_.push_back(
      {MakeKey(pass, layer, blended, fx, shape, plain), static_cast<std::uint32_t>(instances_.size()), depth});
  instances_.push_back(inst);
}

// Takes the six planes straight from the view-projection matrix, in pairs per axis: i = 0 is row 3
// plus row 0, i = 1 is row 3 minus row 0. The inside of each plane is its positive side.
void WorldPass::SetFrustum(const Matrix4x4& vp) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 ? -1.0f : 1.0f;
    float len2 = 0.0f;
    for (int k = 0; k < 4; ++k) {
      planes_[i][k] = vp.at(3, k) + sign * vp.at(row, k);
      if (k < 3) len2 += planes_[i][k] * planes_[i][k];
    }
    // Scaling a plane by the length of its normal makes its result a distance in world units,
    // which InView can compare with a radius. The fourth element is scaled too, though it takes no
    // part in the length.
    const float inv = len2 > 0.0f ? 1.0f / std::sqrt(len2) : 0.0f;
    for (float& p : planes_[i]) p *= inv;
  }
}

// A sphere is rejected once it lies wholly behind one plane: at distance -3 a radius of 2.5 is
// out, at -2 it stays. Near the corners of the view a sphere that is just outside may still pass,
// which costs a draw but loses nothing.
bool WorldPass::InView(Vector3 c, float r) const {
  for (const auto& p : planes_)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

void WorldPass::Gather(const VisualRegistry& visuals, long frame, Stats& stats) {
  // trails_ runs parallel to the registry's slots and never shrinks, so a trail is found by its
  // slot number.
  if (trails_.size() < visuals.slots().size()) trails_.resize(visuals.slots().size());
  for (std::uint32_t slot = 0; slot < visuals.slots().size(); ++slot) {
    const Visual* v = visuals.slots()[slot];
    if (!v || v->alpha <= 0.0f) continue;
    const Transform* tr = v->transform();
    Vector3 scale = Vector3::Scale(tr->lossyScale(), v->size);
    Vector3 pos = tr->TransformPoint(v->offset);
    // A horde fills the ground around the view: what lies outside it (its
    // halo and its shadow on the ground included) costs the driver nothing.
    // A trail is kept only while its mover is drawn, so one that comes back
    // into view starts afresh.
    const float reach = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 2.5f + 0.5f +
                        std::max(pos.y - look.groundHeight, 0.0f);
    // A visual of scale 1 hovering 2 above the ground gets a reach of 2.5 + 0.5 + 2 = 5; the
    // height is part of it because the shadow lies that far below.
    if (!InView(pos, reach)) {
      ++stats.culled;
      continue;
    }
    Quaternion rot = tr->rotation();
    Color c = v->CurrentColor();
    float alpha = Mathf::Clamp01(v->alpha * c.a);
    bool flat = ShapeMeshes::IsFlat(v->shape);

    Instance inst{};
    float capsule = 0.0f;
    Vector3 meshScale = scale;
    if (v->shape == Shape::Capsule) {
      // Round ends keep the radius of the body; only the middle stretches.
      float r = 0.5f * std::min(std::fabs(scale.x), std::fabs(scale.z));
      // For a scale of (1, 3, 1), r is 0.5, the straight half is 1.5 - 0.5 = 1 and the mesh is
      // scaled by 1 in y. Dividing by 2r turns that length into mesh units, because the shader
      // adds it before scaling. A capsule shorter than it is wide gets a straight part of 0.
      float straight = std::max(std::fabs(scale.y) * 0.5f - r, 0.0f);
      meshScale.y = 2.0f * r;
      capsule = r > 0 ? straight / (2.0f * r) : 0.0f;
    }
    SetMatrix(inst.row, pos, rot, meshScale);
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = alpha;
    // Later lines win: Burning and Shield replace the unlit choice, and a quad becomes a tile only
    // if it is still lit after them.
    int fx = v->unlit ? kUnlit : kLit;
    if (v->effect == VisualEffect::Burning) fx = kBurning;
    if (v->effect == VisualEffect::Shield) fx = kShield;
    if (fx == kLit && v->shape == Shape::Quad) fx = kTile;  // lit quads are ground tiles
    inst.params[0] = v->flash, inst.params[1] = v->glow, inst.params[2] = static_cast<float>(fx);
    inst.params[3] = capsule;

    // Flat shapes stay in the ground pass whatever their alpha, and the blended bit of the key
    // tells the see-through ones apart. Other shapes are blended when their alpha or their effect
    // lets something show through, and only what is left may write depth.
    std::uint32_t pass = flat ? kFlat
                         : (alpha < 0.999f || fx == kBurning || fx == kShield) ? kBlended
                         : fx == kUnlit ? kUnlitSolid
                                        : kOpaque;
    // The layer counts for flat shapes because they are drawn without a depth test: the higher
    // layer covers the lower one.
    AddInstance(pass, flat ? v->layerOrder : 0, v->shape, fx, inst);

    if (v->castShadow && !flat) {
      float foot = std::max(std::fabs(scale.x), std::fabs(scale.z)) * 1.25f;
      float height = std::max(pos.y - look.groundHeight, 0.0f);
      Instance sh{};
      // The shadow takes the visual's position but not its rotation, so it stays level while the
      // body tilts.
      SetMatrix(sh.row, {pos.x, look.groundHeight + 0.015f, pos.z}, Quaternion::identity(), {foot, 1, foot});
      // The shadow fades with height: at 4 above the ground the factor is 0.5, and from 6 upward
      // it stays at 0.25. The colour is left at zero because the shader has its own for shadows.
      sh.color[3] = alpha * 0.55f * std::clamp(1.0f - height / 8.0f, 0.25f, 1.0f);
      sh.params[2] = kShadow;
      AddInstance(kShadows, 0, Shape::Quad, kShadow, sh);
    }
    if (v->effect == VisualEffect::Glow) {
      Instance halo = inst;
      // The vertex shader takes the size from the length of the first column, so the identity
      // rotation here is enough.
      float r = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 2.2f;
      SetMatrix(halo.row, pos, Quaternion::identity(), {r, r, r});
      halo.color[3] = alpha * 0.8f;
      halo.params[2] = kHalo;
      AddInstance(kAdditive, 0, Shape::Quad, kHalo, halo);
    }
    if (v->effect == VisualEffect::Trail) {
      Trail& t = trails_[slot];
      // The tail starts at the mover when the slot has passed to another visual or was not drawn
      // in the previous frame. Drawn in frame 10, culled in 11 and back in 12, the stored 10
      // differs from 11, so no streak is drawn across the gap.
      if (t.generation != visuals.generation(slot) || t.frame != frame - 1) t.tail = pos;
      t.generation = visuals.generation(slot);
      t.frame = frame;
      // Each frame the tail closes 22 percent of the distance. For a mover going a steady d per
      // frame the trail settles at 0.78 / 0.22, about 3.5 times d.
      t.tail = Vector3::Lerp(t.tail, pos, 0.22f);
      Vector3 d = pos - t.tail;
      float len = d.magnitude();
      float width = std::max(std::fabs(scale.x), std::fabs(scale.z)) * 0.7f;
      // A trail shorter than this would hide inside the body. The strict comparison also means len
      // is above zero when it divides d below.
      if (len > width * 0.3f) {
        Instance tr2 = inst;
        // The capsule's long axis is y; the quarter turn lays it along the look direction, so its
        // positive end points to the mover. The shader counts on this when it fades the trail
        // toward negative y.
        Quaternion along = Quaternion::LookRotation(d / len) * Quaternion::Euler(90, 0, 0);
        Vector3 mid = (pos + t.tail) * 0.5f;
        SetMatrix(tr2.row, mid, along, {width, width, width});
        tr2.params[3] = std::max(len * 0.5f, 0.0f) / width;
        tr2.color[3] = alpha * 0.45f;
        tr2.params[0] = tr2.params[1] = 0;
        tr2.params[2] = kTrail;
        // Layer 1 puts trails after the blended bodies, which are in layer 0.
        AddInstance(kBlended, 1, Shape::Capsule, kTrail, tr2);
      }
    }
  }
}

void WorldPass::SortIntoBatches() {
  // The order of a stable sort by key and depth (ties keep the order they
  // were gathered in), without the buffer a stable sort takes from the heap.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // The key comes first so that equal keys end up side by side, then the nearer instance, then
    // the earlier one. As no two items share an index, no tie is left and the result is the same
    // every time.
    if (a.key != b.key) return a.key < b.key;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.index < b.index;
  });
  sorted_.resize(items_.size());
  batches_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Copying the instances in sorted order makes each batch one unbroken range: keys A, A, B give
    // a batch at 0 with count 2 and one at 2 with count 1.
    sorted_[i] = instances_[items_[i].index];
    if (batches_.empty() || batches_.back().key != items_[i].key)
      batches_.push_back({items_[i].key, static_cast<int>(i), 0});
    ++batches_.back().count;
  }
}

void WorldPass::Upload() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  std::size_t bytes = sorted_.size() * sizeof(Instance);
  // A fresh store each frame (orphaning) so the driver never waits for last frame's draws.
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max<std::size_t>(bytes * 2, 64 * 1024);
  // The capacity grows to twice what is needed, at least 64 KB, and does not shrink: 100000 bytes
  // reserve 200000. Slowly rising counts therefore seldom change the size of the store.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());
}

// Sets depth testing, depth writes, culling and blending anew for the given key, so a batch does
// not depend on the pass before it. The key bits read here must stay within kStateBits, or Draw
// would miss a change.
void WorldPass::SetPassState(std::uint32_t key) {
  std::uint32_t pass = PassOf(key);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // the meshes wind counter-clockwise in a left-handed frame
  switch (pass) {
    case kFlat:
    case kShadows:
      // Drawn before anything writes depth, so every pixel would pass the
      // test: a software rasteriser is spared reading the depth buffer.
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      if (!BlendedOf(key)) {
        glDisable(GL_BLEND);  // opaque ground needs no read of what lies below
        break;
      }
      glEnable(GL_BLEND);
      // Alpha has factors of its own so that a full target stays full: a + 1 x (1 - a) = 1. With
      // the colour's factors it would sink below 1 under see-through shapes.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case kOpaque:
    case kUnlitSolid:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
      break;
    case kBlended:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // Blended shapes are still tested against the solid ones, but write no depth, so they do not
      // cut holes into one another.
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    default:
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      // Adds the halo's colour, already multiplied by its alpha, to what is there, and leaves the
      // target's alpha as it was.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void WorldPass::DrawBatch(const Batch& b, Stats& stats) {
  int s = static_cast<int>(ShapeOf(b.key));
  glBindVertexArray(vao_[s]);
  // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must be
  // bound before the loop.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // ES 3.0 has no base instance, so the instance attributes are pointed at the batch.
  const GLsizei stride = sizeof(Instance);
  // The five attributes are four floats each, 16 bytes apart, so Instance must hold its rows at 0,
  // its colour at 48 and its parameters at 64. A batch starting at instance 10 begins at 10 x
  // sizeof(Instance).
  std::size_t base = static_cast<std::size_t>(b.first) * sizeof(Instance);
  for (int a = 0; a < 5; ++a)
    glVertexAttribPointer(static_cast<GLuint>(3 + a), 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + static_cast<std::size_t>(a) * 16));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_[s], GL_UNSIGNED_SHORT, nullptr, b.count);
  ++stats.drawCalls;
}

// Uniform values stay with their program, so each variant remembers what it was last sent and
// skips what has not changed. Until the first call there is nothing to compare with, so everything
// is sent. Uniforms a variant does not use have location -1, which GL ignores.
void WorldPass::SetUniforms(Variant& v, const FrameUniforms& u) {
  const bool all = !v.anySent;
  FrameUniforms& was = v.sent;
  auto same = [](const float* a, const float* b, int n) { return std::equal(a, a + n, b); };
  v.program.Use();
  if (all || !same(u.viewProj, was.viewProj, 16)) glUniformMatrix4fv(v.uViewProj, 1, GL_FALSE, u.viewProj);
  if (all || !same(u.camPos, was.camPos, 3)) glUniform3f(v.uCamPos, u.camPos[0], u.camPos[1], u.camPos[2]);
  if (all || !same(u.camRight, was.camRight, 3)) glUniform3f(v.uCamRight, u.camRight[0], u.camRight[1], u.camRight[2]);
  if (all || !same(u.camUp, was.camUp, 3)) glUniform3f(v.uCamUp, u.camUp[0], u.camUp[1], u.camUp[2]);
  if (all || u.time != was.time) glUniform1f(v.uTime, u.time);
  was = u;
  v.anySent = true;
}

void WorldPass::Draw(World& world, Camera& camera, Stats& stats) {
  auto t0 = std::chrono::steady_clock::now();
  // Must come before Gather, since AddInstance measures depth from eye_; SetFrustum is needed
  // first for the same reason, as InView reads its planes.
  eye_ = camera.drawnPosition();
  instances_.clear();
  items_.clear();
  const Matrix4x4 vp = camera.drawnViewProjection();
  SetFrustum(vp);
  if (const VisualRegistry* visuals = world.GetSystem<VisualRegistry>()) Gather(*visuals, Time::frameCount(), stats);
  SortIntoBatches();
  // The clock stops before Upload, so the time covers gathering and sorting but no driver work.
  stats.prepareMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  Upload();
  stats.instances += static_cast<int>(sorted_.size());

  // Only the variants this frame draws with get their uniforms.
  bool used[kVariants] = {};
  for (const Batch& b : batches_) used[VariantOf(b.key)] = true;
  // No batch key names the outline program, so it has to be marked here to get its uniforms.
  used[kOutlineVariant] = look.outlines;
  FrameUniforms u{};
  std::copy_n(vp.m, 16, u.viewProj);
  const Transform* ct = camera.transform();
  const Vector3 right = ct->right(), up = ct->up();
  const float pos[3] = {eye_.x, eye_.y, eye_.z}, r[3] = {right.x, right.y, right.z}, w[3] = {up.x, up.y, up.z};
  std::copy_n(pos, 3, u.camPos);
  std::copy_n(r, 3, u.camRight);
  std::copy_n(w, 3, u.camUp);
  u.time = Time::unscaledTime();
  for (int fx = 0; fx < kVariants; ++fx)
    if (used[fx]) SetUniforms(variants_[fx], u);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, noise_);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, mottle_);
  // Unit 0 is made active again, so later code that binds a texture without choosing a unit does
  // not replace the mottling.
  glActiveTexture(GL_TEXTURE0);

  // A masked state cannot have all bits set, so the first batch always sets its state; likewise -1
  // forces the first program change, as SetUniforms leaves some other program in use.
  std::uint32_t current = 0xFFFFFFFF;
  int program = -1;
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const Batch& b = batches_[i];
    std::uint32_t pass = PassOf(b.key);
    std::uint32_t state = b.key & kStateBits;
    if (state != current) {
      SetPassState(b.key);
      current = state;
    }
    if (VariantOf(b.key) != program) {
      program = VariantOf(b.key);
      variants_[program].program.Use();
    }
    DrawBatch(b, stats);
    // The sort keeps opaque batches together, so this holds at most once a frame, when all opaque
    // bodies have written their depth. Outlines drawn then show just where they stick out past the
    // bodies in front.
    bool lastOpaque = pass == kOpaque && (i + 1 == batches_.size() || PassOf(batches_[i + 1].key) != kOpaque);
    if (lastOpaque && look.outlines) {
      // Silhouettes: back faces pushed out along their normals, drawn dark.
      glCullFace(GL_FRONT);
      variants_[kOutlineVariant].program.Use();
      // Records the switch, so the next batch puts its own program back in use.
      program = kOutlineVariant;
      for (const Batch& ob : batches_)
        if (PassOf(ob.key) == kOpaque) DrawBatch(ob, stats);
      glCullFace(GL_BACK);
    }
  }
  glBindVertexArray(0);
  // Clearing the depth buffer obeys the depth mask, so leaving it off after a blended pass would
  // make the next frame's clear do nothing.
  glDepthMask(GL_TRUE);
}

}  // namespace platform
