/*
 * Small helpers that put UI trees together: Element and FullScreen create a placed object, then
 * Fill and Label add an image or a text to it. The returned pointers let callers adjust what the
 * parameters leave out.
 */
#include "platform/ui/ui_builder.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

namespace platform::ui_builder {

GameObject* Element(World& world, Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                    bool active) {
  // The active flag goes into the creation itself, so an object asked for as inactive is not
  // switched off afterwards.
  GameObject* go = world.CreateObject(name, parent, active);
  go->AddComponent<UIRect>()->Place(anchor, pos, size);
  return go;
}

GameObject* FullScreen(World& world, Transform* parent, const char* name, bool active) {
  GameObject* go = world.CreateObject(name, parent, active);
  go->AddComponent<UIRect>()->Stretch();
  return go;
}

Image* Fill(GameObject* go, Color c, float radius, bool blocks) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  img->cornerRadius = radius;
  img->raycastTarget = blocks;
  return img;
}

Text* Label(GameObject* go, const char* text, float size, Color c, const LabelLook& look) {
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  if (look.fit) {
    t->maxSize = size;
    // A size of 40 with a minScale of 0.5 lets the text range from 20 to 40.
    t->minSize = size * look.minScale;
    t->autoSize = true;
  }
  t->color = c;
  t->alignment = look.align;
  t->outline = look.outline;
  t->outlineColor = look.outlineColor;
  return t;
}

}  // namespace platform::ui_builder
