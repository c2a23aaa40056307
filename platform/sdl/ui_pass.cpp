/*
 * Draws the UI canvases and the on-screen stick as quads in screen pixels, y up, with as few draw
 * calls as their overlaps allow. Draw walks each canvas's tree, and images, texts and fields end
 * up in Quad or TurnedShape, which store four vertices and let PlaceQuad give the quad a layer.
 * OrderByLayer then sorts the quads into runs that share a shader program, and Draw uploads them
 * and issues one call per run. The vertex, box, layer and kind lists are all indexed by quad
 * number, so they must grow together. Init has to succeed before the first Draw.
 */
#include "platform/sdl/ui_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/sdl/gl_api.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace platform {

using namespace gl;

namespace {

// Pixels 0..uScreen map to clip space -1..1. aP0 holds the quad's type (0 plain shape, 1 glyph, 2
// picture layer), corner radius, half width and half height; aP1 holds fill method, fill amount,
// fill-from-end flag and sprite id. Both are flat, so the four corners of a quad must carry the
// same values.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aP0;
layout(location = 4) in vec4 aP1;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vP0;
flat out vec4 vP1;
void main() {
  vUv = aUv;
  vColor = aColor;
  vP0 = aP0;
  vP1 = aP1;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in units of the shorter hs side, so every
// sprite keeps its proportions and gets smooth edges at any size.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vP0;
flat in vec4 vP1;
uniform sampler2D uAtlas;
out vec4 fragColor;

float box(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float triangle(vec2 p) {  // equilateral, pointing up, circumradius ~0.9
  const float k = sqrt(3.0);
  p.y += 0.2;
  p.x = abs(p.x) - 0.78;
  p.y = p.y + 0.78 / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -1.56, 0.0);
  return -length(p) * sign(p.y);
}
float star(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float heart(vec2 p) {
  p = vec2(abs(p.x), p.y + 0.62) * 0.8;
  if (p.y + p.x > 1.0) return (length(p - vec2(0.25, 0.75)) - sqrt(2.0) / 4.0) / 0.8;
  float a = dot(p - vec2(0.0, 1.0), p - vec2(0.0, 1.0));
  vec2 q = p - 0.5 * max(p.x + p.y, 0.0);
  return sqrt(min(a, dot(q, q))) * sign(p.x - p.y) / 0.8;
}

// Distance to sprite `id` at p (units of the shorter hs side, centre 0).
float sprite(int id, vec2 p, vec2 hs) {
  if (id == 1) return length(p) - 1.0;                                   // circle
  if (id == 2) return abs(length(p) - 0.88) - 0.12;                      // ring
  if (id == 4) return heart(p);
  if (id == 5) return star(p + vec2(0.0, 0.08), 0.98, 0.45);
  if (id == 6) return (abs(p.x) * 1.25 + abs(p.y) - 1.0) / 1.6;         // diamond
  if (id == 7) return triangle(p);
  if (id == 8) {                                                          // cross
    vec2 q = abs(p);
    return min(segment(q, vec2(0.0), vec2(0.7)), 1e3) - 0.2;
  }
  if (id == 9) return min(segment(p, vec2(-0.65, 0.0), vec2(-0.2, -0.45)), segment(p, vec2(-0.2, -0.45), vec2(0.7, 0.5))) - 0.17;
  if (id == 10) return min(box(p - vec2(-0.38, 0.0), vec2(0.2, 0.75), 0.06), box(p - vec2(0.38, 0.0), vec2(0.2, 0.75), 0.06));
  if (id == 11) return triangle(vec2(-p.y, p.x) * 1.05);                 // play
  if (id == 12) return min(box(p, vec2(0.75, 0.18), 0.05), box(p, vec2(0.18, 0.75), 0.05));  // plus
  if (id == 13) return min(triangle(p * 1.6 - vec2(0.0, 0.6)) / 1.6, box(p + vec2(0.0, 0.35), vec2(0.18, 0.5), 0.04));  // arrow
  if (id == 16) {                                                         // arc: the lower half of a ring, round ends
    if (p.y < 0.0) return abs(length(p) - 0.72) - 0.26;
    return min(length(p - vec2(0.72, 0.0)), length(p + vec2(0.72, 0.0))) - 0.26;
  }
  return -1.0;
}

// Each program is this source with its kind of quad fixed: GLYPH, or SHAPE
// (a sprite id, no fill); without either, everything is read per quad. A
// software rasteriser runs every branch for every pixel, so an image's pixels
// must not pay for all the sprites' shapes.
void main() {
#ifdef GLYPH
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#else
  if (vP0.x > 0.5 && vP0.x < 1.5) {  // glyph from the atlas
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    return;
  }
  vec2 local = vUv;           // pixels from the centre
  vec2 hs = vP0.zw;
#ifdef SHAPE
  const int id = SHAPE;
#else
  int id = int(vP1.w + 0.5);
#endif
  float a = 1.0;
  vec3 rgb = vColor.rgb;
  if (id == 0 || id == 3 || id == 14 || id == 15) {
    float r = min(vP0.y, min(hs.x, hs.y));
    float d = box(local, hs, r);
    if (r > 0.0) a = clamp(0.5 - d, 0.0, 1.0);
    if (id == 3) a *= pow(max(1.0 - length(local / hs), 0.0), 1.5);                 // soft glow
    if (id == 14) rgb *= mix(0.62, 1.08, clamp(local.y / hs.y * 0.5 + 0.5, 0.0, 1.0));  // gradient
    if (id == 15) a *= clamp(0.5 - (abs(d + 3.0) - 3.0), 0.0, 1.0);                    // frame
  } else {
    // A picture's layers stretch to their rectangle; plain sprites keep their proportions.
    vec2 p = vP0.x > 1.5 ? local / hs : local / min(hs.x, hs.y);
    float d = sprite(id, p, hs);
    float w = max(fwidth(d), 1e-4);
    a = clamp(0.5 - d / w, 0.0, 1.0);
  }
#ifndef SHAPE
  int method = int(vP1.x + 0.5);
  if (method > 0) {
    vec2 t = local / max(hs, vec2(1e-4)) * 0.5 + 0.5;
    float v = method == 1 ? t.x : method == 2 ? t.y : fract(atan(local.x, local.y) / 6.2831853 + 1.0);
    if (vP1.z > 0.5) v = 1.0 - v;
    if (v > vP1.y) a = 0.0;
  }
#endif
  fragColor = vec4(rgb, vColor.a * a);
#endif
}
)";

struct SpriteName {
  const char* name;
  int id;
};
// Several names may share an id. The ids are the numbers the fragment shader tests, so a new one
// needs a branch there as well. 0 is kept out of the table because SpriteId returns it for a name
// it does not find.
constexpr SpriteName kSprites[] = {{"circle", 1}, {"ring", 2},   {"soft", 3},     {"glow", 3},     {"heart", 4},
                                   {"star", 5},   {"diamond", 6}, {"gem", 6},     {"triangle", 7}, {"cross", 8},
                                   {"close", 8},  {"check", 9},  {"pause", 10},  {"play", 11},    {"plus", 12},
                                   {"arrow", 13}, {"gradient", 14}, {"frame", 15}, {"arc", 16}};

// Clamping first keeps a colour above 1 from wrapping round to dark; 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Decodes one UTF-8 code point at s[i], moving i past it (bad bytes read as '?').


}  // namespace

// 0 means both "not built in" and the plain rectangle; DrawImage uses it to go on to the
// registered pictures, so a built-in name wins over a picture of the same name.
int UiPass::SpriteId(const std::string& name) {
  for (const SpriteName& s : kSprites)
    if (name == s.name) return s.id;
  return 0;
}

// Needs a current GL context. Stops at the first program that does not build, or when the atlas
// cannot start.
bool UiPass::Init(const std::string& fontDir, std::string* error) {
  for (int k = 0; k < kVariants; ++k) {
    // The define goes ahead of the source so that the preprocessor drops the other branches. The
    // number after SHAPE is the sprite id, k - kFirstShape, the reverse of what VariantOf adds.
    const std::string head = k == kGeneral ? ""
                             : k == kGlyph ? "#define GLYPH 1\n"
                                           : "#define SHAPE " + std::to_string(k - kFirstShape) + "\n";
    Variant& v = variants_[k];
    if (!v.program.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error)) return false;
    v.uScreen = v.program.Uniform("uScreen");
    v.uAtlas = v.program.Uniform("uAtlas");
    // glUniform1i writes to the program in use, so Use comes first. The value stays with the
    // program and need not be set again per frame.
    v.program.Use();
    glUniform1i(v.uAtlas, 0);  // the atlas is always on unit 0
  }
  if (!atlas_.Init(fontDir, error)) return false;
  glGenVertexArrays(1, &vao_);
  // The vertex array records the index buffer and the attribute pointers, and each pointer takes
  // the buffer bound at that moment. Both buffers are therefore bound after it and before the
  // pointers; attribute numbers follow the layout locations in the vertex shader.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, p0)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, p1)));
  glBindVertexArray(0);
  // Room for 4096 quads, four vertices each, so frames up to that size do not reallocate these
  // lists.
  vertices_.reserve(4 * 4096);
  drawn_.reserve(4 * 4096);
  boxes_.reserve(4096);
  layers_.reserve(4096);
  kinds_.reserve(4096);
  order_.reserve(4096);
  for (auto& c : cells_) c.reserve(256);
  runs_.reserve(4096);
  EnsureIndices(4096);
  return true;
}

