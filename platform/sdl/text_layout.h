#pragma once
// How a Text element is set: the font face for a pixel size, greedy word
// wrap into lines, and the size an auto-sized text shrinks to so that it fits
// its rectangle. Metrics only (GlyphAtlas advances, kerning and line heights),
// no GL, so a tool or a test can ask how a panel's texts come out at a given
// screen size without a window; the UI pass draws with the same answers.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/screen.h"

namespace platform {

class GlyphAtlas;
class Text;

class TextLayout {
 public:
  struct Line {
    std::size_t begin, end;  ///< bytes of the text
    float width;             ///< face pixels
  };
  struct Style {
    int face = -1;
    float k = 1;  ///< screen pixels per face pixel
  };
  // How a text comes out in a rectangle (screen pixels).
  struct Setting {
    float size = 0;        ///< canvas units it is drawn at (the fitted size when auto-sized)
    float pixels = 0;      ///< screen pixels of that size
    float width = 0;       ///< widest line, screen pixels
    float height = 0;      ///< the block of lines, screen pixels
    bool fits = true;      ///< the block lies inside the rectangle
    std::size_t lines = 0;
  };

  explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) { lines_.reserve(64); }

  // The fonts the backend was built with (the DejaVu family).
  static std::string SystemFontDir();
  static char32_t NextCodePoint(const std::string& s, std::size_t& i);

  Style StyleFor(const std::string& font, float px, int outlinePx);
  // Greedy word wrap of `s` into lines() at `maxWidth` face pixels; explicit newlines always break.
  void Wrap(const std::string& s, int face, float maxWidth);
  const std::vector<Line>& lines() const { return lines_; }
  float Measure(const std::string& s, std::size_t begin, std::size_t end, int face);
  // The largest whole size in [minSize, maxSize] at which `t` fits `r`
  // (remembered until the text or the rectangle changes); minSize when none does.
  float FitSize(const Text& t, const Rect& r, float pixelsPerUnit);
  // The size `t` is drawn at in `r` and whether its lines fit there.
  Setting Set(const Text& t, const Rect& r, float pixelsPerUnit);

 private:
  struct Fit {
    std::string text;
    float width = 0, height = 0, minSize = 0, maxSize = 0, pixelsPerUnit = 0;
    float size = 0;
  };
  bool Fits(const Text& t, const Rect& r, float pixelsPerUnit, float size);

  GlyphAtlas& atlas_;
  std::vector<Line> lines_;
  std::unordered_map<const Text*, Fit> fits_;
};

}  // namespace platform
