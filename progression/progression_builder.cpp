// Sections: look and building blocks, modules, slots, the level-up panel.
#include "progression/progression_builder.h"

#include <cmath>
#include <string>

#include "platform/math/mathf.h"
#include "platform/animation/clip_player.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "progression/armor_manager.h"
#include "progression/attack_speed_manager.h"
#include "progression/damage_manager.h"
#include "progression/duration_manager.h"
#include "progression/exp_gain_manager.h"
#include "progression/heal_manager.h"
#include "weapons/info.h"
#include "progression/item_icons.h"
#include "progression/item_kinds.h"
#include "progression/item_texts.h"
#include "progression/magnet_manager.h"
#include "progression/max_health_manager.h"
#include "progression/range_manager.h"
#include "progression/slot_manager.h"
#include "progression/speed_manager.h"
#include "progression/upgrade_button.h"
#include "progression/upgrades.h"
#include "world/animation_popup.h"
#include "world/canvas_modifier.h"
#include "world/palette.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

using namespace palette;
using ui_builder::Element;
using ui_builder::FullScreen;
using ui_builder::Fill;
using ui_builder::Label;

// ---- look and building blocks ----------------------------------------------------

constexpr Color kWeaponTint = Color::Hex(0x4A3585);
constexpr Color kModuleTint = Color::Hex(0x1F4C7A);
constexpr Color kEvoTint = Color::Hex(0x8A5A12);
// The edge colours frame the slots; the weapon one also fills the card's WEAPON tag, while the
// MODULE tag has a blue of its own.
constexpr Color kWeaponEdge = Color::Hex(0xF2883A);
constexpr Color kModuleEdge = Color::Hex(0x5AB4FF);
constexpr int kPanelOrder = 6;  ///< above the HUD and the level title, below the loading screen and the fade

GameObject* Stretched(World& world, Transform* parent, const char* name, float inset = 0.0f, bool active = true) {
  GameObject* go = FullScreen(world, parent, name, active);
  if (inset != 0.0f) go->GetComponent<UIRect>()->Stretch(inset);
  return go;
}

// Hands the Image back so that callers can store it in a slot or card, or switch on its
// raycastTarget.
Image* Paint(GameObject* go, Color c, float radius = 0.0f, const char* sprite = "") {
  Image* img = Fill(go, c, radius);
  img->sprite = sprite;
  return img;
}

// The cards' texts fit their rectangles down to 60 % of their size.
constexpr ui_builder::LabelLook kCardText{.minScale = 0.6f};
constexpr ui_builder::LabelLook kCardTitle{.minScale = 0.6f, .align = TextAlign::MiddleLeft};
constexpr ui_builder::LabelLook kCardInfo{.minScale = 0.6f, .align = TextAlign::UpperLeft};

// A rounded label on a coloured pill, as the cards' header tags.
GameObject* Tag(World& world, Transform* parent, const char* name, const char* text, Vector2 anchor, Vector2 pos,
                Vector2 size, Color back) {
  GameObject* go = Element(world, parent, name, anchor, pos, size);
  Paint(go, back, size.y * 0.5f);
  Text* label = Label(Stretched(world, go->tr(), "Label"), text, size.y * 0.62f, Color::white(), kCardText);
  label->minSize = label->fontSize;  // a tag is sized for its word
  return go;
}

// ---- 1. modules ----------------------------------------------------------------------

template <class T>
Module* BuildModule(World& world, WeaponManager& roster, const char* name) {
  // Created switched off, because Module::LevelUp takes an inactive object to mean that the module
  // is not bought yet.
  GameObject* go = world.CreateObject(std::string(name) + "Manager", roster.transform(), false);
  Module* m = go->AddComponent<T>();
  // The record sits on the module's own object, so Module code and the roster's lists share this
  // one Info.
  m->info = go->AddComponent<Info>();
  return m;
}