// Grows the index buffer at least twofold, so a slowly growing UI does not rebuild it each frame:
// 5000 quads after 4096 make it 8192. The pattern does not depend on what is drawn, so it is kept
// between frames.
void UiPass::EnsureIndices(std::size_t quads) {
  if (quads <= indexQuads_) return;
  indexQuads_ = std::max(quads, indexQuads_ * 2);
  std::vector<std::uint32_t> idx(indexQuads_ * 6);
  for (std::size_t q = 0; q < indexQuads_; ++q) {
    auto b = static_cast<std::uint32_t>(q * 4);
    std::uint32_t* o = &idx[q * 6];
    // Two triangles over corners stored lower left, lower right, upper right, upper left. Quad 2
    // gets 8, 9, 10 and 8, 10, 11. The indices are 32-bit because 16 bits would end at 16384
    // quads.
    o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
  }
  // The index buffer binding belongs to the bound vertex array, so vao_ is bound first. It is
  // unbound on return, so a caller has to bind it again before drawing.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

// Picks the cheapest program that can draw the quad. A partly filled image goes to the general
// one, since the SHAPE programs have the fill code removed. Adding 0.5 rounds the id that was
// stored as a float.
int UiPass::VariantOf(const float* p0, const float* p1) {
  if (p0[0] > 0.5f && p0[0] < 1.5f) return kGlyph;
  const int id = static_cast<int>(p1[3] + 0.5f);
  if (p1[0] > 0.5f || id < 0 || id >= kShapes) return kGeneral;
  return kFirstShape + id;
}

// Gives the quad the lowest layer that still paints it over the earlier quads it overlaps: the
// same layer if they share a program, one higher if not. Two separate cards, each a box with a
// glyph on it, come out as boxes in layer 0 and glyphs in layer 1: two draws instead of four. The
// caller must append exactly four vertices for each call.
void UiPass::PlaceQuad(int variant, const Box& b) {
  const auto quad = static_cast<std::uint32_t>(boxes_.size());
  auto cell = [](float v, float size) {
    // Quads off the screen go to the edge cells. The comparison is made on floats before the cast,
    // so a huge coordinate cannot overflow the int.
    const float c = v / size;
    return c >= static_cast<float>(kCells - 1) ? kCells - 1 : c > 0.0f ? static_cast<int>(c) : 0;
  };
  // A box is entered in each cell from its first to its last, so two boxes that overlap share at
  // least one cell and the search cannot miss them.
  const int cx0 = cell(b.x0, cellWidth_), cx1 = cell(b.x1, cellWidth_);
  const int cy0 = cell(b.y0, cellHeight_), cy1 = cell(b.y1, cellHeight_);
  std::uint32_t layer = 0;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      for (std::uint32_t q : cells_[cy * kCells + cx]) {
        // A large quad can turn up in several cells; taking the maximum makes meeting it again
        // harmless.
        const Box& o = boxes_[q];
        // At most touching is apart: a pixel is shaded by one side of a shared edge only.
        if (o.x0 < b.x1 && b.x0 < o.x1 && o.y0 < b.y1 && b.y0 < o.y1)
          layer = std::max(layer, layers_[q] + (kinds_[q] != variant ? 1u : 0u));
      }
  // Entered after the search: the new quad has no box yet, so finding its own number there would
  // read past the end of boxes_.
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) cells_[cy * kCells + cx].push_back(quad);
  boxes_.push_back(b);
  layers_.push_back(layer);
  kinds_.push_back(static_cast<std::uint8_t>(variant));
}

