#include "monetisation/monetisation_builder.h"

#include "monetisation/ad_text.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace swarmfall {

// A gold line under the level number and the equipment slots; up only for a moment after each advert
// and for the last five seconds before the next.
AdText* BuildAdText(World& world, Transform* hud) {
  GameObject* root = world.CreateObject("AdText", hud, false);
  root->AddComponent<UIRect>()->Place({0.5f, 1.0f}, {0, -274}, {360, 58});
  GameObject* label = world.CreateObject("Text", root->tr(), false);
  label->AddComponent<UIRect>()->Stretch();
  Text* text = label->AddComponent<Text>();
  text->fontSize = text->maxSize = 40.0f;
  text->minSize = 20.0f;
  text->autoSize = true;
  text->color = Color::Hex(0xFFC93C);
  text->outline = true;
  text->outlineColor = Color::Hex(0x140E24);
  text->outlineWidth = 3.0f;
  AdText* ad = root->AddComponent<AdText>();
  ad->txt = text;
  root->SetActive(true);
  return ad;
}

}  // namespace swarmfall
