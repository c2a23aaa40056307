/*
 * Draws a chest's gifts, applies them to the roster at once and then plays them back as rows
 * popping in on a card. Open runs DrawGifts, which upgrades the items and records them in gifts_,
 * then ShowGifts, which copies those records into the elements Build made. Update animates the
 * rows and Close resumes the run. The rewards are therefore in force before the first row is
 * visible, and the animation changes none of them. Reveal and closing are both timed in unscaled
 * seconds from openedAt_.
 */
#include "progression/chest_panel.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "session/game_manager.h"
#include "weapons/info.h"
#include "progression/offer_pool.h"
#include "world/palette.h"
#include "world/sound_manager.h"
#include "session/player.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

constexpr Color kCard = palette::kCard;
constexpr Color kRow = Color::Hex(0x3B2D66);
constexpr Color kGold = palette::kGold;
constexpr Color kSoft = palette::kSoft;
constexpr Color kHeal = palette::kGreen;
constexpr Color kWeapon = palette::kOrange;
constexpr Color kModule = Color::Hex(0x4A8FE8);
constexpr float kMinText = 24.0f;  ///< the smallest text the card sets: 12 px on a 360-wide phone
constexpr float kRowHeight = 150.0f, kRowGap = 20.0f, kCardTop = 230.0f, kCardBottom = 130.0f;

using ui_builder::Element;
using ui_builder::Fill;
using ui_builder::kFixedLabel;
using ui_builder::Label;
// The gift's name and what it did: fitting their rows, on the left, in the chest's black outline.
constexpr ui_builder::LabelLook kGiftName{.align = TextAlign::MiddleLeft, .outlineColor = Color::black()};
constexpr ui_builder::LabelLook kGiftText{.align = TextAlign::UpperLeft, .outlineColor = Color::black()};

// One row gives 230 + 130 + 150 = 510 units, four give 1020; gaps count only between rows.
float CardHeight(int rows) { return kCardTop + kCardBottom + rows * kRowHeight + (rows - 1) * kRowGap; }

}  // namespace

ChestPanel::ChestPanel() {
  scr = this;
  GiftPanel::scr = this;
  // The gifts' texts are written into these each opening, so an opening in
  // play does not allocate.
  for (Gift& g : gifts_) {
    g.name.reserve(kNameRoom);
    g.text.reserve(kTextRoom);
    g.icon.reserve(kNameRoom);
  }
  pool_.reserve(OfferPool::kMaxCandidates);
}

// Clears a pointer only while it still names this panel, so destroying an old panel after a new
// one was built leaves the new one registered.
void ChestPanel::OnDestroy() {
  if (scr == this) scr = nullptr;
  if (GiftPanel::scr == this) GiftPanel::scr = nullptr;
}

// The panel is activated last, when its rows already hold this opening's texts and are
// transparent.
void ChestPanel::Open(int giftCount) {
  DrawGifts(std::clamp(giftCount, 1, kMaxGifts));
  ShowGifts();
  open_ = true;
  openedAt_ = Time::unscaledTime();
  if (panel) panel->SetActive(true);
}

void ChestPanel::Update() {
  if (!open_) return;
  const float t = Time::unscaledTime() - openedAt_;
  const int n = giftCount_;
  for (int i = 0; i < n && i < kMaxGifts; ++i) {
    const float since = t - (kFirstReveal + kRevealStep * static_cast<float>(i));
    // Matching i against revealed_ plays each chime once. After a long frame several gifts can be
    // due together; the loop then reveals them in order within one call.
    if (since >= 0.0f && i == revealed_) {
      revealed_ = i + 1;
      SoundManager::PlaySound(SoundType::Pickup, 0.8f, 1.0f + 0.12f * static_cast<float>(i));
    }
    Row& row = rows[i];
    if (!row.go) continue;
    // Pops in: grows past its size in 0.12 s, settles in 0.08 s.
    const float scale = since <= 0.0f    ? 1.0f  // hidden by its alpha until then
                        : since < 0.12f ? 0.7f + 0.4f * (since / 0.12f)
                        : since < 0.2f  ? 1.1f - 0.1f * ((since - 0.12f) / 0.08f)
                                        : 1.0f;
    // At 0.04 s a row is half opaque and about 0.83 of its size; it is fully opaque before it
    // stops growing.
    if (row.group) row.group->alpha = since <= 0.0f ? 0.0f : since < 0.08f ? since / 0.08f : 1.0f;
    row.go->tr()->localScale = platform::Vector3{scale, scale, 1.0f};
  }
}