// Builds drawn_ and runs_ from the stored quads. Expects runs_ to be empty, as Draw leaves it,
// because it appends.
void UiPass::OrderByLayer() {
  order_.clear();
  for (std::uint32_t q = 0; q < boxes_.size(); ++q) {
    // Kinds go up in one layer and down in the next, so a layer's last kind
    // is often the next one's first and the two share a draw.
    const std::uint32_t kind = layers_[q] % 2 ? kVariants - 1 - kinds_[q] : kinds_[q];
    // Layer from bit 40, kind in bits 32 to 39, quad number below: one integer comparison sorts by
    // layer, then kind, then the order of submission, which keeps overlapping quads of one kind in
    // painting order. With kinds 1 and 4 in two layers the order is 1, 4, 4, 1, so three runs
    // instead of four.
    order_.push_back(static_cast<std::uint64_t>(layers_[q]) << 40 | static_cast<std::uint64_t>(kind) << 32 | q);
  }
  std::sort(order_.begin(), order_.end());
  drawn_.resize(vertices_.size());
  Vertex* out = drawn_.data();
  for (std::uint64_t key : order_) {
    const auto q = static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
    out = std::copy_n(&vertices_[static_cast<std::size_t>(q) * 4], 4, out);
    // A run may cross from one layer to the next, since only a change of program needs a new draw
    // call.
    if (runs_.empty() || runs_.back().variant != kinds_[q]) runs_.push_back({kinds_[q], 0});
    ++runs_.back().quads;
  }
}

