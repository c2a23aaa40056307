/*
 * Lays out two rows of six framed places and fills them from the weapon roster. Build lets
 * BuildRow create each row's elements and keep pointers to them in the Place records; Refresh
 * reads WeaponManager and hands each place to Show, which writes through those pointers unchecked,
 * so both rows must be built before a refresh. A refresh creates no elements, it only changes
 * colours, sprites, texts and visibility.
 */
#include "progression/build_list.h"

#include <cstdio>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "weapons/info.h"
#include "weapons/module.h"
#include "weapons/manager.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr float kTile = 88.0f, kStep = 96.0f;
constexpr Color kWeaponRim = Color::Hex(0xF2883A), kModuleRim = Color::Hex(0x4A9BE0);

// levelIndex counts from 0: 0 reads "LV 1", 3 reads "LV 4", 4 and above read "MAX". A null info is
// a free place and returns before info is used.
void Show(BuildList::Place& p, const Info* info, int levelIndex, bool evolved, Color rim) {
  const bool owned = info != nullptr;
  p.icon->gameObject()->SetActive(owned);
  p.frame->color = owned ? rim.WithAlpha(0.9f) : Color{1, 1, 1, 0.08f};
  if (!owned) {
    p.level->text.clear();
    return;
  }
  p.icon->sprite = evolved && !info->evolutionIcon.empty() ? info->evolutionIcon : info->upgradeIcon;
  char buf[16];
  if (evolved) std::snprintf(buf, sizeof buf, "EVO");
  else if (levelIndex >= 4) std::snprintf(buf, sizeof buf, "MAX");
  else std::snprintf(buf, sizeof buf, "LV %d", levelIndex + 1);
  p.level->text = buf;
}

void BuildRow(World& world, Transform* card, const char* label, float top, std::array<BuildList::Place, 6>& row) {
  GameObject* title = ui_builder::Element(world, card, label, {0.5f, 1.0f}, {0, -top}, {560, 40});
  ui_builder::Label(title, label, 28.0f, ui_builder::kGold);
  for (int i = 0; i < BuildList::kPlaces; ++i) {
    // Centres the six tiles: x runs from -240 to 240, leaving 8 units between tiles 88 wide.
    const float x = (static_cast<float>(i) - 2.5f) * kStep;
    GameObject* tile = ui_builder::Element(world, card, "Place", {0.5f, 1.0f}, {x, -top - 32 - kTile * 0.6f}, {kTile, kTile * 1.2f});
    BuildList::Place& p = row[static_cast<std::size_t>(i)];
    p.frame = ui_builder::Fill(tile, Color{1, 1, 1, 0.08f}, 16.0f);
    GameObject* inner = ui_builder::FullScreen(world, tile->tr(), "Inner");
    // The inset of 4 leaves a ring of the frame uncovered, which is the rim Show tints.
    inner->GetComponent<UIRect>()->Stretch(4.0f);
    ui_builder::Fill(inner, Color::Hex(0x1C1536), 13.0f);
    p.icon = ui_builder::Fill(ui_builder::Element(world, inner->tr(), "Icon", {0.5f, 1.0f}, {0, -36}, {58, 58}), Color::white());
    p.icon->sprite.reserve(48);
    p.level = ui_builder::Label(ui_builder::Element(world, inner->tr(), "Level", {0.5f, 0.0f}, {0, 17}, {78, 30}), "", 24.0f,
                                Color::white());
    p.level->text.reserve(16);
  }
}

}  // namespace

// A missing roster, an index past the end of its lists and a null entry all show as a free place.
void BuildList::Refresh() {
  const WeaponManager* roster = WeaponManager::scr;
  for (int i = 0; i < kPlaces; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const Manager* w = roster && k < roster->managers.size() ? roster->managers[k] : nullptr;
    Show(weapons[k], w ? w->info : nullptr, w ? w->level : 0, w && w->evolved, kWeaponRim);
    const Module* m = roster && k < roster->modules.size() ? roster->modules[k] : nullptr;
    Show(modules[k], m ? m->info : nullptr, m ? m->level : 0, false, kModuleRim);
  }
}

BuildList* BuildList::Build(World& world, Transform* card, float top) {
  auto* list = card->gameObject()->AddComponent<BuildList>();
  BuildRow(world, card, "WEAPONS", top, list->weapons);
  // 32 to the tiles' top, 105.6 of tile and 40 of space put this title 177.6 units below the
  // first.
  BuildRow(world, card, "MODULES", top + 32 + kTile * 1.2f + 40, list->modules);
  return list;
}

}  // namespace swarmfall
