#include "app/replay_overlay.h"

#include <algorithm>

#include "platform/engine/engine_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "world/palette.h"

using namespace platform;

namespace swarmfall {

namespace {

using namespace palette;
using ui_builder::Element;
using ui_builder::Fill;
using ui_builder::FullScreen;
using ui_builder::Label;

constexpr Color kMark = Color::Hex(0x8FC3F0);  ///< the page bar's "REPLAY" blue

// The bar, in canvas units (720 wide): a card at the foot of the screen, its
// mark and played line over a row of round controls that share the width in
// the page bar's proportions.
constexpr float kBarWidth = 688.0f, kBarHeight = 184.0f, kBarFoot = 24.0f;
constexpr float kRowHeight = 92.0f, kPadding = 16.0f, kGap = 12.0f;
struct ControlLook {
  const char* name;
  const char* label;
  float share;
};
constexpr ControlLook kLooks[ReplayOverlay::kControls] = {
    {"replay_pause", "PAUSE", 1.6f}, {"replay_speed1", "1\u00d7", 1.0f}, {"replay_speed2", "2\u00d7", 1.0f},
    {"replay_speed4", "4\u00d7", 1.0f}, {"replay_back", "BACK", 1.4f},
};

// The screen as the window has it while the overlay lays itself out, then
// back as the replay set it (the game reads its recorded size).
struct WindowScreen {
  int width, height;
  WindowScreen(int w, int h) : width(Screen::width()), height(Screen::height()) { Screen::SetSize(w, h); }
  ~WindowScreen() { Screen::SetSize(width, height); }
};

}  // namespace

ReplayOverlay::ReplayOverlay(bool bar) : bar_(bar) {
  // A world made is the current one; the game's (made before or after) stays
  // current, so nothing of the game ever finds these objects.
  World* before = World::current();
  world_ = std::make_unique<World>();
  Build();
  EngineContext::current().worlds.current = before;
  Refresh();
}

ReplayOverlay::~ReplayOverlay() {
  World* before = World::current();
  World* mine = world_.get();
  world_.reset();
  EngineContext::current().worlds.current = before == mine ? nullptr : before;
}

void ReplayOverlay::Build() {
  World& w = *world_;
  GameObject* root = w.CreateObject("ReplayCanvas");
  root->AddComponent<Canvas>()->sortOrder = 1000;
  scaler_ = root->AddComponent<CanvasScaler>();
  scaler_->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  root->AddComponent<UIRect>()->Stretch();

  // The catch-up screen: the loading screen's look, with what it waits for.
  catchUp_ = FullScreen(w, root->tr(), "ReplayCatchUp", false);
  Fill(catchUp_, kNight, 0.0f, true);
  Label(Element(w, catchUp_->tr(), "Title", {0.5f, 0.62f}, {0, 0}, {660, 130}), "REPLAY", 96.0f, kMark);
  Label(Element(w, catchUp_->tr(), "Ready", {0.5f, 0.36f}, {0, 70}, {560, 60}), "GETTING READY", 40.0f, kSoft);
  GameObject* track = Element(w, catchUp_->tr(), "Bar", {0.5f, 0.36f}, {0, 0}, {520, 40});
  Fill(track, Color{0, 0, 0, 0.5f}, 20.0f);
  readiness_ = Fill(FullScreen(w, track->tr(), "Fill"), kGold, 20.0f);
  readiness_->fillMethod = FillMethod::Horizontal;
  Label(Element(w, catchUp_->tr(), "Why", {0.5f, 0.36f}, {0, -62}, {600, 44}),
        "the run before this level plays first", 28.0f, kSoft.WithAlpha(0.75f));

  barRoot_ = Element(w, root->tr(), "ReplayBar", {0.5f, 0.0f}, {0, kBarFoot + kBarHeight * 0.5f},
                     {kBarWidth, kBarHeight}, false);
  GameObject* shadow = FullScreen(w, barRoot_->tr(), "Shadow");
  shadow->GetComponent<UIRect>()->anchoredPosition = {0, -6};
  Fill(shadow, kNight.WithAlpha(0.45f), 40.0f);
  Fill(FullScreen(w, barRoot_->tr(), "Card"), kCard.WithAlpha(0.94f), 40.0f, true);
  // The mark, then how far the replay has played.
  const float topY = kBarHeight * 0.5f - kPadding - 26.0f;
  GameObject* dot = Element(w, barRoot_->tr(), "Dot", {0.0f, 0.5f}, {kPadding + 22, topY}, {22, 22});
  Fill(dot, kMark)->sprite = "play";
  Label(Element(w, barRoot_->tr(), "Mark", {0.0f, 0.5f}, {kPadding + 40 + 70, topY}, {140, 40}), "REPLAY", 30.0f,
        kMark, ui_builder::LabelLook{.align = TextAlign::MiddleLeft});
  const float lineLeft = kPadding + 40 + 150, lineWidth = kBarWidth - lineLeft - kPadding - 8;
  GameObject* line = Element(w, barRoot_->tr(), "Played", {0.0f, 0.5f}, {lineLeft + lineWidth * 0.5f, topY},
                             {lineWidth, 14});
  Fill(line, Color{0, 0, 0, 0.4f}, 7.0f);
  played_ = Fill(FullScreen(w, line->tr(), "Fill"), kMark, 7.0f);
  played_->fillMethod = FillMethod::Horizontal;

  float shares = 0;
  for (const ControlLook& l : kLooks) shares += l.share;
  const float unit = (kBarWidth - 2 * kPadding - kGap * (kControls - 1)) / shares;
  float x = -kBarWidth * 0.5f + kPadding;
  const float rowY = -kBarHeight * 0.5f + kPadding + kRowHeight * 0.5f;
  for (int i = 0; i < kControls; ++i) {
    const float width = kLooks[i].share * unit;
    GameObject* go = Element(w, barRoot_->tr(), kLooks[i].name, {0.5f, 0.5f}, {x + width * 0.5f, rowY},
                             {width, kRowHeight});
    Fill(go, kGrey, kRowHeight * 0.3f, true);
    const Control c = static_cast<Control>(i);
    go->AddComponent<Button>()->onClick = [this, c] { Press(c); };
    Text* t = Label(FullScreen(w, go->tr(), "Label"), kLooks[i].label, 36.0f, Color::white());
    if (c == Control::Pause) pauseLabel_ = t;
    controls_[i] = go;
    x += width + kGap;
  }
}

void ReplayOverlay::Press(Control c) {
  switch (c) {
    case Control::Pause: paused_ = !paused_; break;
    case Control::Speed1: speed_ = 1; break;
    case Control::Speed2: speed_ = 2; break;
    case Control::Speed4: speed_ = 4; break;
    case Control::Back: leaving_ = true; break;
  }
  Refresh();
}

// The controls say the state in force: PLAY while paused, the speed lit, BACK in the shell's "leave" orange.
void ReplayOverlay::Refresh() {
  pauseLabel_->text = paused_ ? "PLAY" : "PAUSE";
  controls_[0]->GetComponent<Image>()->color = paused_ ? kGreen : kGrey;
  const int speeds[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) controls_[1 + i]->GetComponent<Image>()->color = speed_ == speeds[i] ? kBlue : kGrey;
  controls_[4]->GetComponent<Image>()->color = kOrange;
}

void ReplayOverlay::Layout() {
  scaler_->Handle();
  const float k = scaler_->gameObject()->GetComponent<Canvas>()->scaleFactor;
  for (int i = 0; i < kControls; ++i) {
    const Rect r = controls_[i]->GetComponent<UIRect>()->CanvasRect();
    centres_[i] = {(r.x + r.width * 0.5f) * k, (r.y + r.height * 0.5f) * k};
  }
}

void ReplayOverlay::HandlePointer(int width, int height) {
  WindowScreen screen(width, height);
  Layout();
  ui_.ProcessPointer(*world_);
}

void ReplayOverlay::Show(bool catchingUp, float progress, int width, int height) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  catchUp_->SetActive(catchingUp);
  barRoot_->SetActive(bar_);
  readiness_->fillAmount = progress;
  played_->fillAmount = catchingUp ? 0.0f : progress;
  WindowScreen screen(width, height);
  Layout();
}

}  // namespace swarmfall
