/*
 * Turns packaged style content into five text styles and keeps each loaded set for the life of the
 * process. Load finds or creates the set for a path. Read fills it, fonts first, because ReadStyle
 * resolves a style's font name through the table built from them. The styles only point at font
 * settings; the set owns them.
 */
#include "shell/text_settings_data.h"

#include <map>
#include <string>

#include "platform/resources/resources.h"

using namespace platform;

namespace swarmfall {

namespace {

Vector2 ReadVec2(const ContentReader& r, std::string_view key, Vector2 fallback) {
  if (!r.Has(key)) return fallback;
  ContentReader a = r.Array(key);
  // An array of one or three numbers is an error; it is not padded or cut.
  if (a.size() != 2) r.Fail(key, "an array of two numbers [x, y]");
  return {a.FloatAt(0), a.FloatAt(1)};
}

// The values already in out serve as the fallbacks, so a missing key or a missing style leaves the
// defaults in place.
void ReadStyle(const ContentReader& root, std::string_view key, const std::map<std::string, FontSettings*, std::less<>>& fonts,
               TextSettingsData::TextSettings& out) {
  if (!root.Has(key)) return;
  ContentReader s = root.Object(key);
  if (s.Has("fontSettings") && !s.json().at("fontSettings").is_null()) {
    std::string name = s.String("fontSettings");
    auto it = fonts.find(name);
    if (it == fonts.end()) s.Fail("fontSettings", "the name of an entry of \"fonts\"");
    out.fontSettings = it->second;
  }
  out.outline = s.Bool("outline", out.outline);
  out.outlineEffectDistance = ReadVec2(s, "outlineEffectDistance", out.outlineEffectDistance);
  if (s.Has("outlineEffectColor")) out.outlineEffectColor = s.Colour("outlineEffectColor");
  out.shadow = s.Bool("shadow", out.shadow);
  out.shadowEffectDistance = ReadVec2(s, "shadowEffectDistance", out.shadowEffectDistance);
  if (s.Has("shadowEffectColor")) out.shadowEffectColor = s.Colour("shadowEffectColor");
}

}  // namespace

TextSettingsData* TextSettingsData::Load(std::string_view resourcePath) {
  // Assets live as long as the process; a style set is tiny, so one per path.
  static std::map<std::string, std::unique_ptr<TextSettingsData>, std::less<>> loaded;
  auto it = loaded.find(resourcePath);
  if (it != loaded.end()) return it->second.get();
  // A missing path is not remembered, so a later call looks for it again.
  if (!Resources::Exists(resourcePath)) return nullptr;
  auto data = std::make_unique<TextSettingsData>();
  data->Read(Resources::Load(resourcePath));
  TextSettingsData* raw = data.get();
  // Only a fully read set enters the map; raw is taken first because the move empties data.
  loaded.emplace(std::string(resourcePath), std::move(data));
  return raw;
}

void TextSettingsData::Read(const ContentReader& root) {
  std::map<std::string, FontSettings*, std::less<>> fonts;
  if (root.Has("fonts")) {
    ContentReader f = root.Object("fonts");
    for (auto it = f.json().begin(); it != f.json().end(); ++it) {
      const std::string& name = it.key();
      ContentReader entry = f.Object(name);
      // Without the key the designed size is kept. The range test is negated so that NaN fails
      // too.
      float scale = entry.Float("fontScaleSize", 1.0f);
      // A style scales designed sizes of up to a few hundred points.
      if (!(scale > 0.0f && scale <= 10.0f)) entry.Fail("fontScaleSize", "a number above 0 and at most 10");
      fonts[name] = AddFont(entry.String("font", ""), scale);
    }
  }
  ReadStyle(root, "t1", fonts, t1);
  ReadStyle(root, "t2", fonts, t2);
  ReadStyle(root, "t3", fonts, t3);
  ReadStyle(root, "t4", fonts, t4);
  ReadStyle(root, "b1", fonts, b1);
}

FontSettings* TextSettingsData::AddFont(std::string font, float fontScaleSize) {
  auto f = std::make_unique<FontSettings>();
  f->font = std::move(font);
  f->fontScaleSize = fontScaleSize;
  // Growing the vector moves the unique_ptrs, not the FontSettings, so pointers handed out earlier
  // stay valid.
  fonts_.push_back(std::move(f));
  return fonts_.back().get();
}

}  // namespace swarmfall
