#pragma once
// The chest's reward screen. Opening it (the run already paused by the chest)
// draws the gifts, applies each at once and lists them on a card; a tap on
// the screen, once it has settled, closes it and resumes the run.
//
// A gift is one of the level-up offers of the moment (drawn one at a time
// from the same pool the level-up panel draws from, so slot limits hold
// between gifts); where the offers run dry it is the heal offer.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "encounters/chest.h"
#include "platform/scene/component.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Text;
class Image;
class UIRect;
class World;
}  // namespace platform

namespace swarmfall {

class Info;

class ChestPanel : public platform::Component, public GiftPanel {
 public:
  static constexpr int kMaxGifts = 4;
  static constexpr float kSettleSeconds = 0.6f;  ///< s of real time before a tap closes the panel
  // The gifts come out one by one, each with a chime a step higher (an
  // evolution also gets its own moment), all before a tap can close the card.
  static constexpr float kFirstReveal = 0.1f;  ///< s of real time after opening
  static constexpr float kRevealStep = 0.12f;  ///< s between two gifts
  static_assert(kFirstReveal + kRevealStep * (kMaxGifts - 1) < kSettleSeconds, "every gift shows before a tap closes");

  struct Gift {
    std::string name;        ///< "Heal", "Kunai", ...
    std::string text;        ///< what it did and its first change: "Level 3 · Damage 14 → 16", "+30% health"
    platform::Color colour;  ///< the badge's colour: heal green, weapons orange, modules blue
    std::string icon;        ///< the item's picture; empty: the name's initial
  };

  static inline ChestPanel* scr = nullptr;  ///< the scene's chest panel; set in the constructor

  platform::GameObject* panel = nullptr;       ///< the dimmed screen with the card
  platform::UIRect* card = nullptr;            ///< grows with the number of gifts
  platform::GameObject* closeControl = nullptr;  ///< "btn_chest": the whole screen
  struct Row {
    platform::GameObject* go = nullptr;
    platform::Image* badge = nullptr;
    platform::Image* icon = nullptr;
    platform::Text* initial = nullptr;
    platform::Text* name = nullptr;
    platform::Text* text = nullptr;
    platform::CanvasGroup* group = nullptr;  ///< fades the row in at its reveal
  };
  Row rows[kMaxGifts];

  ChestPanel();

  void Open(int giftCount) override;  ///< the run is paused; giftCount is clamped to 1..4
  void Close();              ///< hides the panel and resumes the run

  bool isOpen() const { return open_; }
  std::span<const Gift> gifts() const { return {gifts_.data(), static_cast<std::size_t>(giftCount_)}; }

  int revealed() const { return revealed_; }  ///< gifts shown so far

  void Update() override;  ///< the reveal
  void OnDestroy() override;

  // The panel, hidden, on its own canvas above the HUD.
  static ChestPanel* Build(platform::World& world);

 private:
  void DrawGifts(int count);
  void ShowGifts();
  // Room for a gift's name or picture, and for its text, written in place.
  static constexpr std::size_t kNameRoom = 64, kTextRoom = 160;
  std::array<Gift, kMaxGifts> gifts_;  ///< the first giftCount_ are this opening's
  int giftCount_ = 0;
  std::vector<Info*> pool_;  ///< the offer pool, rebuilt for each gift
  bool open_ = false;
  int revealed_ = 0;
  float openedAt_ = 0.0f;  ///< unscaled time the panel opened
};

}  // namespace swarmfall
