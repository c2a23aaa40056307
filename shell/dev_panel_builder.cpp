/*
 * Builds the developer panel's controls under a given root and wires them to one DevPanel
 * component. The level field, its Enter key and the "Change Level" button lead to the same
 * DevPanel::Call, while "Reset Data" goes to ResetData. The builder keeps no state: the callbacks
 * hold a plain pointer to the DevPanel, which sits on the root's own object, the parent of the
 * controls.
 */
#include "shell/dev_panel_builder.h"

#include <string>
#include <utility>

#include "platform/scene/world.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_rect.h"
#include "world/animation_popup.h"
#include "session/button_click.h"
#include "shell/dev_panel.h"
#include "shell/image_fade_in.h"
#include "shell/text_script.h"

using namespace platform;

namespace swarmfall {

namespace {

// The last number is opacity: the backdrop lets 8% of what lies behind it through, and the field
// is a 12% white tint.
const Color kBackdrop{0.06f, 0.05f, 0.12f, 0.92f};
const Color kField{1, 1, 1, 0.12f};
const Color kButton{0.32f, 0.24f, 0.62f, 1.0f};
const Color kDanger{0.75f, 0.22f, 0.22f, 1.0f};
const Color kBack{0.3f, 0.3f, 0.36f, 1.0f};

using ui_builder::Element;
using ui_builder::Fill;
using ui_builder::FullScreen;

// A label filling its parent but for a margin, in one of the shared text styles.
Text* Label(World& world, Transform* parent, const char* text, float size, TextType style) {
  GameObject* go = FullScreen(world, parent, "Text");
  go->GetComponent<UIRect>()->Stretch(8.0f);
  Text* t = ui_builder::Label(go, text, size, Color::white(), {.outline = false});
  TextScript::Attach(*t, style);
  return t;
}

// The name serves both as the object's name and as the visible caption. The y value is an offset
// from the parent's centre, and the callback is moved into the button.
void AddButton(World& world, Transform* parent, const char* name, float y, Color colour, std::function<void()> onClick) {
  GameObject* go = Element(world, parent, name, {0.5f, 0.5f}, {0, y}, {440, 110});
  Fill(go, colour, 24.0f, true);
  go->AddComponent<ButtonClick>()->onClick = std::move(onClick);
  Label(world, go->tr(), name, 44.0f, TextType::b1);
}

}  // namespace

DevPanel* BuildDevPanelContent(World& world, Transform* panelRoot, std::function<void()> onBack) {
  GameObject* back = FullScreen(world, panelRoot, "DevBackdrop");
  Fill(back, kBackdrop, 0.0f, true);
  // Must follow Fill, because the fade-in takes the image's colour as its target when it is
  // created.
  back->AddComponent<ImageFadeIn>();

  GameObject* title = Element(world, panelRoot, "DevTitle", {0.5f, 0.78f}, {0, 0}, {600, 100});
  Label(world, title->tr(), "DEVELOPER", 60.0f, TextType::t1);
  title->AddComponent<AnimationPopup>();

  GameObject* field = Element(world, panelRoot, "LevelField", {0.5f, 0.5f}, {0, 220}, {440, 100});
  Fill(field, kField, 18.0f, true);
  auto* input = field->AddComponent<InputField>();
  input->placeholder = "Level number";
  input->contentType = InputField::ContentType::IntegerNumber;
  // At most six characters, so the largest number that can be typed is 999999, far inside the
  // range of an int.
  input->characterLimit = 6;

  // Created before the callbacks below, which capture this pointer, and given its input field
  // before any of them can run.
  auto* panel = panelRoot->gameObject()->AddComponent<DevPanel>();
  panel->ipf = input;
  input->onSubmit = [panel](const std::string&) { panel->Call(); };  // Enter does what "Change Level" does
  AddButton(world, panelRoot, "Change Level", 80.0f, kButton, [panel] { panel->Call(); });
  AddButton(world, panelRoot, "Reset Data", -50.0f, kDanger, [panel] { panel->ResetData(); });
  // An empty function tests as false, so a caller that passes none gets a panel without a "Back"
  // button.
  if (onBack) AddButton(world, panelRoot, "Back", -220.0f, kBack, std::move(onBack));
  return panel;
}

}  // namespace swarmfall