// The enumeration value alone picks the class; the name just labels the object.
Module* MakeModule(World& world, WeaponManager& roster, WeaponManager::Modules kind, const char* name) {
  switch (kind) {
    case WeaponManager::Modules::Armor: return BuildModule<ArmorManager>(world, roster, name);
    case WeaponManager::Modules::Heal: return BuildModule<HealManager>(world, roster, name);
    case WeaponManager::Modules::Speed: return BuildModule<SpeedManager>(world, roster, name);
    case WeaponManager::Modules::Magnet: return BuildModule<MagnetManager>(world, roster, name);
    case WeaponManager::Modules::ExpGain: return BuildModule<ExpGainManager>(world, roster, name);
    case WeaponManager::Modules::MaxHealth: return BuildModule<MaxHealthManager>(world, roster, name);
    case WeaponManager::Modules::AttackSpeed: return BuildModule<AttackSpeedManager>(world, roster, name);
    case WeaponManager::Modules::Damage: return BuildModule<DamageManager>(world, roster, name);
    case WeaponManager::Modules::Range: return BuildModule<RangeManager>(world, roster, name);
    // Leaves the switch for the return below, so every path returns a module; a value outside the
    // enumeration would also end up as a DurationManager.
    case WeaponManager::Modules::Duration: break;
  }
  return BuildModule<DurationManager>(world, roster, name);
}

// Each entry: the module, its five percentages and its partner weapon. The
// order of the file is the order the offers list the modules in.
void BuildModules(World& world, WeaponManager& roster) {
  ContentReader list = Resources::Load("Progression/Modules").Array("modules");
  for (std::size_t i = 0; i < list.size(); ++i) {
    ContentReader in = list.At(i);
    const std::string name = in.String("module");
    WeaponManager::Modules kind{};
    if (!ItemKinds::ModuleNamed(name, kind)) in.Fail("module", "the name of a module (Armor, Heal, ... Duration)");
    if (roster.ModuleOf(kind)) in.Fail("module", "each module once");
    Module* m = MakeModule(world, roster, kind, name.c_str());
    ContentReader stats = in.Array("levelStats");
    if (stats.size() != Module::kLevels) in.Fail("levelStats", "five percentages, one per level");
    for (std::size_t k = 0; k < stats.size(); ++k) m->levelStats.push_back(stats.IntAt(k));
    if (!ItemKinds::WeaponNamed(in.String("evolves"), m->evolves)) in.Fail("evolves", "the name of a weapon");
    m->makeEvolveable = in.Bool("makeEvolveable");
    roster.ModuleLink(kind) = m;
    roster.moduleInfos.push_back(m->info);
  }
}

// ---- 3. slots --------------------------------------------------------------------------

constexpr int kSlotsPerRow = 6;
constexpr float kSlotSize = 50.0f, kSlotStep = 55.0f, kSlotRowY = -250.0f;
constexpr std::size_t kIconNameRoom = 64;  ///< characters of a picture's name

SlotManager::Slot BuildSlot(World& world, Transform* row, int i, bool weapons) {
  // Weapons from the left edge, modules toward the right edge, one line under the level title, the pause control and the counters.
  const float x = weapons ? 42.0f + kSlotStep * static_cast<float>(i) : -42.0f - kSlotStep * static_cast<float>(kSlotsPerRow - 1 - i);
  GameObject* slot = Element(world, row, "Slot", {weapons ? 0.0f : 1.0f, 1.0f}, {x, kSlotRowY}, {kSlotSize, kSlotSize});
  Paint(slot, Color{0, 0, 0, 0.45f}, 12.0f);
  Paint(Stretched(world, slot->tr(), "Edge"), (weapons ? kWeaponEdge : kModuleEdge).WithAlpha(0.75f), 12.0f, "frame");
  SlotManager::Slot s;
  s.lockImg = Paint(Element(world, slot->tr(), "Lock", {0.5f, 0.5f}, {0, 0}, {26, 26}), Color{1, 1, 1, 0.45f}, 0.0f, "icon_lock");
  s.icon = Paint(Element(world, slot->tr(), "Icon", {0.5f, 0.5f}, {0, 0}, {kSlotSize, kSlotSize}, false), Color::white());
  s.icon->sprite.reserve(kIconNameRoom);  // the item's picture is named here when it is bought or evolves, in play
  return s;
}