void UiPass::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                  const float* p0, const float* p1) {
  // The corners may come in either order, but the overlap test needs the lower value first.
  PlaceQuad(VariantOf(p0, p1), {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  Vertex v{};
  v.color[0] = Byte(c.r), v.color[1] = Byte(c.g), v.color[2] = Byte(c.b), v.color[3] = Byte(c.a);
  std::copy(p0, p0 + 4, v.p0);
  std::copy(p1, p1 + 4, v.p1);
  // One vertex is changed step by step round the quad: lower left, lower right, upper right, upper
  // left, the order the index pattern expects.
  v.x = x0, v.y = y0, v.u = u0, v.v = v0;
  vertices_.push_back(v);
  v.x = x1, v.u = u1;
  vertices_.push_back(v);
  v.y = y1, v.v = v1;
  vertices_.push_back(v);
  v.x = x0, v.u = u0;
  vertices_.push_back(v);
}

void UiPass::Shape(const Rect& r, Color c, float radius, int sprite, int fillMethod, float fillAmount, bool fromEnd) {
  // An alpha of 0.002 is about half of one 8-bit step, so what is dropped here would not show.
  if (c.a <= 0.002f || r.width <= 0 || r.height <= 0) return;
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The uv of the corners runs from -half to +half, so the shader gets pixels from the centre. For
  // a circle in a 100 x 40 rectangle it divides by 20, the shorter half side, and draws a round
  // disc 40 wide in the middle.
  float p0[4] = {0, radius, hw, hh};
  float p1[4] = {static_cast<float>(fillMethod), fillAmount, fromEnd ? 1.0f : 0.0f, static_cast<float>(sprite)};
  Quad(r.x, r.y, r.x + r.width, r.y + r.height, -hw, -hh, hw, hh, c, p0, p1);
}

// A shape turned about its centre: the corners turn, the shape's own
// coordinates (the quad's uv) do not, so the shader draws it turned.
void UiPass::TurnedShape(Vector2 centre, Vector2 half, float degrees, Color c, float radius, int sprite) {
  if (c.a <= 0.002f || half.x <= 0 || half.y <= 0) return;
  const float a = degrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
  // Type 2 makes the shader divide by both half sides, so a layer's shape stretches with its
  // rectangle; fill method 0 draws it whole.
  const float p0[4] = {2, radius, half.x, half.y}, p1[4] = {0, 1, 0, static_cast<float>(sprite)};
  Vertex v{};
  v.color[0] = Byte(c.r), v.color[1] = Byte(c.g), v.color[2] = Byte(c.b), v.color[3] = Byte(c.a);
  std::copy(p0, p0 + 4, v.p0);
  std::copy(p1, p1 + 4, v.p1);
  const float us[4] = {-half.x, half.x, half.x, -half.x}, vs[4] = {-half.y, -half.y, half.y, half.y};
  Vertex corners[4];
  // Starts inside out, so the first corner sets all four sides.
  Box box{1e30f, 1e30f, -1e30f, -1e30f};
  for (int k = 0; k < 4; ++k) {
    v.u = us[k], v.v = vs[k];
    // Turns anticlockwise for positive degrees, as y points up: at 90 degrees the corner offset
    // (10, 0) becomes (0, 10).
    v.x = centre.x + us[k] * cs - vs[k] * sn;
    v.y = centre.y + us[k] * sn + vs[k] * cs;
    corners[k] = v;
    box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x), std::max(box.y1, v.y)};
  }
  // The upright box round the turned corners is what counts for overlaps. A 20 x 20 square at 45
  // degrees takes a box about 28 wide, which may cost an extra layer but cannot hide an overlap.
  PlaceQuad(VariantOf(p0, p1), box);
  vertices_.insert(vertices_.end(), corners, corners + 4);
}