// A second call returns at open_, so it cannot lift a pause set after the panel closed. A tap that
// comes too soon is dropped, not remembered.
void ChestPanel::Close() {
  if (!open_ || Time::unscaledTime() - openedAt_ < kSettleSeconds) return;  // a tap that came too soon
  open_ = false;
  if (panel) panel->SetActive(false);
  if (GameManager::instance) GameManager::instance->Pause(false);
}

// One record at a time, applied before the next is drawn, so a gift that
// fills the last slot keeps the next within the limits.
void ChestPanel::DrawGifts(int count) {
  // Each pass fills exactly one record, a heal when no item was drawn, so giftCount_ ends equal to
  // count. Open's clamp keeps that within gifts_.
  giftCount_ = 0;
  WeaponManager* roster = WeaponManager::scr;
  for (int i = 0; i < count; ++i) {
    Info* gift = nullptr;
    if (roster) {
      // The previous gift's Upgrade can change what may be offered, hence a new pool on every
      // pass. Only the first gift tries TakeFavourite; DrawOne is its fallback and the sole source
      // for later gifts.
      OfferPool::Candidates(*roster, pool_);
      if (i == 0) gift = OfferPool::TakeFavourite(*roster, pool_);
      if (!gift) gift = OfferPool::DrawOne(pool_);
    }
    Gift& g = gifts_[static_cast<std::size_t>(giftCount_++)];
    char line[64];
    if (!gift) {
      const int heal = roster ? roster->healPerc : 0;
      if (Player::scr) Player::scr->Heal(heal, false);
      std::snprintf(line, sizeof line, "+%d%% health", heal);
      g.name.assign("Heal");
      g.text.assign(line);
      g.colour = kHeal;
      g.icon.clear();
      continue;
    }
    // This flag and the block pointer are taken before Upgrade, so they refer to the item as it
    // stood when drawn; evolved and ManagerLevel are read afterwards and give the result.
    const bool isNew = !gift->open;
    const Info::LevelInfos* block = gift->currentInfo;  // the card this gift would have been: its change
    gift->Upgrade();
    const bool weapon = gift->type == Info::Types::Weapon;
    if (gift->evolved) g.text.assign("EVOLVED!");
    else if (isNew) g.text.assign("NEW");
    else {
      std::snprintf(line, sizeof line, "Level %d", gift->ManagerLevel() + 1);
      g.text.assign(line);
    }
    // The change is added only if the block has an entry at that index; otherwise the text ends
    // after its first part.
    if (block && block->written < block->infos.size()) g.text.append(" \u00B7 ").append(block->infos[block->written]);
    g.name.assign(gift->itemName);
    g.colour = weapon ? kWeapon : kModule;
    g.icon.assign(gift->evolved ? gift->evolutionIcon : gift->upgradeIcon);
  }
  if (roster) roster->RefreshStats();  // the modules' bonuses reach every weapon
}

