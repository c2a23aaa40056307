/*
 * Rasterises font glyphs on demand, packs them into one square texture and hands out their metrics
 * and texture rectangles. FaceFor turns a font, size and outline into a face index, which the
 * other lookups take. Entry keeps one record per face and code point: measuring fills in only the
 * advance, while Get also has Render draw the bitmap and Pack find room for it. When room runs
 * out, full_ stops further rendering until BeginFrame restarts the packing.
 */
#include "platform/sdl/glyph_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/sdl/gl_api.h"

namespace platform {

using namespace gl;

// Fonts must be closed before TTF_Quit shuts the library they belong to. After InitFonts alone
// there is no texture, and the GL function pointer may be null, so both are checked.
GlyphAtlas::~GlyphAtlas() {
  for (Face& f : faces_)
    if (f.font) TTF_CloseFont(f.font);
  if (texture_ && glDeleteTextures) glDeleteTextures(1, &texture_);
  if (TTF_WasInit()) TTF_Quit();
}

bool GlyphAtlas::InitFonts(std::string fontDir, std::string* error) {
  fontDir_ = std::move(fontDir);
  if (TTF_Init() != 0) {
    if (error) *error = std::string("fonts: ") + TTF_GetError();
    return false;
  }
  glyphs_.reserve(2048);
  return true;
}

bool GlyphAtlas::Init(std::string fontDir, std::string* error) {
  if (!InitFonts(std::move(fontDir), error)) return false;
  // Zeroed texels make the parts no glyph has covered yet sample as fully clear.
  std::vector<std::uint8_t> zero(static_cast<std::size_t>(kSize) * kSize, 0);
  texture_ = GreyTexture(kSize, zero.data(), false);
  return true;
}

// The texture itself is not wiped: each new upload overwrites its whole cell, border included, so
// old texels cannot show around a new glyph.
void GlyphAtlas::BeginFrame() {
  if (!full_) return;
  // Forget the bitmaps but keep the metrics; glyphs render again on demand.
  for (auto& kv : glyphs_) kv.second.rendered = false;
  cursorX_ = cursorY_ = rowHeight_ = 0;
  full_ = false;
}

// Sizes and outlines are clamped before the key is built, so sizes 2 and 4 share one face and the
// outline stays within its low 8 bits. Font 1 at size 16 with outline 2 gives (1 << 32) | 4098.
int GlyphAtlas::FaceFor(const std::string& fontName, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  outline = std::clamp(outline, 0, 255);
  std::size_t fontId = 0;
  while (fontId < fontNames_.size() && fontNames_[fontId] != fontName) ++fontId;
  if (fontId == fontNames_.size()) fontNames_.push_back(fontName);
  std::uint64_t key = (static_cast<std::uint64_t>(fontId) << 32) | (static_cast<std::uint64_t>(pixelSize) << 8) |
                      static_cast<std::uint64_t>(outline);
  auto it = faceIndex_.find(key);
  if (it != faceIndex_.end()) return it->second;
  std::string path = fontDir_ + "/" + fontName + ".ttf";
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (std::find(missingFonts_.begin(), missingFonts_.end(), fontName) == missingFonts_.end()) {
      missingFonts_.push_back(fontName);
      Log::Warning("fonts: cannot open " + path + ": " + TTF_GetError());
    }
    // Failures are remembered too, so asking again for this size and outline does not touch the
    // disk.
    faceIndex_[key] = -1;
    return -1;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Metrics come from the plain face so outlined and plain glyphs line up.
  Face f;
  f.font = font;
  f.pixelSize = pixelSize;
  f.ascent = TTF_FontAscent(font);
  f.height = TTF_FontHeight(font);
  f.lineSkip = TTF_FontLineSkip(font);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  f.outline = outline;
  // Growing the vector can move its elements, so a reference from face() may dangle once another
  // face is opened; the index stays good.
  faces_.push_back(f);
  int index = static_cast<int>(faces_.size() - 1);
  faceIndex_[key] = index;
  return index;
}

// The face index goes unchecked into faces_, so a -1 from FaceFor must be turned away before this
// point. The returned reference survives later insertions, as unordered_map never moves its
// elements. A glyph without metrics is kept with an advance of 0.
GlyphAtlas::Glyph& GlyphAtlas::Entry(int face, char32_t cp) {
  std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(faces_[static_cast<std::size_t>(face)].font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0)
    g.advance = adv;
  return glyphs_.emplace(key, g).first->second;
}

int GlyphAtlas::Advance(int face, char32_t cp) { return Entry(face, cp).advance; }

int GlyphAtlas::Kerning(int face, char32_t a, char32_t b) {
  return TTF_GetFontKerningSizeGlyphs32(faces_[static_cast<std::size_t>(face)].font, a, b);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int face, char32_t cp) {
  Glyph& g = Entry(face, cp);
  if (!g.rendered && !full_) Render(faces_[static_cast<std::size_t>(face)], cp, g);
  return g;
}

// Fills rows from left to right, each as tall as its tallest cell. With cursorX_ at 2040, a cell
// 12 wide would end at 2052, past 2048, so it starts a new row below.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  if (w > kSize || h > kSize) return false;
  if (cursorX_ + w > kSize) {
    cursorX_ = 0;
    cursorY_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (cursorY_ + h > kSize) return false;
  x = cursorX_;
  y = cursorY_;
  cursorX_ += w;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

void GlyphAtlas::Render(const Face& f, char32_t cp, Glyph& g) {
  // Set first so that blanks and failed glyphs are not tried again each time; only a failed Pack
  // takes it back.
  g.rendered = true;
  g.width = g.height = 0;
  if (cp == ' ' || cp == '\t' || cp == '\n') return;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f.font, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return;
  SDL_LockSurface(s);
  // Crop to the inked pixels: surfaces are a whole line tall.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  auto alphaAt = [s](int x, int y) {
    // The pitch counts bytes and may exceed the row's pixels, hence the byte pointer before the
    // cast. Alpha is the top byte of each 32-bit pixel.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  // Without any inked pixel x1 is still -1, and the glyph keeps its zero size.
  if (x1 >= x0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int px = 0, py = 0;
    // One clear pixel of border on every side keeps neighbours from bleeding in.
    if (!Pack(w + 2, h + 2, px, py)) {
      full_ = true;
      g.rendered = false;
    } else {
      scratch_.assign(static_cast<std::size_t>((w + 2) * (h + 2)), 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) scratch_[static_cast<std::size_t>((y + 1) * (w + 2) + x + 1)] = alphaAt(x0 + x, y0 + y);
      glBindTexture(GL_TEXTURE_2D, texture_);
      // Rows are packed bytes: a row of 7 would be read as 8 under GL's default alignment of 4,
      // skewing the glyph.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, w + 2, h + 2, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      TTF_GlyphMetrics32(f.font, cp, &minx, &maxx, &miny, &maxy, &adv);
      // The surface starts at the pen (or left of it for glyphs that reach
      // back) and at the line top; an outline grows it on every side.
      g.x = std::min(0, minx) + x0 - f.outline;
      g.y = y0 - f.outline;
      g.width = w;
      g.height = h;
      float inv = 1.0f / static_cast<float>(kSize);
      // The rectangle skips the border: a glyph 10 wide in a cell at px 0 spans 1/2048 to 11/2048.
      g.u0 = static_cast<float>(px + 1) * inv;
      g.v0 = static_cast<float>(py + 1) * inv;
      g.u1 = static_cast<float>(px + 1 + w) * inv;
      g.v1 = static_cast<float>(py + 1 + h) * inv;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

}  // namespace platform
