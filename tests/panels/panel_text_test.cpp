// Every text of the game's panels as a small phone shows it (360 x 640): none
// is set below kFloorPixels and none runs out of its box (its own rectangle,
// which lies inside the element it is written on and inside the screen).
// The texts are set with the fonts the game draws with, by the same layout
// the window uses, with no window.
//
// A panel is one row of kPanels: a name, how to open it in its n-th state
// (false once there are no more), and the object its texts hang under. A new
// panel is a new row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progression/chest_panel.h"
#include "platform/scene/game_object.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "progression/progression_fixture.h"
#include "platform/scene/world.h"
#include "encounters/hit_sources.h"
#include "weapons/module.h"
#include "session/pause_menu.h"
#include "weapons/manager.h"
#include "session/ui_manager.h"
#include "shell/panel_manager.h"

namespace panels_test {
namespace {

using namespace platform;
using namespace swarmfall;
using progression_test::ProgressionTest;

constexpr int kPhoneWidth = 360, kPhoneHeight = 640;
constexpr float kFloorPixels = 12.0f;  ///< the smallest text a phone shows readably

class PanelTextTest : public ProgressionTest {
 public:
  // Every item's every card, then the heal.
  bool OpenLevelUp(int n) {
    panel().Show(false);
    Info* r = nullptr;
    int level = 0;
    if (ItemState(n, r, level)) {
      OfferAt(*r, level);
    } else if (ItemState(n - 1, r, level) || n == 0) {
      roster().weaponInfos.clear();  // nothing left: the heal
      roster().moduleInfos.clear();
    } else {
      return false;
    }
    panel().Show(true);
    return true;
  }
  // Every item's every gift on a full card of four (the same record each
  // time where it can be), then the heal.
  bool OpenChest(int n) {
    ChestPanel& chest = *ChestPanel::scr;
    if (chest.isOpen()) {
      StepSeconds(ChestPanel::kSettleSeconds + 0.05f);
      chest.Close();
    }
    Info* r = nullptr;
    int level = 0;
    if (ItemState(n, r, level)) {
      OfferAt(*r, level);
    } else if (ItemState(n - 1, r, level)) {
      roster().weaponInfos.clear();
      roster().moduleInfos.clear();
    } else {
      return false;
    }
    GameManager::instance->Pause(true);
    chest.Open(ChestPanel::kMaxGifts);
    return true;
  }

 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    std::string error;
    ASSERT_TRUE(atlas_.InitFonts(TextLayout::SystemFontDir(), &error)) << error;
    Screen::SetSize(kPhoneWidth, kPhoneHeight);
  }
  void TearDown() override {
    Screen::SetSize(720, 1280);  // the headless size every other test expects
    ProgressionTest::TearDown();
  }

  // Offers only `r`, at level index `level` (-1: not owned; 5: its evolution).
  void OfferAt(Info& r, int level) {
    r.open = level >= 0;
    r.max = level >= 4;
    r.canEvolve = level >= 4;
    r.evolved = false;
    r.Refresh(level < 0 ? 0 : level >= 4 ? 4 : level);
    roster().weaponInfos.clear();
    roster().moduleInfos.clear();
    (r.type == Info::Types::Weapon ? roster().weaponInfos : roster().moduleInfos).push_back(&r);
  }
  // The n-th record of the scene's items and the level states it is offered
  // in: a weapon from new to its evolution (six cards), a module from new to
  // its top level (five: a module at the top is never offered).
  bool ItemState(int n, Info*& r, int& level) {
    for (Info* w : allWeapons_) {
      if (n < 6) return r = w, level = n - 1, true;
      n -= 6;
    }
    for (Info* m : allModules_) {
      if (n < 5) return r = m, level = n - 1, true;
      n -= 5;
    }
    return false;
  }
  void Remember() {  ///< every record the scene offers, before the rows narrow the offers
    allWeapons_ = roster().weaponInfos;
    allModules_ = roster().moduleInfos;
  }