void ChestPanel::ShowGifts() {
  const int n = giftCount_;
  revealed_ = 0;  // each row waits for its turn (Update)
  if (card) card->sizeDelta.y = CardHeight(n);
  for (int i = 0; i < kMaxGifts; ++i) {
    Row& row = rows[i];
    if (!row.go) continue;
    row.go->SetActive(i < n);
    if (i >= n) continue;
    const Gift& g = gifts_[static_cast<std::size_t>(i)];
    // Rows are anchored to the card's centre, so their places depend on its height. With two gifts
    // the card is 680 high and the rows sit at 340 - 230 - 75 = 35 and at -135.
    if (auto* rect = row.go->GetComponent<UIRect>())
      rect->anchoredPosition.y = CardHeight(n) * 0.5f - kCardTop - kRowHeight * 0.5f - i * (kRowHeight + kRowGap);
    row.badge->color = g.colour;
    row.icon->sprite = g.icon;
    // Picture and initial exclude each other: without a picture the badge shows the name's first
    // character, "H" for a heal.
    row.icon->gameObject()->SetActive(!g.icon.empty());
    if (g.icon.empty()) row.initial->text.assign(g.name, 0, 1);
    else row.initial->text.clear();
    row.name->text.assign(g.name);
    row.text->text.assign(g.text);
    if (row.group) row.group->alpha = 0.0f;
  }
}

ChestPanel* ChestPanel::Build(World& world) {
  GameObject* root = world.CreateObject("ChestCanvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = 4;  // over the HUD, under the shell's panels
  root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  root->AddComponent<UIRect>()->Stretch();
  // The component sits on the root, while Open and Close switch only the child panel on and off.
  auto* chest = root->AddComponent<ChestPanel>();

  GameObject* panel = world.CreateObject("ChestPanel", root->tr(), false);
  panel->AddComponent<UIRect>()->Stretch();
  Fill(panel, Color::Hex(0x140E24).WithAlpha(0.74f), 0.0f)->raycastTarget = true;
  panel->name = "btn_chest";
  // The button fills the screen, and the card and rows drawn over it do not block clicks, so
  // UISystem's walk still ends on this button when the card itself is tapped.
  panel->AddComponent<Button>()->onClick = [chest] { chest->Close(); };
  chest->panel = panel;
  chest->closeControl = panel;

  GameObject* card = Element(world, panel->tr(), "Card", {0.5f, 0.5f}, {0, 0}, {600, CardHeight(kMaxGifts)});
  Fill(card, kCard, 44.0f);
  chest->card = card->GetComponent<UIRect>();
  // The title hangs from the card's top edge and the hint from its bottom edge, so both follow
  // when ShowGifts changes the height.
  Label(Element(world, card->tr(), "Title", {0.5f, 1.0f}, {0, -90}, {560, 100}), "TREASURE!", 72.0f, kGold,
        kFixedLabel);
  Label(Element(world, card->tr(), "Hint", {0.5f, 0.0f}, {0, 65}, {560, 60}), "TAP TO CONTINUE", 34.0f, kSoft,
        kFixedLabel);
  for (int i = 0; i < kMaxGifts; ++i) {
    Row& row = chest->rows[i];
    row.go = Element(world, card->tr(), "Gift", {0.5f, 0.5f}, {0, 0}, {540, kRowHeight});
    row.group = row.go->AddComponent<CanvasGroup>();
    Fill(row.go, kRow, 26.0f);
    GameObject* badge = Element(world, row.go->tr(), "Badge", {0.0f, 0.5f}, {80, 0}, {110, 110});
    row.badge = Fill(badge, kHeal, 55.0f);
    row.icon = Fill(Element(world, badge->tr(), "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84}), Color::white(), 0.0f);
    row.icon->sprite.reserve(kNameRoom);
    row.initial = Label(badge, "H", 60.0f, Color::white(), kFixedLabel);
    // The name on one line; what the gift did and its first change under it, on up to two.
    row.name = Label(Element(world, row.go->tr(), "Name", {0.0f, 0.5f}, {335, 36}, {370, 54}), "", 44.0f,
                     Color::white(), kGiftName);
    // Raises the floor above the look's half size: 30 instead of 22 here, and 24 instead of 15 for
    // the text below.
    row.name->minSize = 30.0f;
    row.name->text.reserve(kNameRoom);
    row.text = Label(Element(world, row.go->tr(), "Text", {0.0f, 0.5f}, {335, -30}, {370, 64}), "", 30.0f, kSoft,
                     kGiftText);
    row.text->minSize = kMinText;
    row.text->text.reserve(kTextRoom);
  }
  return chest;
}

}  // namespace swarmfall
