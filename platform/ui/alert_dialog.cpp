/*
 * Builds one card of UI objects, keeps it hidden, and reuses it for each alert. Build gives the
 * device a presenter that forwards to Show; Show fills in the texts, chooses the active buttons
 * and reveals the panel. A click goes to Choose, which hides the panel and passes the button's
 * index to the stored callback. The panel's active flag is the only record that an alert is open.
 */
#include "platform/ui/alert_dialog.h"

#include "platform/device/device.h"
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

constexpr int kDialogOrder = 150;  ///< above the scenes and their fades

}  // namespace

AlertDialog* AlertDialog::Build(World& world) {
  GameObject* root = world.CreateObject("AlertDialog");
  root->dontDestroyOnLoad = true;
  root->AddComponent<Canvas>()->sortOrder = kDialogOrder;
  root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  root->AddComponent<UIRect>()->Stretch();
  AlertDialog* d = root->AddComponent<AlertDialog>();

  // Created inactive while the root stays active, so nothing shows until Show switches the panel
  // on.
  d->panel_ = world.CreateObject("AlertPanel", root->tr(), false);
  d->panel_->AddComponent<UIRect>()->Stretch();
  Fill(d->panel_, kNight.WithAlpha(0.8f), 0.0f, true);
  GameObject* card = Element(world, d->panel_->tr(), "Card", {0.5f, 0.5f}, {0, 0}, {640, 800});
  Fill(card, kCard, 44.0f);
  d->title_ = Label(Element(world, card->tr(), "Title", {0.5f, 1.0f}, {0, -90}, {560, 90}), "", 60.0f, kGold);
  d->message_ = Label(Element(world, card->tr(), "Message", {0.5f, 1.0f}, {0, -300}, {540, 270}), "", 34.0f, kSoft, {.outline = false});
  d->message_->lineSpacing = 1.15f;
  for (int i = 0; i < kMaxButtons; ++i) {
    const std::string name = "btn_alert_" + std::to_string(i);
    // Buttons are 130 units apart and 110 high, which leaves a gap of 20 between neighbours.
    GameObject* b = Element(world, card->tr(), name.c_str(), {0.5f, 0.0f}, {0, 250.0f - 130.0f * i}, {480, 110}, false);
    Fill(b, i == 0 ? kGreen : kGrey, 30.0f, true);
    d->labels_[i] = Label(Element(world, b->tr(), "Label", {0.5f, 0.5f}, {0, 0}, {440, 80}), "", 44.0f, Color::white());
    // The index is captured by value, so each button keeps its own after the loop ends.
    b->AddComponent<Button>()->onClick = [d, i] { d->Choose(i); };
    d->buttons_[i] = b;
  }
  Device::SetAlertPresenter([d](const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons, std::function<void(int)> onChoice) {
    d->Show(title, message, buttons, std::move(onChoice));
  });
  return d;
}

void AlertDialog::Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       std::function<void(int)> onChoice) {
  title_->text = title;
  message_->text = message;
  for (int i = 0; i < kMaxButtons; ++i) {
    // With two labels, buttons 0 and 1 are switched on and 2 off; labels past kMaxButtons are not
    // shown.
    const bool used = i < static_cast<int>(buttons.size());
    if (used) labels_[i]->text = buttons[static_cast<std::size_t>(i)];
    buttons_[i]->SetActive(used);
  }
  onChoice_ = std::move(onChoice);
  panel_->SetActive(true);
}

bool AlertDialog::showing() const { return panel_->activeSelf(); }

// The dialog closes before the answer is told, so the answer may open the next one.
void AlertDialog::Choose(int index) {
  // A second press after the panel has closed is ignored, so one alert gives at most one answer.
  if (!showing()) return;
  panel_->SetActive(false);
  // Taken out of the member first, because the answer may call Show, which stores a new callback
  // there.
  auto answer = std::move(onChoice_);
  onChoice_ = nullptr;
  if (answer) answer(index);
}

// The presenter holds a plain pointer to this dialog, so it must not outlive it.
void AlertDialog::OnDestroy() { Device::SetAlertPresenter(nullptr); }

}  // namespace platform