SlotManager* BuildSlots(World& world, Transform* hud) {
  GameObject* go = Stretched(world, hud, "SlotManager");
  auto* slots = go->AddComponent<SlotManager>();
  // The list position equals i, so entry 0 of either list is the leftmost slot of its group.
  for (int i = 0; i < kSlotsPerRow; ++i) slots->weaponSlots.push_back(BuildSlot(world, go->tr(), i, true));
  for (int i = 0; i < kSlotsPerRow; ++i) slots->moduleSlots.push_back(BuildSlot(world, go->tr(), i, false));
  return slots;
}

// ---- 4. the level-up panel ---------------------------------------------------------------
//
// A card, in canvas units (720 x 1280 reference; 360 x 640 on a small phone
// halves every figure):
//
//    +-[WEAPON]-------------------------------------------+  the kind tag sits on the top edge
//    | +----------+  Title                         [NEW]  |
//    | |   icon   |  description line                   |
//    | |          |  Damage 14 -> 16                      |  up to five lines, never below
//    | |[1]   (e) |  Blades 1 -> 3                        |  kMinText (12 px on a 360-wide phone)
//    | +----------+                                       |
//    |  * * * * *                                         |
//    +----------------------------------------------------+
//
// The cards pop in to 110 % of their size: kCardSize and kCardStep are
// chosen so that even then no card (its tag and cursor frame included)
// reaches another, or the screen's sides, the title above or the advert
// banner below.

constexpr Vector2 kCardSize{620, 240};
constexpr float kCardStep = 291.0f;       ///< between card centres
constexpr float kCardTopY = 216.0f;       ///< the first card's centre above the screen's middle
constexpr float kMinText = 24.0f;         ///< the smallest text a card sets
constexpr std::size_t kCardTextRoom = 256;  ///< characters a card's texts and picture names hold before they grow
constexpr float kWellSize = 140.0f;
constexpr Vector2 kWellAt{22, -22};       ///< the icon well's top left corner
constexpr float kTextLeft = 186.0f;       ///< the text column's left edge
constexpr float kStarSize = 26.0f, kStarStep = 28.5f;
// Written out separately from Module::kLevels; a change to the number of levels has to be made
// here too.
constexpr int kStars = 5;

// "StarIdle" holds the star lit; "StarFade" breathes it in and out for as
// long as the panel is open, marking the level this upgrade adds.
void AddStarClips(GameObject* star, Image* img) {
  auto* clips = star->AddComponent<ClipPlayer>();
  clips->unscaledTime = true;
  clips->AddClip("StarIdle", 0.01f, [img](float) { img->color = kGold; });
  clips->AddClip("StarFade", 3600.0f, [img](float t) {
    const float a = 0.3f + 0.7f * std::fabs(platform::Mathf::Cos(t * 3.14159265f / 0.9f));
    img->color = kGold.WithAlpha(a);
  });
}