// A registered picture: its layers scaled from the picture's pixels into r.
void UiPass::DrawPicture(const SpriteDef& def, const Rect& r, Color tint) {
  if (def.size.x <= 0 || def.size.y <= 0) return;
  // Layer positions follow each axis, while sizes and radii use the smaller scale, so the layers
  // are not distorted. A 100 x 100 picture in a 200 x 100 rectangle moves a layer from 10 to 20
  // right of the middle and keeps its size.
  const float sx = r.width / def.size.x, sy = r.height / def.size.y, s = std::min(sx, sy);
  const Vector2 mid{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  for (const SpriteLayer& l : def.layers) {
    const int id = l.shape == "box" ? 0 : SpriteId(l.shape);
    const Color c{l.color.r * tint.r, l.color.g * tint.g, l.color.b * tint.b, l.color.a * tint.a};
    // Layer centres count from the picture's middle; the 0.5 turns full sizes into the half sizes
    // TurnedShape takes.
    TurnedShape({mid.x + l.center.x * sx, mid.y + l.center.y * sy}, l.size * (0.5f * s), l.rotation, c,
                l.cornerRadius * s, id);
  }
}

void UiPass::DrawImage(const Image& img, const Rect& r, float alpha, const Button* button, float shapeScale) {
  Color c = img.color;
  // The pressed tint multiplies the image's own colour, and a button that is not interactable
  // keeps its normal look.
  if (button && button->pressed && button->interactable)
    c = {c.r * button->pressedTint.r, c.g * button->pressedTint.g, c.b * button->pressedTint.b,
         c.a * button->pressedTint.a};
  c.a *= alpha;
  int sprite = 0;
  if (!img.sprite.empty()) {
    sprite = SpriteId(img.sprite);
    // A registered picture is drawn from its own layers and returns here, so the image's fill and
    // corner radius do not apply to it.
    if (sprite == 0) {
      if (const SpriteDef* def = SpriteLibrary::Find(img.sprite)) return DrawPicture(*def, r, c);
    }
    // Names already reported are remembered, so a missing picture is logged once and not again
    // each frame.
    if (sprite == 0 && std::find(unknownSprites_.begin(), unknownSprites_.end(), img.sprite) == unknownSprites_.end()) {
      unknownSprites_.push_back(img.sprite);
      Log::Info("ui: no picture named '" + img.sprite + "', drawing a plain rectangle");
    }
  }
  // The shader reads 1 as left to right, 2 as bottom to top and higher values as clockwise from
  // the top: with method 3 and amount 0.25 the upper right quarter shows.
  int method = static_cast<int>(img.fillMethod);
  float amount = method == 0 ? 1.0f : Mathf::Clamp01(img.fillAmount);
  if (method != 0 && amount <= 0.0f) return;
  // currentScale_ is the scale of the canvas being walked, set in Draw; it turns the radius from
  // canvas units into pixels.
  Shape(r, c, img.cornerRadius * currentScale_ * shapeScale, sprite, method, amount, img.fillFromEnd);
}

// Reads the lines of the last Wrap, which must have been for the same string. The shadow and
// outline passes use another face but the same lines: StyleFor picks the same pixel size and k for
// both, so the glyphs line up.
void UiPass::EmitGlyphs(const std::string& s, const TextLayout::Style& st, const Rect& r, int alignment, float lineSpacing,
                        Vector2 offset, Color c) {
  if (c.a <= 0.002f) return;
  const GlyphAtlas::Face& f = atlas_.face(st.face);
  float lh = static_cast<float>(f.lineSkip) * lineSpacing * st.k;
  float block = static_cast<float>(text_.lines().size() - 1) * lh + static_cast<float>(f.height) * st.k;
  int row = alignment / 3, col = alignment % 3;  // TextAlign: upper/middle/lower x left/center/right
  // For a rectangle from 0 to 100 and a block of 40, the top is at 100, 70 or 40. It is then
  // rounded, as x is below, so that unshifted lines start on a whole pixel.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block) * 0.5f : r.y + block;
  top = std::round(top);
  const float p0[4] = {1, 0, 0, 0}, p1[4] = {0, 0, 0, 0};
  for (std::size_t li = 0; li < text_.lines().size(); ++li) {
    const TextLayout::Line& l = text_.lines()[li];
    float w = l.width * st.k;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    x = std::round(x) + offset.x;
    float lineTop = top - static_cast<float>(li) * lh + offset.y;
    float pen = 0;
    char32_t prev = 0;
    for (std::size_t i = l.begin; i < l.end;) {
      char32_t cp = TextLayout::NextCodePoint(s, i);
      // No kerning before the first glyph of a line, matching how Measure and Wrap counted the
      // width.
      if (prev) pen += static_cast<float>(atlas_.Kerning(st.face, prev, cp));
      const GlyphAtlas::Glyph& g = atlas_.Get(st.face, cp);
      // A glyph with nothing to draw, such as a space, still moves the pen.
      if (g.width > 0 && g.rendered) {
        float gx = x + (pen + static_cast<float>(g.x)) * st.k;
        float gy = lineTop - static_cast<float>(g.y) * st.k;
        // The glyph's offset counts down from the line's top while the screen's y goes up, so the
        // lower edge takes v1 and the upper edge v0.
        Quad(gx, gy - static_cast<float>(g.height) * st.k, gx + static_cast<float>(g.width) * st.k, gy, g.u0, g.v1,
             g.u1, g.v0, c, p0, p1);
      }
      pen += static_cast<float>(g.advance);
      prev = cp;
    }
  }
}

void UiPass::DrawText(Text& t, const Rect& r, float alpha, float pixelsPerUnit) {
  if (t.text.empty()) return;
  // FitSize wraps the text for its trials, so it has to run before the Wrap below.
  float size = t.autoSize ? text_.FitSize(t, r, pixelsPerUnit) : t.fontSize;
  t.fontSizeUsed = size;
  float px = size * pixelsPerUnit;
  // Text under 3 pixels would not be readable and is skipped; the size used has been recorded by
  // then.
  if (px < 3.0f) return;
  TextLayout::Style fill = text_.StyleFor(t.font, px, 0);
  if (fill.face < 0) return;
  // The extra half pixel keeps a word that just reaches the edge from moving to a new line through
  // rounding.
  text_.Wrap(t.text, fill.face, r.width / fill.k + 0.5f);
  int align = static_cast<int>(t.alignment);
  Color c = t.color;
  c.a *= alpha;
  // Without an outline the shadow uses the plain glyphs; with one it uses the outlined face, so it
  // is as wide as the text it lies under.
  TextLayout::Style edge = fill;
  if (t.outline) edge = text_.StyleFor(t.font, px, std::clamp(static_cast<int>(std::lround(t.outlineWidth * pixelsPerUnit)), 1, 12));
  if (edge.face < 0) edge = fill;
  if (t.shadow) {
    Color sc = t.shadowColor;
    // Multiplied by the text's alpha, so the shadow fades with it: 0.5 under a text at 0.5 gives
    // 0.25.
    sc.a *= c.a;
    EmitGlyphs(t.text, edge, r, align, t.lineSpacing, t.shadowOffset * pixelsPerUnit, sc);
  }
  if (t.outline) {
    Color oc = t.outlineColor;
    oc.a *= c.a;
    EmitGlyphs(t.text, edge, r, align, t.lineSpacing, {}, oc);
  }
  // Fill goes last: shadow, outline and fill overlap, and the later quad is painted on top.
  EmitGlyphs(t.text, fill, r, align, t.lineSpacing, {}, c);
}

void UiPass::DrawInputField(const InputField& field, const Rect& r, float alpha, float scale) {
  bool empty = field.text.empty();
  const std::string& s = empty ? field.placeholder : field.text;
  float pad = 12.0f * scale;
  Rect inner{r.x + pad, r.y, r.width - 2 * pad, r.height};
  float px = std::min(r.height * 0.5f, 40.0f * scale);
  TextLayout::Style st = text_.StyleFor("DejaVuSans", px, 0);
  if (st.face < 0) return;
  Color c = empty ? field.placeholderColor : field.textColor;
  c.a *= alpha;
  Color accent = field.focusColor;
  accent.a *= alpha;
  if (field.focused) Shape(r, accent, std::min(r.height * 0.2f, 18.0f * scale), 15);  // focus frame
  // With only a placeholder showing, the caret stays at the left edge. It is visible for the first
  // 0.6 seconds of each second.
  float caretX = inner.x;
  if (!s.empty()) {
    // The width is practically endless, so the text is not wrapped at spaces; only a newline
    // starts another line.
    text_.Wrap(s, st.face, 1e9f);
    EmitGlyphs(s, st, inner, static_cast<int>(TextAlign::MiddleLeft), 1.0f, {}, c);
    if (!empty) caretX += text_.lines()[0].width * st.k;
  }
  // A blinking caret after the last character.
  if (field.focused && std::fmod(Time::unscaledTime(), 1.0f) < 0.6f)
    Shape({caretX + 2, r.y + r.height * 0.22f, std::max(2.0f, 3.0f * scale), r.height * 0.56f}, accent, 0, 0);
}

// Works in screen pixels without a canvas scale, from back to front. With a radius of 100 the base
// is 108, the knob 44, and the knob's shadow 46, moved down by 6.
void UiPass::DrawStick(const FloatingStick& s) {
  float R = s.radius;
  auto disc = [&](Vector2 c, float r, Color col, int sprite) { Shape({c.x - r, c.y - r, 2 * r, 2 * r}, col, 0, sprite); };
  disc(s.base, R * 1.08f, {0, 0, 0, 0.22f}, 1);
  disc(s.base, R * 1.08f, {1, 1, 1, 0.55f}, 2);
  disc(s.knob + Vector2{0, -R * 0.06f}, R * 0.46f, {0, 0, 0, 0.3f}, 1);
  disc(s.knob, R * 0.44f, {1, 1, 1, 0.88f}, 1);
}

// Draws a parent before its children and siblings in order, so later ones lie on top. An inactive
// object or one faded out ends the walk for everything below it.
void UiPass::Walk(Transform* t, float scale, float alpha, bool root) {
  GameObject* o = t->gameObject();
  if (!o->activeInHierarchy()) return;
  if (!root && o->GetComponent<Canvas>()) return;  // a nested canvas draws in its own turn
  // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. A disabled group changes nothing.
  if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0.002f) return;
  if (auto* ur = o->GetComponent<UIRect>()) {
    // Drawn at its own and its parents' scale (a popping card takes its texts along).
    Vector2 drawn;
    Rect cr = ur->CanvasRect(&drawn);
    Rect r{cr.x * scale, cr.y * scale, cr.width * scale, cr.height * scale};
    // A corner radius is one number, so under uneven scaling it follows the smaller axis; the
    // absolute value keeps a mirrored element's radius positive.
    float shapeScale = std::min(std::fabs(drawn.x), std::fabs(drawn.y));
    auto* img = o->GetComponent<Image>();
    if (img && img->enabled()) DrawImage(*img, r, alpha, o->GetComponent<Button>(), shapeScale);
    auto* text = o->GetComponent<Text>();
    if (text && text->enabled()) DrawText(*text, r, alpha, scale * std::fabs(drawn.y));
    // A field with a Text on the same object is left to that Text, so its content is not drawn
    // twice.
    if (auto* field = o->GetComponent<InputField>(); field && field->enabled() && !text)
      DrawInputField(*field, r, alpha, scale);
  }
  for (std::size_t i = 0; i < t->children().size(); ++i) Walk(t->children()[i], scale, alpha, false);
}

