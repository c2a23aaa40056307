/*
 * Checks how a shared text style becomes a label's font, size, shadow and outline, and how the
 * styles are read from JSON. The first group of tests builds its styles in memory and applies them
 * to labels whose fields start at odd values, so what Apply wrote can be told from what it left
 * alone. The second group loads styles through Resources, from the shipped content or from small
 * files written to a temporary folder. There a failed load is turned into an exception, which lets
 * a test go on after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "fixture/fresh_contexts.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_elements.h"
#include "shell/text_script.h"
#include "shell/text_settings_data.h"

using namespace platform;
using namespace swarmfall;

namespace {

class TextScriptTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    Log::SetSink([this](LogLevel level, std::string_view line) {
      // Only errors are kept, so lines of other levels cannot upset the tests that count them.
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    FontSettings* big = styles.AddFont("DejaVuSans-Bold", 1.5f);
    styles.t1.fontSettings = big;
    styles.t1.shadow = true;
    styles.t1.outline = true;
    styles.t1.shadowEffectColor = {0.1f, 0.2f, 0.3f, 0.5f};
    // No font settings at all, for the test of missing fonts. The style still exists, so the error
    // must name t2 and not the whole set.
    styles.t2.fontSettings = nullptr;
    styles.t3.fontSettings = styles.AddFont("", 1.0f);
    styles.b1.fontSettings = styles.AddFont("DejaVuSans", 0.9f);
    styles.b1.shadow = true;
    styles.b1.outline = true;
  }

  // A text with a style script, set up but not yet styled (hidden, so the
  // script does not style itself on its own).
  TextScript* MakeText(TextType type, int realSize) {
    GameObject* go = world.CreateObject("text", nullptr, false);
    Text* text = go->AddComponent<Text>();
    // From here to the outline width the values are markers that the styles above do not use. A
    // 99, 9 or 7 found after Apply means the field was not written.
    text->font = "Original";
    text->fontSize = 99;
    text->shadow = true;
    text->shadowOffset = {9, 9};
    text->outline = false;
    text->outlineWidth = 7;
    auto* script = go->AddComponent<TextScript>();
    script->text = text;
    script->textType = type;
    script->realFontSize = realSize;
    return script;
  }

  World world;
  TextSettingsData styles;
  std::vector<std::string> errors;
};

TEST_F(TextScriptTest, StyleSetsFontScaledSizeAndEffectsScaledWithTheSize) {
  TextScript* s = MakeText(TextType::t1, 25);
  s->Apply(&styles);
  EXPECT_EQ(s->text->font, "DejaVuSans-Bold");
  EXPECT_FLOAT_EQ(s->text->fontSize, 37.0f) << "integer part of 1.5 x 25";
  // Effect distances are meant for size 36 and grow with the size after truncation. 1.5 x 25 is
  // 37.5, cut to 37, so the factor is 37/36, about 1.028: the shadow drops about 5.14 and the
  // outline is about 2.06 wide. Using 37.5 would fail here.
  const float k = 37.0f / 36.0f;
  EXPECT_TRUE(s->text->shadow);
  EXPECT_FLOAT_EQ(s->text->shadowOffset.x, 0.0f);
  EXPECT_FLOAT_EQ(s->text->shadowOffset.y, -5.0f * k);
  EXPECT_EQ(s->text->shadowColor, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_TRUE(s->text->outline);
  EXPECT_FLOAT_EQ(s->text->outlineWidth, 2.0f * k);
  EXPECT_EQ(s->text->outlineColor, Color::black());
  EXPECT_TRUE(errors.empty());
}

TEST_F(TextScriptTest, AutoFittedTextScalesEffectsByTheSizeItIsDrawnAt) {
  TextScript* s = MakeText(TextType::t1, 40);
  s->text->autoSize = true;
  s->Apply(&styles);
  EXPECT_FLOAT_EQ(s->text->shadowOffset.y, -5.0f * 60.0f / 36.0f) << "not drawn yet: the set size";
  // The set size is 1.5 x 40 = 60, but fitting has shrunk the text to 18. The factor becomes 18/36
  // = 0.5, giving -2.5 and 1. Each Apply starts from the style's distances, not from the label's
  // last ones, so repeated calls do not add up.
  s->text->fontSizeUsed = 18.0f;
  s->Apply(&styles);
  EXPECT_FLOAT_EQ(s->text->shadowOffset.y, -2.5f);
  EXPECT_FLOAT_EQ(s->text->outlineWidth, 1.0f);
}

// The b1 style has shadow and outline switched on, yet only its font and size (0.9 x 30 = 27)
// reach the label. The outline staying off shows that the style's switches are skipped too.
TEST_F(TextScriptTest, ButtonLabelsKeepTheirOwnEffects) {
  TextScript* s = MakeText(TextType::b1, 30);
  s->Apply(&styles);
  EXPECT_EQ(s->text->font, "DejaVuSans");
  EXPECT_FLOAT_EQ(s->text->fontSize, 27.0f);
  EXPECT_TRUE(s->text->shadow);
  EXPECT_FLOAT_EQ(s->text->shadowOffset.x, 9.0f);
  EXPECT_FALSE(s->text->outline);
  EXPECT_FLOAT_EQ(s->text->outlineWidth, 7.0f);
}

// Type none is silent whether or not styles are loaded, while any other type here reports one
// error. In each case the size still changes from 99 to the designed 22, so Apply writes the size
// even when it finds no style.
TEST_F(TextScriptTest, MissingStylesOrFontsKeepTheDesignedSizeAndSayWhy) {
  struct Case {
    TextType type;
    bool loaded;
    const char* error;  ///< nullptr: none expected
  } cases[] = {
      {TextType::none, true, nullptr},
      {TextType::none, false, nullptr},
      {TextType::t4, false, "TextSettings null"},
      {TextType::t2, true, "textSettings t2 FontSettings null"},
      {TextType::t3, true, "textSettings t3 FontSettings Font null"},
  };
  for (const Case& c : cases) {
    errors.clear();
    TextScript* s = MakeText(c.type, 22);
    s->Apply(c.loaded ? &styles : nullptr);
    EXPECT_FLOAT_EQ(s->text->fontSize, 22.0f) << TextTypeName(c.type);
    EXPECT_EQ(s->text->font, "Original") << TextTypeName(c.type);
    EXPECT_FLOAT_EQ(s->text->shadowOffset.x, 9.0f) << "effects untouched";
    if (c.error) {
      ASSERT_EQ(errors.size(), 1u) << TextTypeName(c.type);
      EXPECT_EQ(errors[0], c.error);
    } else {
      EXPECT_TRUE(errors.empty()) << TextTypeName(c.type);
    }
  }
}

// The label's 99 replaces the 18 the script was given: Reset copies from the text to the script,
// the opposite way to Apply.
TEST_F(TextScriptTest, ResetTakesTheCurrentSizeAsDesigned) {
  TextScript* s = MakeText(TextType::none, 18);
  s->Reset();
  EXPECT_EQ(s->realFontSize, 99);
}

TEST_F(TextScriptTest, AttachKeepsTheTextsSizeAsTheDesignedSize) {
  Text* text = world.CreateObject("label")->AddComponent<Text>();
  text->fontSize = 44;
  TextScript* s = TextScript::Attach(*text, TextType::none);
  EXPECT_EQ(s->realFontSize, 44);
  EXPECT_FLOAT_EQ(text->fontSize, 44.0f);
  EXPECT_EQ(s->textType, TextType::none);
}

class TextSettingsContentTest : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    dir_ = ::testing::TempDir() + "text_styles_" + std::to_string(::getpid());
    Storage::EnsureDirectory(dir_);
    Resources::SetRoot(dir_);
    Resources::SetFailHandler([](const std::string& line) { throw std::runtime_error(line); });
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ + "/" + rel) << text; }
  std::string dir_;
};

TEST_F(TextSettingsContentTest, ShippedStylesAllHaveFonts) {
  // Replaces the temporary root from SetUp, since this test reads the real asset.
  Resources::SetRoot(SWARMFALL_CONTENT_DIR);
  TextSettingsData* data = TextSettingsData::Load("TextSettingsData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(TextSettingsData::Load("TextSettingsData"), data) << "loaded once";
  for (const TextSettingsData::TextSettings* s : {&data->t1, &data->t2, &data->t3, &data->t4, &data->b1}) {
    ASSERT_NE(s->fontSettings, nullptr);
    EXPECT_FALSE(s->fontSettings->font.empty());
    EXPECT_GT(s->fontSettings->fontScaleSize, 0.0f);
  }
}

TEST_F(TextSettingsContentTest, DefaultsMissingAssetAndBadReferences) {
  EXPECT_EQ(TextSettingsData::Load("NoSuchStyles"), nullptr);
  // The asset name StylesA is looked up as styles_a.json. Each file below has its own name because
  // a name already loaded is not read again. Sections left out, like t1, are no error and simply
  // have no font; fields left out take defaults.
  Write("styles_a.json", R"({"fonts": {"f": {"font": "X"}}, "t2": {"fontSettings": "f", "shadow": true}})");
  TextSettingsData* a = TextSettingsData::Load("StylesA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->t1.fontSettings, nullptr);
  ASSERT_NE(a->t2.fontSettings, nullptr);
  EXPECT_FLOAT_EQ(a->t2.fontSettings->fontScaleSize, 1.0f);
  EXPECT_FLOAT_EQ(a->t2.shadowEffectDistance.y, -5.0f);
  EXPECT_FLOAT_EQ(a->t2.outlineEffectDistance.x, 2.0f);
  EXPECT_EQ(a->t2.outlineEffectColor, Color::black());

  Write("styles_b.json", R"({"fonts": {}, "t1": {"fontSettings": "missing"}})");
  // Caught by hand and not with EXPECT_THROW, because the message must also name the field at
  // fault.
  try {
    TextSettingsData::Load("StylesB");
    ADD_FAILURE() << "an unknown font reference must stop the load";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("t1.fontSettings"), std::string::npos) << e.what();
  }
  // A scale of 0 would give size 0 to any text using the font, so the load refuses it.
  Write("styles_c.json", R"({"fonts": {"f": {"font": "X", "fontScaleSize": 0}}})");
  EXPECT_THROW(TextSettingsData::Load("StylesC"), std::runtime_error);
}

}  // namespace
