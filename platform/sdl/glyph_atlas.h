#pragma once
// Glyphs of every font face in one single-channel texture, rendered on first
// use with SDL_ttf. A face is a font file at a pixel size, plain or with an
// outline; all UI text is drawn from this one texture, so text costs no extra
// draw calls. When the texture is full it is emptied at the next frame and
// glyphs are rendered again as they are met.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace platform {

class GlyphAtlas {
 public:
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< texture rectangle
    int x = 0, y = 0;                        ///< bitmap top left from (pen, line top), pixels, y down
    int width = 0, height = 0;               ///< bitmap size, pixels (0: nothing to draw)
    int advance = 0;                         ///< pen step, pixels
    bool rendered = false;
  };
  struct Face {
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
    int outline = 0;   ///< pixels of outline around each glyph (0: plain)
    int ascent = 0;    ///< baseline below the line top, pixels
    int height = 0;    ///< one line's height, pixels
    int lineSkip = 0;  ///< distance between baselines, pixels
  };

  GlyphAtlas() = default;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  bool Init(std::string fontDir, std::string* error);
  // Fonts and metrics only, with no texture and no GL context: for measuring
  // text (TextLayout) where nothing is drawn. Get() must not be called.
  bool InitFonts(std::string fontDir, std::string* error);
  // Empties the texture if it filled up during the last frame.
  void BeginFrame();
  // A face index, or -1 when the font file cannot be opened (logged once).
  int FaceFor(const std::string& fontName, int pixelSize, int outline);
  const Face& face(int index) const { return faces_[static_cast<std::size_t>(index)]; }
  // Metrics only (no rendering): for measuring text.
  int Advance(int face, char32_t cp);
  int Kerning(int face, char32_t a, char32_t b);
  // Metrics and bitmap; the bitmap may be missing this frame if the texture is full.
  const Glyph& Get(int face, char32_t cp);
  unsigned texture() const { return texture_; }
  int textureSize() const { return kSize; }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  static constexpr int kSize = 2048;
  Glyph& Entry(int face, char32_t cp);
  void Render(const Face& f, char32_t cp, Glyph& g);
  bool Pack(int w, int h, int& x, int& y);

  std::string fontDir_;
  unsigned texture_ = 0;
  std::vector<Face> faces_;
  std::vector<std::string> fontNames_;
  std::unordered_map<std::uint64_t, int> faceIndex_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::string> missingFonts_;
  std::vector<std::uint8_t> scratch_;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  bool full_ = false;
};

}  // namespace platform