void UiPass::Draw(World& world, int width, int height, const FloatingStick* stick, Stats& stats) {
  auto t0 = std::chrono::steady_clock::now();
  // Comes before the walk, since the walk asks the atlas for glyphs.
  atlas_.BeginFrame();
  vertices_.clear();
  boxes_.clear();
  layers_.clear();
  kinds_.clear();
  for (auto& c : cells_) c.clear();
  // At least one pixel per cell, so PlaceQuad does not divide by zero for a window without size.
  cellWidth_ = std::max(1.0f, static_cast<float>(width) / kCells);
  cellHeight_ = std::max(1.0f, static_cast<float>(height) / kCells);
  runs_.clear();
  UISystem::CollectCanvases(world, canvases_);
  // The order of canvases_ is the painting order. For a canvas without a scaler, a 1080 x 1920
  // layout in a 540 x 1200 window gets min(0.5, 0.625) = 0.5, so all of it stays visible.
  for (Canvas* c : canvases_) {
    // Without a scaler the reference layout is fitted into the window.
    if (!c->gameObject()->GetComponent<CanvasScaler>() && c->referenceResolution.x > 0 && c->referenceResolution.y > 0)
      c->scaleFactor = std::min(static_cast<float>(width) / c->referenceResolution.x,
                                static_cast<float>(height) / c->referenceResolution.y);
    currentScale_ = c->scaleFactor;
    Walk(c->transform(), c->scaleFactor, 1.0f, true);
  }
  // Added after the canvases, so it lies over them.
  if (stick && stick->visible) DrawStick(*stick);
  OrderByLayer();
  stats.prepareMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::size_t quads = vertices_.size() / 4;
  stats.quads += static_cast<int>(quads);
  // Leaves before any GL state is touched when there is nothing to draw.
  if (quads == 0) return;
  // Must come before vao_ is bound below, because growing the buffer unbinds it.
  EnsureIndices(quads);

  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.texture());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that the target's coverage adds up: 0.5 over an opaque pixel
  // stays 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  std::size_t bytes = drawn_.size() * sizeof(Vertex);
  // Capacity doubles past the need and does not shrink, with 256 KiB as the least.
  if (bytes > vboCapacity_) vboCapacity_ = std::max<std::size_t>(bytes * 2, 256 * 1024);
  // Fresh storage each frame lets the driver keep the old one until the GPU is done with it, so
  // the upload need not wait.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), drawn_.data());
  const float screen[2] = {static_cast<float>(width), static_cast<float>(height)};
  std::size_t firstQuad = 0;
  for (const Run& run : runs_) {
    Variant& v = variants_[run.variant];
    v.program.Use();
    // A uniform stays with its program, so the size is sent again only when it differs from what
    // this program last got.
    float* set = screenSet_[run.variant];
    if (set[0] != screen[0] || set[1] != screen[1]) {
      glUniform2f(v.uScreen, screen[0], screen[1]);
      set[0] = screen[0], set[1] = screen[1];
    }
    // The offset is in bytes, six 4-byte indices per quad: a run that starts at quad 10 begins at
    // byte 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstQuad * 6 * sizeof(std::uint32_t)));
    firstQuad += run.quads;
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  // Clearing the depth buffer obeys this mask, so leaving it off would block a later clear.
  // Blending stays on, and depth test and culling stay off, for whatever draws next.
  glDepthMask(GL_TRUE);
}

}  // namespace platform
