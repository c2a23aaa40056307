#pragma once
// Draws every visible Canvas of a World: images (colour, rounded corners,
// fill, named sprites), texts (wrapping, alignment, auto-fit, outline,
// shadow), input fields and the floating joystick, as one stream of quads.
// Images are shaded in the fragment shader and glyphs come from one atlas;
// the quads are drawn in their order, one draw per run of quads of one kind
// (glyphs, each sprite, fills), each kind with a program of its own.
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
  struct Run {
    int variant;
    std::size_t firstQuad, quads;
  };
  static int VariantOf(const float* p0, const float* p1);
  void AddQuadToRun(int variant);

  Variant variants_[kVariants];
  std::vector<Run> runs_;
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
