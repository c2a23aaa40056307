#pragma once
// Draws every visible Canvas of a World: images (colour, rounded corners,
// fill, named sprites), texts (wrapping, alignment, auto-fit, outline,
// shadow), input fields and the floating joystick, as one stream of quads.
// Images are shaded in the fragment shader and glyphs come from one atlas;
// each kind of quad (glyphs, each sprite, fills) has a program of its own,
// and the quads are drawn one draw per run of one kind. A quad joins an
// earlier run of its kind when no quad drawn in between overlaps it, so
// wherever quads overlap they are drawn in their order, and the picture is
// the one drawing every quad in turn would give.
//
// Sprite names the backend draws (anything else is a plain rectangle):
//   circle ring soft glow heart star diamond gem triangle arrow cross close
//   check pause play plus gradient frame arc
// and every picture of the SpriteLibrary, layer by layer.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"
#include "platform/sdl/floating_stick.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/text_layout.h"
#include "platform/ui/screen.h"

namespace platform {

class World;
class Transform;
class Image;
class Text;
class Button;
class InputField;
class Canvas;
struct SpriteDef;

class UiPass {
 public:
  struct Stats {
    int drawCalls = 0;
    int quads = 0;
    double prepareMs = 0;  ///< layout and quad building (no driver work)
  };

  bool Init(const std::string& fontDir, std::string* error);
  void Draw(World& world, int width, int height, const FloatingStick* stick, Stats& stats);
  // A sprite name's id in the shader (0: plain rectangle).
  static int SpriteId(const std::string& name);
  GlyphAtlas& atlas() { return atlas_; }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t color[4];
    float p0[4];  ///< mode (0 shape, 1 glyph, 2 stretched shape), corner radius px, half width px, half height px
    float p1[4];  ///< fill method, fill amount, fill from end, sprite id
  };
  void Walk(Transform* t, float scale, float alpha, bool root);
  void DrawImage(const Image& img, const Rect& r, float alpha, const Button* button, float shapeScale);
  void DrawText(Text& text, const Rect& r, float alpha, float pixelsPerUnit);
  void DrawInputField(const InputField& field, const Rect& r, float alpha, float scale);
  void DrawStick(const FloatingStick& stick);
  void Shape(const Rect& r, Color c, float radius, int sprite, int fillMethod = 0, float fillAmount = 1,
             bool fromEnd = false);
  void TurnedShape(Vector2 centre, Vector2 half, float degrees, Color c, float radius, int sprite);
  void DrawPicture(const SpriteDef& def, const Rect& r, Color tint);
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c, const float* p0,
            const float* p1);
  void EmitGlyphs(const std::string& s, const TextLayout::Style& st, const Rect& r, int alignment, float lineSpacing,
                  Vector2 offset, Color c);
  void EnsureIndices(std::size_t quads);

  // One program per kind of quad (see the fragment shader): the general one
  // (fills, any sprite), glyphs, then each sprite id without a fill. Quads
  // keep their order; a run of quads of one kind is one draw.
  static constexpr int kGeneral = 0, kGlyph = 1, kFirstShape = 2, kShapes = 17;
  static constexpr int kVariants = kFirstShape + kShapes;
  struct Variant {
    GlProgram program;
    int uScreen = -1, uAtlas = -1;
  };
  struct Box {
    float x0, y0, x1, y1;  ///< pixels: the bounds of a quad's corners
  };
  struct Run {
    int variant;
    std::uint32_t quads;
  };
  static int VariantOf(const float* p0, const float* p1);
  // Gives the quad about to be added its layer: above every earlier quad of
  // another kind that it overlaps, and level with the earlier ones of its own
  // kind. Quads are drawn layer by layer and, in a layer, kind by kind in
  // their order: where two quads overlap, the later one is drawn later.
  void PlaceQuad(int variant, const Box& box);
  // The quads in that order into drawn_, one run per kind in a layer.
  void OrderByLayer();

  static constexpr int kCells = 16;  ///< the screen cut into kCells x kCells to find overlaps
  Variant variants_[kVariants];
  float screenSet_[kVariants][2] = {};  ///< the screen size each program was last given
  std::vector<Run> runs_;
  std::vector<Box> boxes_;                    ///< per quad, in the order they were added
  std::vector<std::uint32_t> layers_;         ///< per quad
  std::vector<std::uint8_t> kinds_;           ///< per quad: its variant
  std::vector<std::uint32_t> cells_[kCells * kCells];  ///< the quads touching each cell
  std::vector<std::uint64_t> order_;          ///< layer, kind and index of each quad, sorted: the drawing order
  float cellWidth_ = 1.0f, cellHeight_ = 1.0f;
  std::vector<Vertex> drawn_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vboCapacity_ = 0, indexQuads_ = 0;
  GlyphAtlas atlas_;
  TextLayout text_{atlas_};
  std::vector<Vertex> vertices_;
  std::vector<Canvas*> canvases_;
  std::vector<std::string> unknownSprites_;
  float currentScale_ = 1.0f;  ///< pixels per canvas unit of the canvas being drawn
};

}  // namespace platform