  // Sets every shown text under `root` and checks it; `what` names the state.
  void CheckTexts(GameObject* root, const std::string& what) {
    std::vector<Transform*> open{root->tr()};
    int texts = 0;
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      GameObject* o = t->gameObject();
      if (!o->activeInHierarchy()) continue;
      for (Transform* c : t->children()) open.push_back(c);
      auto* text = o->GetComponent<Text>();
      auto* rect = o->GetComponent<UIRect>();
      if (!text || !text->enabled() || !rect || text->text.empty()) continue;
      ++texts;
      Vector2 drawn;
      const Rect c = rect->CanvasRect(&drawn);
      const float scale = rect->canvas()->scaleFactor;
      const Rect r{c.x * scale, c.y * scale, c.width * scale, c.height * scale};
      const TextLayout::Setting set = layout_.Set(*text, r, scale * std::fabs(drawn.y));
      std::string shown = text->text;
      for (char& ch : shown)
        if (ch == '\n') ch = '|';
      const std::string id = what + ", " + o->name + " \"" + shown + "\"";
      EXPECT_GE(set.pixels, kFloorPixels - 0.01f) << id << " is set at " << set.pixels << " px";
      EXPECT_TRUE(set.fits) << id << " needs " << set.width << " x " << set.height << " px in " << r.width << " x "
                            << r.height;
      EXPECT_TRUE(Inside(c, Box(o), 0.5f)) << id << " lies outside the element it is written on";
      EXPECT_TRUE(Inside(c, Rect{0, 0, kPhoneWidth / scale, kPhoneHeight / scale}, 0.5f)) << id << " is off screen";
    }
    EXPECT_GT(texts, 0) << what << " shows no text";
  }

  GlyphAtlas atlas_;
  TextLayout layout_{atlas_};

 private:
  // The rectangle of the nearest element above `o` that draws something.
  static Rect Box(GameObject* o) {
    for (Transform* t = o->tr()->parent(); t; t = t->parent())
      if (t->gameObject()->GetComponent<Image>())
        if (auto* r = t->gameObject()->GetComponent<UIRect>()) return r->CanvasRect();
    return Rect{-1e9f, -1e9f, 2e9f, 2e9f};
  }
  static bool Inside(const Rect& a, const Rect& b, float slack) {
    return a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.width <= b.x + b.width + slack &&
           a.y + a.height <= b.y + b.height + slack;
  }
  std::vector<Info*> allWeapons_, allModules_;
};

// A full build, every weapon having dealt a late run's damage: the longest
// lines the pause card's list and the end cards' results show.
void ArmTheBuild() {
  WeaponManager& roster = *WeaponManager::scr;
  using W = WeaponManager::Weapons;
  for (W w : {W::Kunai, W::Saw, W::Cloaker, W::Flamethrower, W::Boomerang, W::Sumo})
    if (Manager* m = roster.ManagerOf(w); m && !m->info->open) m->LevelUp();
  for (int i = 0; i < 6; ++i)
    if (Module* m = roster.ModuleAt(i); m && !m->info->open) m->LevelUp();
  for (const Manager* m : roster.managers) HitSources::Record(static_cast<HitSources::Source>(m->index), 1234567);
}

PauseMenu& Pause() { return *World::current()->Find("PauseMenu")->GetComponent<PauseMenu>(); }

struct Panel {
  const char* name;
  std::function<bool(PanelTextTest&, int)> open;  ///< opens state n; false past the last
  std::function<GameObject*()> root;
};

const Panel kPanels[] = {
    {"level-up", [](PanelTextTest& f, int n) { return f.OpenLevelUp(n); }, [] { return Upgrades::scr->panel; }},
    {"chest", [](PanelTextTest& f, int n) { return f.OpenChest(n); }, [] { return ChestPanel::scr->panel; }},
    {"revive",
     [](PanelTextTest&, int n) {
       if (n == 0) UIManager::scr->RevivePanel(true);
       return n == 0;
     },
     [] { return UIManager::scr->revivePanel; }},
    // The pause card with its build list; the end cards with the run's results.
    {"pause",
     [](PanelTextTest&, int n) {
       if (n == 0) ArmTheBuild(), Pause().Open();
       return n == 0;
     },
     [] { return Pause().panel; }},
    {"win",
     [](PanelTextTest&, int n) {
       if (n == 0) PanelManager::manager->WinPanel();
       return n == 0;
     },
     [] { return World::current()->Find("WinPanel"); }},
    {"lose",
     [](PanelTextTest&, int n) {
       if (n == 0) PanelManager::manager->LosePanel();
       return n == 0;
     },
     [] { return World::current()->Find("LosePanel"); }},
};

TEST_F(PanelTextTest, EveryPanelTextIsReadableAndInsideItsBoxOnASmallPhone) {
  StartRun();
  Remember();
  Step();  // the canvases take the phone's scale
  for (const Panel& p : kPanels) {
    int states = 0;
    for (; p.open(*this, states); ++states) {
      StepSeconds(0.7f);  // past the popups and the chest's reveal
      CheckTexts(p.root(), std::string(p.name) + " state " + std::to_string(states));
    }
    EXPECT_GT(states, 0) << p.name;
  }
}

}  // namespace
}  // namespace panels_test