// The stars under the icon well: the level the upgrade leads to.
void BuildStars(World& world, Transform* card, UpgradeButton& b) {
  const Vector2 anchor{0.0f, 1.0f};
  const float y = kWellAt.y - kWellSize - 20.0f - kStarSize * 0.5f;  // clear of the partner badge
  auto starAt = [y](int i) {
    return Vector2{kWellAt.x + (kWellSize - kStarStep * (kStars - 1)) * 0.5f + kStarStep * static_cast<float>(i), y};
  };
  b.shodowStar = Element(world, card, "ShadowStars", {0, 0}, {0, 0}, {0, 0});
  b.shodowStar->GetComponent<UIRect>()->Stretch();
  for (int i = 0; i < kStars; ++i)
    Paint(Element(world, b.shodowStar->tr(), "Frame", anchor, starAt(i), {kStarSize, kStarSize}), Color{0, 0, 0, 0.45f},
          0.0f, "star");
  for (int i = 0; i < kStars; ++i) {
    GameObject* star = Element(world, card, "Star", anchor, starAt(i), {kStarSize, kStarSize}, false);
    AddStarClips(star, Paint(star, kGold, 0.0f, "star"));
    b.stars.push_back(star);
  }
  b.evolveStar = Element(world, card, "EvolveStar", anchor, {kWellAt.x + kWellSize * 0.5f, y}, {kWellSize + 10.0f, 34}, false);
  Paint(Element(world, b.evolveStar->tr(), "Star", {0, 0.5f}, {12, 0}, {24, 24}), kGold, 0.0f, "star");
  Text* label = Label(Element(world, b.evolveStar->tr(), "Label", {0, 0.5f}, {89, 0}, {122, 34}), "EVOLVE!", 26.0f,
                      kGold, kCardText);
  label->minSize = kMinText;
}

// The kind tag on the top edge, and NEW at the top right.
void BuildHeader(World& world, Transform* card, UpgradeButton& b) {
  const Vector2 tagAnchor{0.0f, 1.0f}, tagPos{kWellAt.x + 70.0f, 0};
  b.weaponTop = Tag(world, card, "WeaponTop", "WEAPON", tagAnchor, tagPos, {140, 40}, kWeaponEdge);
  b.moduleTop = Tag(world, card, "ModuleTop", "MODULE", tagAnchor, tagPos, {140, 40}, Color::Hex(0x2F8FE0));
  b.evoTop = Tag(world, card, "EvoTop", "EVOLUTION", tagAnchor, {kWellAt.x + 90.0f, 0}, {180, 40}, Color::Hex(0xD9A21E));
  b.newText = Tag(world, card, "NewText", "NEW", {1.0f, 1.0f}, {-62, -46}, {88, 40}, kGreen);
}

// The icon well on the left, with the small partner-weapon badge of a module
// and the key that picks the card (hidden once the player taps).
void BuildIcon(World& world, Transform* card, UpgradeButton& b, int index) {
  GameObject* well = Element(world, card, "IconWell", {0.0f, 1.0f},
                             {kWellAt.x + kWellSize * 0.5f, kWellAt.y - kWellSize * 0.5f}, {kWellSize, kWellSize});
  Paint(well, Color{0, 0, 0, 0.3f}, 26.0f);
  b.icon = Paint(Element(world, well->tr(), "Icon", {0.5f, 0.5f}, {0, 0}, {118, 118}), Color::white());
  b.evo = Element(world, well->tr(), "Evo", {1.0f, 0.0f}, {-4, 10}, {56, 56}, false);
  Paint(b.evo, kNight, 28.0f);
  Paint(Stretched(world, b.evo->tr(), "Ring"), kGold, 0.0f, "ring");
  b.evoIcon = Paint(Element(world, b.evo->tr(), "EvoIcon", {0.5f, 0.5f}, {0, 0}, {40, 40}), Color::white());
  b.keyHint = Element(world, well->tr(), "Key", {0.0f, 0.0f}, {24, 24}, {40, 40});
  Paint(b.keyHint, kNight.WithAlpha(0.8f), 20.0f);
  const std::string key = std::to_string(index + 1);
  Label(Stretched(world, b.keyHint->tr(), "Label"), key.c_str(), 26.0f, kSoft, kCardText)->minSize = kMinText;
}

