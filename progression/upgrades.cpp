// The level-up panel. Sections:
//   1. registration
//   2. opening: reset the cards, hide the surplus ones, draw and fill them
//   3. the pick and what follows it
//   4. input: the grace, keys and the cursor
#include "progression/upgrades.h"

#include <string>

#include "platform/animation/clip_player.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "weapons/info.h"
#include "progression/offer_pool.h"
#include "progression/upgrade_button.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/ui_manager.h"
#include "weapons/weapon_manager.h"

using namespace platform;

namespace swarmfall {

namespace {

void SetShown(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void PlayClip(GameObject* star, const char* clip) {
  if (!star) return;
  if (auto* player = star->GetComponent<ClipPlayer>()) player->Play(clip);
}

void SizeOf(Image* img, Vector2 size) {
  if (!img) return;
  if (auto* rect = img->gameObject()->GetComponent<UIRect>()) rect->sizeDelta = size;
}

}  // namespace

// ---- 1. registration -----------------------------------------------------------

Upgrades::Upgrades() {
  scr = this;
  LevelUpOffers::scr = this;
  infoList.reserve(OfferPool::kMaxCandidates);
}

void Upgrades::OnDestroy() {
  if (scr == this) scr = nullptr;
  if (LevelUpOffers::scr == this) LevelUpOffers::scr = nullptr;
}

bool Upgrades::isOpen() const { return panel && panel->activeSelf(); }

// openedAt_ is -1 while closed, and its sign alone decides the 0 result. Unscaled time keeps the
// count running whatever the game's time scale is.
float Upgrades::openSeconds() const { return openedAt_ < 0.0f ? 0.0f : Time::unscaledTime() - openedAt_; }

// ---- 2. opening ------------------------------------------------------------------

void Upgrades::ResetButton(UpgradeButton& b) {
  for (GameObject* star : b.stars) SetShown(star, false);
  SetShown(b.evolveStar, false);
  SetShown(b.shodowStar, true);
  for (GameObject* o : {b.evo, b.weaponTop, b.moduleTop, b.evoTop, b.weaponBack, b.moduleBack, b.evoBack, b.newText})
    SetShown(o, false);
}

// Apart from the star row of an evolution, this only switches pieces on, so ResetButton must have
// run on the card first; otherwise pieces of the previous offer would stay visible.
void Upgrades::FillButton(UpgradeButton& b, Info& r) {
  // Built in the card's own text, whose storage is kept from draw to draw.
  if (b.info) {
    std::string& text = b.info->text;
    text.clear();
    if (r.currentInfo)
      for (const std::string& line : r.currentInfo->infos) text.append(line).push_back('\n');
  }
  if (b.title) b.title->text = r.itemName;
  if (b.icon) b.icon->sprite = r.max ? r.evolutionIcon : r.upgradeIcon;
  SizeOf(b.icon, r.upgradeIconSize);
  b.uiInfo = &r;
  if (!r.open) SetShown(b.newText, true);
  if (r.type == Info::Types::Module) {
    if (!r.max) {
      SetShown(b.moduleTop, true);
      SetShown(b.moduleBack, true);
    }
    if (r.makeEvolveable) {
      SetShown(b.evo, true);
      if (b.evoIcon) b.evoIcon->sprite = r.evoIcon;
      SizeOf(b.evoIcon, r.evoIconSize);
    }
  } else if (!r.max) {
    SetShown(b.weaponTop, true);
    SetShown(b.weaponBack, true);
  }
  if (r.max) {
    // An evolution: the marker instead of stars.
    SetShown(b.shodowStar, false);
    SetShown(b.evolveStar, true);
    SetShown(b.evoBack, true);
    SetShown(b.evoTop, true);
    return;
  }
  // One lit star per level the upgrade leads to; the newest one fades in and out.
  const int top = static_cast<int>(b.stars.size()) - 1;
  // infoLvl counts from 0: with five stars, infoLvl 2 lights stars 0 to 2, and 7 is cut to 4.
  // Without stars top is -1, so the loop and the fade are both skipped.
  const int lit = r.infoLvl < top ? r.infoLvl : top;
  for (int i = 0; i <= lit; ++i) {
    SetShown(b.stars[static_cast<std::size_t>(i)], true);
    PlayClip(b.stars[static_cast<std::size_t>(i)], "StarIdle");
  }
  // Replaces the StarIdle clip the loop has just started on this star.
  if (lit >= 0) PlayClip(b.stars[static_cast<std::size_t>(lit)], "StarFade");
}

void Upgrades::ShowHeal(UpgradeButton& b, int healPerc) {
  if (b.title) b.title->text = "Heal";
  if (b.info) b.info->text = "+%" + std::to_string(healPerc);
  SetShown(b.evolveStar, false);
  SetShown(b.shodowStar, false);
  if (b.icon) b.icon->sprite = heart;
  // A heal has no item behind it; Selected tests giveHeal before it looks at uiInfo.
  b.uiInfo = nullptr;
  giveHeal = true;
}

void Upgrades::Show(bool b) {
  if (!panel) return;
  panel->SetActive(b);
  if (!b) {
    openedAt_ = -1.0f;
    return;
  }
  openedAt_ = Time::unscaledTime();
  keyPick_ = -1;
  WeaponManager* roster = WeaponManager::scr;
  if (roster) OfferPool::Candidates(*roster, infoList);
  else infoList.clear();
  for (UpgradeButton* button : buttons)
    if (button) ResetButton(*button);
  // Each opening shows what its own draw gives: the cards its pool fills
  // (one for the heal), whatever an earlier opening hid or offered.
  const int pool = static_cast<int>(infoList.size());
  upgradeCount = pool < 3 ? pool : 3;
  giveHeal = false;
  const int cards = upgradeCount > 0 ? upgradeCount : 1;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
    if (buttons[static_cast<std::size_t>(i)]) SetShown(buttons[static_cast<std::size_t>(i)]->go, i < cards);
  if (pool == 0 && !buttons.empty()) ShowHeal(*buttons[0], roster ? roster->healPerc : 0);
  for (int i = 0; i < upgradeCount && i < static_cast<int>(buttons.size()); ++i) {
    Info* r = OfferPool::DrawOne(infoList);
    if (r) FillButton(*buttons[static_cast<std::size_t>(i)], *r);
  }
  cursor = 0;
  SetPickable(false);
  keysShown_ = Input::lastPressWasPointer();  // so the next line sets every card
  ShowKeyHints();
}

// ---- 3. the pick ------------------------------------------------------------------

void Upgrades::Selected(int index) {
  if (giveHeal) {
    if (WeaponManager* roster = WeaponManager::scr; roster && Player::scr) Player::scr->Heal(roster->healPerc, false);
  } else if (index >= 0 && index < static_cast<int>(buttons.size()) && buttons[static_cast<std::size_t>(index)]->uiInfo) {
    buttons[static_cast<std::size_t>(index)]->uiInfo->Upgrade();
  }
  Show(false);
  if (UIManager::scr && Player::scr) UIManager::scr->UpdateXPBar(Player::scr->level, 0.0f, 1.0f, false);
  if (GameManager::instance) GameManager::instance->Pause(false);
  // Comes last, so the refresh already includes the item just bought, levelled or evolved.
  if (WeaponManager::scr) WeaponManager::scr->RefreshStats();
}

// ---- 4. input -------------------------------------------------------------------------

bool Upgrades::Shown(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  const UpgradeButton* b = buttons[static_cast<std::size_t>(index)];
  // Card 0 is exempt from the count because the heal shows there while upgradeCount is 0.
  return b && b->go && b->go->activeSelf() && (index == 0 || index < upgradeCount);
}

// Two gates move together: interactable stops taps, pickable_ stops the keys in Update.
void Upgrades::SetPickable(bool on) {
  pickable_ = on;
  for (UpgradeButton* b : buttons)
    if (b && b->control) b->control->interactable = on;
}

// The cursor's frame, like the key hints, only while the player uses keys.
void Upgrades::ShowCursor() {
  const bool keys = !Input::lastPressWasPointer();
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
    if (buttons[static_cast<std::size_t>(i)]) SetShown(buttons[static_cast<std::size_t>(i)]->highlight, keys && i == cursor);
}

// Tries the cards in the step's direction, wrapping round and skipping those not shown. Adding n
// keeps the index from going negative, since % keeps the sign: from cursor 0 with step -1 and
// three cards, k = 1 gives 2, and if that card is hidden k = 2 gives 1. At k = n it is back at the
// cursor, so a lone card keeps it.
void Upgrades::MoveCursor(int step) {
  const int n = static_cast<int>(buttons.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((cursor + step * k) % n + n) % n;
    if (Shown(i)) {
      cursor = i;
      break;
    }
  }
  ShowCursor();
}

// The keys 1, 2, 3 are shown while the player plays by keys or buttons, and
// step aside once the last press was a tap or a click.
void Upgrades::ShowKeyHints() {
  if (keysShown_ == !Input::lastPressWasPointer()) return;
  keysShown_ = !keysShown_;
  for (UpgradeButton* b : buttons)
    if (b) SetShown(b->keyHint, keysShown_);
  ShowCursor();
}

void Upgrades::Update() {
  if (!isOpen()) return;
  ShowKeyHints();
  if (!pickable_ && openSeconds() >= kInputGrace) SetPickable(true);
  if (!pickable_) return;
  static constexpr Key kDigits[] = {Key::Digit1, Key::Digit2, Key::Digit3};
  for (int i = 0; i < 3; ++i)
    if (Input::GetKeyDown(kDigits[i]) && Shown(i)) keyPick_ = i;
  if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Left)) MoveCursor(-1);
  if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::Right)) MoveCursor(1);
  if (Input::GetKeyDown(Key::Enter) && Shown(cursor)) keyPick_ = cursor;
}

void Upgrades::LateUpdate() {
  if (keyPick_ < 0) return;
  const int pick = keyPick_;
  // Cleared before Selected so one press picks once, and cleared even if the panel has closed
  // since Update, which drops the pick.
  keyPick_ = -1;
  if (isOpen()) Selected(pick);
}

}  // namespace swarmfall
