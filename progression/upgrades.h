#pragma once
// The level-up panel. Each level-up pauses the run and opens it with up to
// three offers drawn from what can still be bought, levelled or evolved (see
// OfferPool), or the heal when nothing is left; the choice buys, levels or
// evolves the item, the panel closes, the experience bar restarts empty with
// the new level, the run resumes and the module bonuses reach every weapon.
//
// Buttons: each opening shows as many cards as its own pool fills (fewer
// than three candidates hide card 2, fewer than two card 1 too), and cards
// come back when candidates do (an evolution becomes possible). With an empty
// pool card 0 becomes "Heal" ("+%" and the roster's healPerc) and a pick on
// that panel heals; the next panel with candidates buys again.
//
// Picking, after a short grace (kInputGrace of real time, so a finger that
// was steering cannot pick by accident):
//   tap or click a card            -> Selected(card)
//   key 1 / 2 / 3                  -> Selected(0 / 1 / 2), if that card shows (each card
//                                     shows its key until the player's last press is a tap)
//   arrows or d-pad, then Enter/A  -> move the cursor over the cards shown, pick
// Keys are taken in LateUpdate, after every Update of the frame, so the same
// key press cannot also reach a gameplay key once the run resumes.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "session/player.h"

namespace platform {
class GameObject;
}

namespace swarmfall {

class Info;
class UpgradeButton;

class Upgrades : public platform::Component, public LevelUpOffers {
 public:
  static inline Upgrades* scr = nullptr;  ///< the scene's panel; set in the constructor
  static constexpr float kInputGrace = 0.3f;  ///< s of real time after opening that ignore picks

  platform::GameObject* panel = nullptr;  ///< shown while offers are open
  std::string heart;                      ///< icon of the heal offer
  std::vector<UpgradeButton*> buttons;    ///< the three cards
  bool giveHeal = false;                  ///< this panel offers the heal: a pick heals
  std::vector<Info*> infoList;            ///< the candidate pool of the current draw
  int upgradeCount = 0;                   ///< offers filled by the current draw, 0..3
  int cursor = 0;                         ///< the card the keys would pick

  Upgrades();

  void Show(bool b) override;
  void Selected(int index);
  bool isOpen() const;
  // Real seconds the panel has been open (0 when closed); picks count after kInputGrace.
  float openSeconds() const;

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ResetButton(UpgradeButton& b);
  void FillButton(UpgradeButton& b, Info& r);
  void ShowHeal(UpgradeButton& b, int healPerc);
  void SetPickable(bool on);
  bool Shown(int index) const;  ///< card `index` exists and shows
  void MoveCursor(int step);
  void ShowCursor();
  void ShowKeyHints();

  float openedAt_ = -1.0f;  ///< unscaled time of the opening; < 0 while closed
  bool pickable_ = false;
  int keyPick_ = -1;        ///< a card picked by a key this frame, applied in LateUpdate
  bool keysShown_ = true;   ///< the key hints and the cursor show (the last press was not a tap)
};

}  // namespace swarmfall
