/*
 * Draws the local ad network's adverts and banner. Build creates the whole object tree once, keeps
 * pointers to the parts that change, and registers the overlay as the network's presenter. From
 * then on Present copies the network's Screen state onto those parts. The controls change nothing
 * here themselves: they call the network, and the outcome shows with a later Present. OnDestroy
 * takes the registration back.
 */
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ads/ads.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

namespace platform {

namespace {

using namespace ui_builder;

constexpr Color kArt = Color::Hex(0x3B2E66);
constexpr int kOverlayOrder = 200;  ///< above the game, its panels and its fades

Button* Control(GameObject* go, std::function<void()> onClick) {
  auto* b = go->AddComponent<Button>();
  b->onClick = std::move(onClick);
  return b;
}

}  // namespace

AdOverlay* AdOverlay::Build(World& world, LocalAdNetwork& network) {
  GameObject* root = world.CreateObject("AdOverlay");
  root->dontDestroyOnLoad = true;
  root->AddComponent<Canvas>()->sortOrder = kOverlayOrder;
  root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  root->AddComponent<UIRect>()->Stretch();
  AdOverlay* o = root->AddComponent<AdOverlay>();
  o->network_ = &network;
  // The click handlers below copy this plain pointer, so the network has to stay alive for as long
  // as the controls can be pressed.
  LocalAdNetwork* net = &network;

  o->card = world.CreateObject("AdCard", root->tr(), false);
  o->card->AddComponent<UIRect>()->Stretch();
  Fill(o->card, kNight.WithAlpha(0.94f), 0.0f, true);
  GameObject* panel = Element(world, o->card->tr(), "Card", {0.5f, 0.5f}, {0, -10}, {620, 1000});
  Fill(panel, kCard, 44.0f);
  Transform* p = panel->tr();
  Label(Element(world, p, "Header", {0.5f, 1.0f}, {0, -90}, {540, 110}), "ADVERT", 92.0f, kGold);
  o->kind = Label(Element(world, p, "Kind", {0.5f, 1.0f}, {0, -170}, {540, 50}), "SPONSORED", 34.0f, kSoft, {.outline = false});
  GameObject* art = Element(world, p, "Art", {0.5f, 1.0f}, {0, -365}, {520, 270});
  Fill(art, kArt, 32.0f);
  Fill(Element(world, art->tr(), "Star", {0.5f, 0.6f}, {0, 0}, {140, 140}), kGold)->sprite = "star";
  Label(Element(world, art->tr(), "Line", {0.5f, 0.0f}, {0, 42}, {460, 50}), "A GAME YOU WILL LOVE", 34.0f,
        Color::white());
  GameObject* ring = Element(world, p, "Dial", {0.5f, 0.0f}, {0, 390}, {190, 190});
  Fill(ring, Color{0, 0, 0, 0.35f}, 95.0f);
  Fill(Element(world, ring->tr(), "Track", {0.5f, 0.5f}, {0, 0}, {190, 190}), Color{1, 1, 1, 0.18f})->sprite = "ring";
  // Present fills this ring from 0 to 1 as the advert runs, over the faint track behind it.
  o->dial = Fill(Element(world, ring->tr(), "Fill", {0.5f, 0.5f}, {0, 0}, {190, 190}), kGold);
  o->dial->sprite = "ring";
  o->dial->fillMethod = FillMethod::Radial360;
  o->seconds = Label(Element(world, ring->tr(), "Seconds", {0.5f, 0.5f}, {0, 0}, {150, 110}), "", 72.0f,
                     Color::white());
  o->status = Label(Element(world, p, "Status", {0.5f, 0.0f}, {0, 250}, {560, 60}), "", 40.0f, Color::white());
  GameObject* learn = Element(world, p, "LearnMore", {0.5f, 0.0f}, {0, 120}, {440, 120});
  Fill(learn, kGreen, 34.0f, true);
  Label(Element(world, learn->tr(), "Label", {0.5f, 0.5f}, {0, 0}, {400, 90}), "LEARN MORE", 50.0f, Color::white());
  Control(learn, [net] { net->Click(); });
  o->close = Element(world, o->card->tr(), "Close", {1.0f, 1.0f}, {-80, -90}, {104, 104}, false);
  Fill(o->close, kGrey, 52.0f, true);
  Fill(Element(world, o->close->tr(), "Cross", {0.5f, 0.5f}, {0, 0}, {52, 52}), Color::white())->sprite = "close";
  // Only asks the network to close; the card goes away when Present receives a state with
  // `showing` false.
  Control(o->close, [net] { net->Close(); });

  // A child of the root and not of the card, so the banner can be up while the card is hidden.
  o->banner = Element(world, root->tr(), "AdBanner", {0.5f, 0.0f}, {0, 62}, {660, 104}, false);
  o->bannerImage = Fill(o->banner, Color::white(), 14.0f, true);
  GameObject* icon = Element(world, o->banner->tr(), "Icon", {0.0f, 0.5f}, {82, 0}, {84, 84});
  Fill(icon, kCard, 18.0f);
  Label(Element(world, icon->tr(), "Tag", {0.5f, 0.5f}, {0, 0}, {70, 50}), "AD", 38.0f, kGold);
  Label(Element(world, o->banner->tr(), "Line", {0.5f, 0.5f}, {50, 0}, {440, 56}), "ADVERT  -  TAP TO SEE MORE",
        32.0f, kNight, {.outline = false});
  Control(o->banner, [net] { net->ClickBanner(); });

  // Registered last, once every part exists, because Present uses the pointers without checking
  // them.
  network.SetPresenter(o);
  return o;
}

void AdOverlay::Present(const LocalAdNetwork::Screen& screen) {
  if (banner->activeSelf() != screen.banner) banner->SetActive(screen.banner);
  bannerImage->color = screen.bannerColor;
  if (card->activeSelf() != screen.showing) {
    card->SetActive(screen.showing);
    // -1 matches no real second or phase, so the next advert writes its texts even if it starts on
    // the number the previous one ended with.
    shownSeconds_ = shownPhase_ = -1;
  }
  if (!screen.showing) return;
  const bool rewardedAd = screen.format == AdFormat::Rewarded;
  // Clamped at 0, because `elapsed` may run past `duration`.
  const float left = std::max(0.0f, screen.duration - screen.elapsed);
  const bool over = left <= 0.0f;
  // With a duration of 5 s and 2 s elapsed, 3 s are left and the dial stands at 1 - 3/5 = 0.4. A
  // zero duration shows a full dial instead of dividing by zero.
  dial->fillAmount = screen.duration > 0.0f ? 1.0f - left / screen.duration : 1.0f;
  // Set before the early return below, as is the dial, so both follow every call and not just each
  // new second.
  close->SetActive(rewardedAd || over);
  // Rounded up, so 4.2 s left reads 5 and the number reaches 0 only when the advert is over.
  const int secs = static_cast<int>(std::ceil(left));
  const int phase = over ? 1 : 0;
  // The texts below change at most once a second, so calls within the same second and phase leave
  // them alone.
  if (secs == shownSeconds_ && phase == shownPhase_) return;
  shownSeconds_ = secs;
  shownPhase_ = phase;
  kind->text = rewardedAd ? "REWARDED VIDEO" : "SPONSORED";
  char line[32];
  std::snprintf(line, sizeof line, "%d", secs);
  seconds->text = over ? "" : line;
  if (over) {
    status->text = rewardedAd ? "REWARD EARNED" : "TAP X TO CLOSE";
  } else {
    std::snprintf(line, sizeof line, rewardedAd ? "REWARD IN %ds" : "CLOSES IN %ds", secs);
    status->text = line;
  }
  // Gold marks an earned reward only; a finished interstitial keeps white.
  status->color = over && rewardedAd ? kGold : Color::white();
}

// The pointer is compared with the current network before it is dereferenced, and that order must
// stay. The presenter test leaves the registration alone if another overlay has taken over since.
void AdOverlay::OnDestroy() {
  // The network may already be gone at shut-down; only a live one is told.
  if (network_ && Ads::network() == network_ && network_->presenter() == this) network_->SetPresenter(nullptr);
}

}  // namespace platform
