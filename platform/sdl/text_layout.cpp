/*
 * Measures and wraps UTF-8 text in the pixels of a font face, then turns the results into screen
 * pixels with the style's factor k. FitSize tries sizes through Fits, and Set reports the chosen
 * size; both go through StyleFor and Wrap. Wrap leaves its lines in one shared list, so each new
 * call, also the trial ones inside FitSize, replaces the lines of the one before.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/glyph_atlas.h"
#include "platform/ui/ui_elements.h"

#ifndef FONT_DIR
#define FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace platform {

namespace {

// Faces exist at whole pixel sizes; above small sizes they come in ~8 % steps
// so animated sizes do not open a font per frame (glyphs are scaled the rest).
int QuantisedPixels(float px) {
  // At least 4 pixels, so StyleFor can divide by the result. Above 24 the size snaps to a power of
  // 1.08: for 40, log(40/24)/log(1.08) is 6.6, rounded to 7, and 24 * 1.08^7 gives 41; k is then
  // 40/41.
  if (px <= 24.0f) return std::max(4, static_cast<int>(std::lround(px)));
  float steps = std::round(std::log(px / 24.0f) / std::log(1.08f));
  return static_cast<int>(std::lround(24.0f * std::pow(1.08f, steps)));
}

}  // namespace

std::string TextLayout::SystemFontDir() { return FONT_DIR; }

char32_t TextLayout::NextCodePoint(const std::string& s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3 A9 gives 3,
  // then 3 << 6 | 0x29 = 0xE9.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // A cut-off sequence leaves the offending byte unread, so the next call starts on it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

TextLayout::Style TextLayout::StyleFor(const std::string& font, float px, int outlinePx) {
  Style st;
  int q = QuantisedPixels(px);
  st.k = px / static_cast<float>(q);
  // The outline is drawn in face pixels, hence the division by k; at least 1 keeps a thin outline
  // from rounding away.
  int outline = outlinePx > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(outlinePx) / st.k))) : 0;
  st.face = atlas_.FaceFor(font, q, outline);
  if (st.face < 0) st.face = atlas_.FaceFor("DejaVuSans-Bold", q, outline);
  return st;
}

float TextLayout::Measure(const std::string& s, std::size_t begin, std::size_t end, int face) {
  float w = 0;
  char32_t prev = 0;
  for (std::size_t i = begin; i < end;) {
    char32_t cp = NextCodePoint(s, i);
    w += static_cast<float>(atlas_.Advance(face, cp) + (prev ? atlas_.Kerning(face, prev, cp) : 0));
    prev = cp;
  }
  return w;
}

void TextLayout::Wrap(const std::string& s, int face, float maxWidth) {
  lines_.clear();
  std::size_t lineStart = 0, lastSpace = std::string::npos;
  float width = 0;
  char32_t prev = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t at = i;
    char32_t cp = NextCodePoint(s, i);
    if (cp == '\n') {
      lines_.push_back({lineStart, at, width});
      lineStart = i, lastSpace = std::string::npos, width = 0, prev = 0;
      continue;
    }
    float adv = static_cast<float>(atlas_.Advance(face, cp) + (prev ? atlas_.Kerning(face, prev, cp) : 0));
    // Lines break at spaces only; a single word wider than the rectangle overflows it.
    if (cp != ' ' && width + adv > maxWidth && lastSpace != std::string::npos && lastSpace > lineStart) {
      // With 10 per character and room for 45, "aa bb" reaches 50 at the second b: the line "aa"
      // is closed at its space, and the new line starts with the first b, 10 wide. Kerning is
      // taken again because prev may belong to the closed line.
      lines_.push_back({lineStart, lastSpace, Measure(s, lineStart, lastSpace, face)});
      lineStart = lastSpace + 1;
      lastSpace = std::string::npos;
      width = Measure(s, lineStart, at, face);
      adv = static_cast<float>(atlas_.Advance(face, cp) + (at > lineStart ? atlas_.Kerning(face, prev, cp) : 0));
    }
    if (cp == ' ') lastSpace = at;
    width += adv;
    prev = cp;
  }
  // Pushed even for an empty string, so lines_ has at least one entry and size() - 1 cannot wrap
  // round.
  lines_.push_back({lineStart, s.size(), width});
  // Trailing spaces do not count toward alignment.
  for (Line& l : lines_) {
    std::size_t e = l.end;
    while (e > l.begin && s[e - 1] == ' ') --e;
    if (e != l.end) l.width = Measure(s, l.begin, e, face), l.end = e;
  }
}

bool TextLayout::Fits(const Text& t, const Rect& r, float pixelsPerUnit, float size) {
  Style st = StyleFor(t.font, size * pixelsPerUnit, 0);
  if (st.face < 0) return true;
  Wrap(t.text, st.face, r.width / st.k);
  const GlyphAtlas::Face& f = atlas_.face(st.face);
  float block = static_cast<float>(lines_.size() - 1) * static_cast<float>(f.lineSkip) * t.lineSpacing +
                static_cast<float>(f.height);
  float widest = 0;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  return block * st.k <= r.height + 0.5f && widest * st.k <= r.width + 0.5f;
}

float TextLayout::FitSize(const Text& t, const Rect& r, float pixelsPerUnit) {
  Fit& fit = fits_[&t];
  if (fit.size > 0 && fit.text == t.text && fit.width == r.width && fit.height == r.height &&
      fit.minSize == t.minSize && fit.maxSize == t.maxSize && fit.pixelsPerUnit == pixelsPerUnit)
    return fit.size;
  int lo = static_cast<int>(std::ceil(t.minSize)), hi = static_cast<int>(std::floor(t.maxSize));
  if (hi < lo) hi = lo;
  int best = lo;
  // Binary search, relying on smaller sizes fitting wherever a larger one does. For 10..20 with 16
  // the largest that fits, it tries 15, 18, 16, 17 and keeps 16.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (Fits(t, r, pixelsPerUnit, static_cast<float>(mid))) best = mid, lo = mid + 1;
    else hi = mid - 1;
  }
  fit.text = t.text;
  fit.width = r.width, fit.height = r.height, fit.minSize = t.minSize, fit.maxSize = t.maxSize;
  fit.pixelsPerUnit = pixelsPerUnit;
  fit.size = static_cast<float>(best);
  return fit.size;
}

TextLayout::Setting TextLayout::Set(const Text& t, const Rect& r, float pixelsPerUnit) {
  Setting out;
  out.size = t.autoSize ? FitSize(t, r, pixelsPerUnit) : t.fontSize;
  out.pixels = out.size * pixelsPerUnit;
  if (t.text.empty()) return out;
  Style st = StyleFor(t.font, out.pixels, 0);
  if (st.face < 0) return out;
  // Must follow FitSize, whose last trial may have left the lines of another size.
  Wrap(t.text, st.face, r.width / st.k);
  const GlyphAtlas::Face& f = atlas_.face(st.face);
  out.lines = lines_.size();
  out.height = (static_cast<float>(lines_.size() - 1) * static_cast<float>(f.lineSkip) * t.lineSpacing +
                static_cast<float>(f.height)) * st.k;
  for (const Line& l : lines_) out.width = std::max(out.width, l.width * st.k);
  out.fits = out.height <= r.height + 0.5f && out.width <= r.width + 0.5f;
  return out;
}

}  // namespace platform
