#include "monetisation/monetisation_builder.h"

#include "monetisation/ad_text.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace swarmfall {

// A gold line under the level number and the equipment slots; up only for a moment after each advert
// and for the last five seconds before the next.
AdText* BuildAdText(World& world, Transform* hud) {
  GameObject* root = ui_builder::Element(world, hud, "AdText", {0.5f, 1.0f}, {0, -274}, {360, 58}, false);
  GameObject* label = ui_builder::FullScreen(world, root->tr(), "Text", false);
  Text* text = ui_builder::Label(label, "", 40.0f, ui_builder::kGold);
  text->outlineWidth = 3.0f;
  AdText* ad = root->AddComponent<AdText>();
  ad->txt = text;
  root->SetActive(true);
  return ad;
}

}  // namespace swarmfall