UpgradeButton* BuildCard(World& world, Transform* parent, Upgrades& upgrades, int index) {
  const Vector2 pos{0.0f, kCardTopY - kCardStep * static_cast<float>(index)};
  GameObject* go = Element(world, parent, "Card", {0.5f, 0.5f}, pos, kCardSize, false);
  auto* b = go->AddComponent<UpgradeButton>();
  b->go = go;
  Paint(go, kCard, 32.0f)->raycastTarget = true;
  b->control = go->AddComponent<Button>();
  b->control->onClick = [&upgrades, index] { upgrades.Selected(index); };
  b->weaponBack = Stretched(world, go->tr(), "WeaponBack", 0.0f, false);
  Paint(b->weaponBack, kWeaponTint, 32.0f, "gradient");
  b->moduleBack = Stretched(world, go->tr(), "ModuleBack", 0.0f, false);
  Paint(b->moduleBack, kModuleTint, 32.0f, "gradient");
  b->evoBack = Stretched(world, go->tr(), "EvoBack", 0.0f, false);
  Paint(b->evoBack, kEvoTint, 32.0f, "gradient");
  b->highlight = Stretched(world, go->tr(), "Highlight", -4.0f, false);
  Paint(b->highlight, kGold.WithAlpha(0.85f), 36.0f, "frame");
  BuildIcon(world, go->tr(), *b, index);
  const float textWidth = kCardSize.x - kTextLeft - 16.0f;
  b->title = Label(Element(world, go->tr(), "Title", {0, 1}, {kTextLeft + (textWidth - 100.0f) * 0.5f, -46},
                           {textWidth - 100.0f, 52}),
                   "", 40.0f, Color::white(), kCardTitle);
  b->title->minSize = 28.0f;
  b->info = Label(Element(world, go->tr(), "Info", {0, 1}, {kTextLeft + textWidth * 0.5f, -151}, {textWidth, 150}), "",
                  27.0f, kSoft, kCardInfo);
  b->info->minSize = kMinText;
  // A level-up refills these in place: room for the longest offer, so no draw grows them.
  b->title->text.reserve(kCardTextRoom);
  b->info->text.reserve(kCardTextRoom);
  b->icon->sprite.reserve(kCardTextRoom);
  b->evoIcon->sprite.reserve(kCardTextRoom);
  BuildStars(world, go->tr(), *b);
  BuildHeader(world, go->tr(), *b);
  go->AddComponent<AnimationPopup>();
  go->SetActive(true);
  return b;
}

Upgrades* BuildPanel(World& world) {
  GameObject* root = world.CreateObject("UpgradeCanvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = kPanelOrder;
  root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  root->AddComponent<CanvasModifier>();
  root->AddComponent<UIRect>()->Stretch();
  auto* upgrades = root->AddComponent<Upgrades>();
  upgrades->heart = "icon_heart";
  GameObject* panel = Stretched(world, root->tr(), "UpgradePanel", 0.0f, false);
  Paint(panel, kNight.WithAlpha(0.78f))->raycastTarget = true;
  upgrades->panel = panel;
  Label(Element(world, panel->tr(), "Title", {0.5f, 1.0f}, {0, -160}, {640, 96}), "LEVEL UP!", 84.0f, kGold, kCardText);
  Label(Element(world, panel->tr(), "Subtitle", {0.5f, 1.0f}, {0, -232}, {600, 44}), "CHOOSE AN UPGRADE", 32.0f, kSoft,
        kCardText);
  for (int i = 0; i < 3; ++i) upgrades->buttons.push_back(BuildCard(world, panel->tr(), *upgrades, i));
  return upgrades;
}

}  // namespace

// The weapon managers and their records must already be on the roster: texts for weapons without
// them are read and thrown away, and module texts then lose the partner's name.
ProgressionScene BuildProgression(World& world, WeaponManager& roster, Transform* hud) {
  ItemIcons::LoadOnce();
  BuildModules(world, roster);
  // Has to follow BuildModules, because Fill rejects a module that is not linked and reads the
  // percentages and partners set there.
  ItemTexts::Fill(Resources::Load("Progression/ItemInfos"), roster);
  ProgressionScene out;
  // Without a HUD no slot rows are built; Module::Buy copes with that by checking SlotManager::scr
  // first.
  if (hud) out.slots = BuildSlots(world, hud);
  out.upgrades = BuildPanel(world);
  return out;
}

}  // namespace swarmfall
