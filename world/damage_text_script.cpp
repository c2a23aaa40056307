/*
 * Shows a damage number by splitting its motion over two objects: the outer rect is pinned to the
 * projected hit point, while the child text takes the rise and scale of the curves, so neither
 * overwrites the other. Init caches the transforms, rects and canvas that the later steps use, so
 * it has to run after Build and before StartShow. StartShow resets the clock and poses the number
 * once. Update then repeats the same steps every frame until both curves are over, and deactivates
 * the object for reuse.
 */
#include "world/damage_text_script.h"

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace swarmfall {

DamageTextScript* DamageTextScript::Build(World& world, Transform* parent, const DamageTextScript* templ) {
  GameObject* go = world.CreateObject("DamageText", parent, false);
  auto* rect = go->AddComponent<UIRect>();
  rect->Place({0, 0}, {0, 0}, {160, 60});
  auto* display = go->AddComponent<DamageTextScript>();
  // Only the look is copied. Without a template the class defaults stay: size 34, outlined.
  if (templ) {
    display->fontSize = templ->fontSize;
    display->outline = templ->outline;
  }
  GameObject* child = world.CreateObject("Text", go->tr(), true);
  auto* childRect = child->AddComponent<UIRect>();
  childRect->Stretch();
  auto* text = child->AddComponent<Text>();
  text->fontSize = display->fontSize;
  text->outline = display->outline;
  text->outlineWidth = 3.0f;
  text->alignment = TextAlign::MiddleCenter;
  // Room for 15 characters up front, so StartShow can assign a short number without allocating.
  text->text.reserve(15);
  return display;
}

void DamageTextScript::Init() {
  tr = transform();
  rect_ = gameObject()->GetComponent<UIRect>();
  if (tr->childCount() > 0) {
    GameObject* child = tr->GetChild(0)->gameObject();
    txt = child->GetComponentInChildren<Text>();
  }
  if (txt) {
    trMove = txt->transform();
    textRect_ = txt->gameObject()->GetComponent<UIRect>();
  }
  if (Camera* cam = Camera::main()) trCamera = cam->transform();
  // The nearest canvas above wins. If there is none, canvas_ ends up null and PlaceOnScreen
  // divides by 1.
  for (Transform* t = tr->parent(); t; t = t->parent())
    if ((canvas_ = t->gameObject()->GetComponent<Canvas>())) break;
  // Our canvases are screen-space overlays; a world-space one would carry its own flag.
  isWorld = false;
}

void DamageTextScript::StartShow(Vector3 position, std::string_view text, Color color, const Curve* move,
                                 const Curve* scale, float curveSpeed) {
  gameObject()->SetActive(true);
  worldPoint_ = position;
  if (isWorld) tr->SetPosition(position);
  if (txt) {
    txt->text.assign(text.data(), text.size());
    txt->color = color;
  }
  moveCurve = move;
  scaleCurve = scale;
  // A missing curve counts as length 0, so it never prolongs the show: with a move curve of 0.8
  // and no scale curve the number hides at t = 0.8.
  moveCurveLength = move ? move->lastTime() : 0.0f;
  scaleCurveLength = scale ? scale->lastTime() : 0.0f;
  FaceCamera();
  speed = curveSpeed;
  t = 0.0f;
  // Posed before the first Update, so a reused number does not appear with the rise, size or place
  // of its last show.
  ApplyCurves();
  PlaceOnScreen();
  active = true;
}

void DamageTextScript::Update() {
  if (!active) return;
  FaceCamera();
  // At speed 2 a curve of length 1 is over in half a second. The speed must be above 0 for a curve
  // of any length to end.
  t += Time::deltaTime() * speed;
  ApplyCurves();
  PlaceOnScreen();
  if (t >= moveCurveLength && t >= scaleCurveLength) {
    active = false;
    gameObject()->SetActive(false);
  }
}

void DamageTextScript::FaceCamera() {
  if (!isWorld) return;
  // Looked up again here because there may have been no main camera when Init ran.
  if (!trCamera) {
    if (Camera* cam = Camera::main()) trCamera = cam->transform();
    if (!trCamera) return;
  }
  tr->SetRotation(Quaternion::LookRotation(tr->position() - trCamera->position()));
}

void DamageTextScript::ApplyCurves() {
  // Without keys the number does not rise and keeps scale 1; a scale of 0 would make it invisible.
  const float rise = moveCurve && !moveCurve->empty() ? moveCurve->Evaluate(t) : 0.0f;
  const float s = scaleCurve && !scaleCurve->empty() ? scaleCurve->Evaluate(t) : 1.0f;
  if (textRect_) textRect_->anchoredPosition = Vector2(0.0f, rise);
  if (trMove) {
    trMove->localPosition = Vector3(0.0f, rise, 0.0f);
    trMove->localScale = Vector3(s, s, s);
  }
}

// Screen-space numbers stay over the spot that was hit while the camera follows the player.
void DamageTextScript::PlaceOnScreen() {
  if (isWorld || !rect_) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vector3 screen = cam->WorldToScreenPoint(worldPoint_);
  // Turns screen pixels into canvas units: x = 540 at a scale factor of 1.5 becomes 360. A factor
  // of 0 or less is replaced by 1, which also avoids a division by zero.
  const float factor = canvas_ && canvas_->scaleFactor > 0.0f ? canvas_->scaleFactor : 1.0f;
  // Behind the camera: park it off screen rather than mirrored.
  rect_->anchoredPosition = screen.z > 0.0f ? Vector2(screen.x / factor, screen.y / factor) : Vector2(-1000.0f, -1000.0f);
}

}  // namespace swarmfall
