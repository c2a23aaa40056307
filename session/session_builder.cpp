// Sections: controller, player, camera rig, HUD (bars, banner, flash, revive
// panel, player bars, joystick), ground, and the order they are put together in.
#include "session/session_builder.h"

#include <string>
#include <utility>

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/visual.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "session/game_manager.h"
#include "session/joystick.h"
#include "session/pause_menu.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"
#include "session/screen_follower.h"
#include "session/session_content.h"
#include "session/ui_manager.h"
#include "session/run_stats.h"
#include "world/animation_popup.h"
#include "session/button_click.h"
#include "world/canvas_modifier.h"
#include "world/panel_safe_area.h"
#include "world/fov_scaler.h"
#include "world/ground_builder.h"
#include "world/hit_flash.h"
#include "world/screen_shake.h"
#include "world/terrain_manager.h"
#include "world/palette.h"

using namespace platform;
using platform::ui_builder::Element;
using platform::ui_builder::Fill;
using platform::ui_builder::FullScreen;
using platform::ui_builder::kFixedLabel;
using platform::ui_builder::Label;

namespace swarmfall {

namespace {

// ---- controller -------------------------------------------------------------

GameManager* BuildGameManager(World& world) {
  // Created inactive and switched on at the end, so the manager does not run while its content and
  // root transforms are still being filled in.
  GameObject* go = world.CreateObject("GameManager", nullptr, false);
  auto* gm = go->AddComponent<GameManager>();
  // Fills the tuning from the resource, including fields that later steps may read, such as the
  // ground mask used by BuildSession.
  SessionContent::LoadGameManager(Resources::Load("Session/GameManager"), *gm);
  gm->activeXP = world.CreateObject("ActiveXP")->tr();
  gm->deactiveXP = world.CreateObject("DeactiveXP")->tr();
  gm->objects = world.CreateObject("Objects")->tr();
  gm->walls = world.CreateObject("Walls")->tr();
  go->SetActive(true);
  return gm;
}

// ---- player -------------------------------------------------------------------

// One look per model: a lit capsule in the model's colour with a darker visor,
// so the character reads at a glance among the horde.
PlayerModel BuildModel(World& world, Transform* parent, const char* name, Color body, bool active) {
  GameObject* go = world.CreateObject(name, parent, active);
  go->layer = kPlayerLayer;
  auto* v = go->AddComponent<Visual>();
  v->shape = Shape::Capsule;
  v->size = Vector3{1.0f, 1.0f, 1.0f};
  v->offset = Vector3{0, 1.0f, 0};
  v->color = body;
  GameObject* visor = world.CreateObject("Visor", go->tr());
  auto* vv = visor->AddComponent<Visual>();
  vv->shape = Shape::Cube;
  vv->size = Vector3{0.7f, 0.25f, 0.3f};
  // At z 0.38 with depth 0.3 the visor spans 0.23 to 0.53, off-centre on the +z side, so a turn of
  // the model can be seen.
  vv->offset = Vector3{0, 1.45f, 0.38f};
  vv->color = Color{0.1f, 0.12f, 0.2f, 1.0f};
  PlayerModel m;
  m.go = go;
  m.animator = go->AddComponent<Animator>();
  m.effect = go->AddComponent<HitFlash>();
  // The flash is given the body's visual only; the visor is not handed over.
  m.effect->visual = v;
  return m;
}

// The player's own mark, which no enemy or gem wears: a white ring on the
// ground round a dark pool, and a gold arrow on the ring where the player
// faces. In a crowd of any colour the eye finds the ring first.
void BuildMarker(World& world, Transform* player) {
  GameObject* marker = world.CreateObject("Marker", player);
  auto flat = [&](const char* name, Shape shape, float size, Color c, int order) {
    auto* v = world.CreateObject(name, marker->tr())->AddComponent<Visual>();
    v->shape = shape;
    v->size = Vector3{size, 1.0f, size};
    v->offset = Vector3{0, 0.04f, 0};
    v->color = c;
    v->alpha = c.a;
    v->unlit = true;
    v->castShadow = false;
    v->layerOrder = order;
    return v;
  };
  flat("Pool", Shape::Disc, 2.3f, Color{0.03f, 0.02f, 0.08f, 0.45f}, 6);
  flat("Ring", Shape::Ring, 2.5f, Color{1.0f, 1.0f, 1.0f, 0.95f}, 7);
  // The arrow: a flat cone laid on the ground, its tip forward.
  GameObject* facing = world.CreateObject("Facing", marker->tr());
  facing->tr()->localPosition = Vector3{0, 0.12f, 1.35f};
  facing->tr()->localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
  auto* arrow = facing->AddComponent<Visual>();
  arrow->shape = Shape::Cone;
  arrow->size = Vector3{0.9f, 0.7f, 0.16f};
  arrow->color = palette::kGold;
  arrow->unlit = true;
  arrow->castShadow = false;
}

Player* BuildPlayer(World& world) {
  GameObject* go = world.CreateObject("Player", nullptr, false);
  go->tag = "Player";
  go->layer = kPlayerLayer;
  auto* player = go->AddComponent<Player>();
  SessionContent::LoadPlayer(Resources::Load("Session/Player"), *player);
  player->tr = go->tr();
  player->agent = go->AddComponent<NavAgent>();
  player->agent->speed = 0.0f;  // moves only while a finger is held
  player->agent->acceleration = 40.0f;
  player->agent->avoidancePriority = 10;  // the horde gives way to the player
  player->rb = go->AddComponent<Rigidbody>();
  player->rb->isKinematic = true;
  player->rb->useGravity = false;
  // The body hears boss projectiles and arena walls.
  auto* body = go->AddComponent<CapsuleCollider>();
  body->radius = 0.5f;
  body->height = 2.0f;
  body->center = Vector3{0, 1.0f, 0};
  // The collection volume: gems that touch it fly in.
  GameObject* range = world.CreateObject("CollectRange", go->tr());
  range->tag = "Player";
  range->layer = kPlayerLayer;
  player->collectRange = range->AddComponent<SphereCollider>();
  player->collectRange->isTrigger = true;
  player->collectRange->radius = player->baseCollectRange;
  static const char* const kNames[] = {"Bond", "Boy", "Fat", "Girl"};
  static const Color kColors[] = {{0.15f, 0.55f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f},
                                  {0.85f, 0.25f, 0.75f, 1.0f}, {0.2f, 0.85f, 0.8f, 1.0f}};
  for (int i = 0; i < 4; ++i)
    player->playerModels.push_back(
        BuildModel(world, go->tr(), kNames[i], kColors[i], i == static_cast<int>(player->model)));
  BuildMarker(world, go->tr());
  go->SetActive(true);
  return player;
}

// Same pattern as the game manager: level data is loaded while the object is inactive, then it is
// switched on.
LevelSpawnManager* BuildLevels(World& world) {
  GameObject* go = world.CreateObject("LevelSpawnManager", nullptr, false);
  auto* levels = go->AddComponent<LevelSpawnManager>();
  SessionContent::LoadLevels(Resources::Load("Session/Levels"), *levels);
  go->SetActive(true);
  return levels;
}

// ---- camera rig --------------------------------------------------------------------

VirtualCamera* BuildVirtualCamera(World& world, const char* name, Transform* follow, Vector3 offset, float pitch,
                                  float fov, bool active) {
  GameObject* go = world.CreateObject(name, nullptr, active);
  auto* cam = go->AddComponent<VirtualCamera>();
  cam->follow = follow;
  cam->offset = offset;
  // Only the pitch is set. Zero yaw and roll keep the view square to the world axes, which the rig
  // relies on.
  cam->eulerAngles = Vector3{pitch, 0, 0};
  cam->fieldOfView = fov;
  return cam;
}

void BuildCameraRig(World& world, GameManager& gm, Player& player, SessionScene& out) {
  GameObject* go = world.CreateObject("Main Camera");
  out.camera = go->AddComponent<Camera>();
  out.brain = go->AddComponent<CameraBrain>();
  out.brain->blendTime = 1.0f;
  go->AddComponent<ScreenShake>();  // after the brain: nudges the pose it sets
  // Other screen shapes: the brain's 9:16 view, widened for narrower screens.
  go->AddComponent<FOVScaler>()->followBrain = true;
  // Looking down the offset, so screen x follows world x and screen y world z.
  // High enough that a phone's width shows about twenty units of ground, tilted
  // so the horde reads as bodies rather than dots.
  const Vector3 normalOffset{0, 33, -18}, bossOffset{0, 50, -27};
  const float normalPitch = Mathf::Rad2Deg * platform::Mathf::Atan2(normalOffset.y, -normalOffset.z);
  const float bossPitch = Mathf::Rad2Deg * platform::Mathf::Atan2(bossOffset.y, -bossOffset.z);
  gm.normalCam = BuildVirtualCamera(world, "NormalCam", player.tr, normalOffset, normalPitch, 42.0f, true);
  gm.bossCam = BuildVirtualCamera(world, "BossCam", player.tr, bossOffset, bossPitch, 46.0f, false);
  out.brain->cameras = {gm.normalCam, gm.bossCam};
  out.brain->SnapToLive();
}

// ---- HUD ------------------------------------------------------------------------------

Image* FillImage(World& world, Transform* parent, const char* name, Color c, FillMethod method) {
  GameObject* go = FullScreen(world, parent, name);
  Image* img = Fill(go, c);
  img->fillMethod = method;
  img->fillAmount = 0.0f;
  return img;
}

Canvas* BuildCanvas(World& world) {
  GameObject* go = world.CreateObject("HUD");
  auto* canvas = go->AddComponent<Canvas>();
  // Lower than the overlay canvas at 6, which is how the pause and revive panels cover the HUD.
  canvas->sortOrder = 2;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  go->AddComponent<CanvasModifier>();
  go->AddComponent<UIRect>()->Stretch();
  return canvas;
}

// Above the HUD and the shell's panels ("LEVEL n"): the pause and revive
// dimming cover everything of the run, only the loading and fade draw on top.
Canvas* BuildOverlayCanvas(World& world) {
  GameObject* go = world.CreateObject("HUDOverlay");
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortOrder = 6;
  go->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  go->AddComponent<CanvasModifier>();
  go->AddComponent<UIRect>()->Stretch();
  return canvas;
}

void BuildTopBars(World& world, Transform* hud, UIManager& ui) {
  GameObject* bar = Element(world, hud, "PlayerBar", {0.5f, 1.0f}, {0, -70}, {680, 36});
  Fill(bar, Color{0, 0, 0, 0.55f}, 10.0f);
  ui.playerBar = bar;
  ui.xpBar = FillImage(world, bar->tr(), "XPFill", Color{0.25f, 0.75f, 1.0f, 1.0f}, FillMethod::Horizontal);
  GameObject* level = Element(world, bar->tr(), "LevelText", {1.0f, 0.5f}, {-30, 0}, {80, 48});
  ui.levelText = Label(level, "1", 34.0f, Color::white(), kFixedLabel);

  GameObject* boss = Element(world, hud, "BossBar", {0.5f, 1.0f}, {0, -70}, {680, 36}, false);
  Fill(boss, Color{0, 0, 0, 0.6f}, 10.0f);
  ui.bossBar = boss;
  ui.bossHealthBar = FillImage(world, boss->tr(), "BossFill", Color{0.9f, 0.15f, 0.15f, 1.0f}, FillMethod::Horizontal);
  ui.bossHealthBar->fillAmount = 1.0f;
  GameObject* label = Element(world, boss->tr(), "BossLabel", {0.5f, 0.5f}, {0, 0}, {300, 48});
  Label(label, "BOSS", 32.0f, Color{1.0f, 0.92f, 0.6f, 1.0f}, kFixedLabel);
}

// "InComing": the wave banner fades in, holds and fades out over 2.5 s.
void BuildBanner(World& world, Transform* hud, UIManager& ui) {
  GameObject* banner = Element(world, hud, "InComing", {0.5f, 0.75f}, {0, 0}, {640, 90});
  auto* group = banner->AddComponent<CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = false;
  Fill(banner, Color{0.55f, 0.05f, 0.05f, 0.75f}, 18.0f);
  ui.inComingText = Label(banner, "", 40.0f, Color{1.0f, 0.92f, 0.5f, 1.0f}, kFixedLabel);
  ui.inComingText->text.reserve(64);  // a wave's warning is set in play
  ui.inComingText->autoSize = true;
  ui.inComing = banner->AddComponent<ClipPlayer>();
  ui.inComing->AddClip("InComing", 2.5f, [group](float t) {
    float in = Mathf::Clamp01(t / 0.3f);
    float out = Mathf::Clamp01((2.5f - t) / 0.5f);
    group->alpha = in < out ? in : out;
  });
}

// "Evolve": a weapon's evolution gets its moment over everything of the run:
// a golden flash that fades to a glow, "EVOLVED!" and the new weapon's icon
// and name popping in, held a moment, then gone (1.8 s of real time, taking no touches).
void BuildEvolveMoment(World& world, Transform* overlay, UIManager& ui) {
  GameObject* root = FullScreen(world, overlay, "EvolveMoment");
  auto* group = root->AddComponent<CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = false;
  Image* flash = Fill(root, Color{1.0f, 0.85f, 0.35f, 1.0f});
  GameObject* card = Element(world, root->tr(), "EvolveCard", {0.5f, 0.55f}, {0, 0}, {560, 460});
  Fill(card, palette::kCard.WithAlpha(0.92f), 44.0f);
  Label(Element(world, card->tr(), "EvolveTitle", {0.5f, 1.0f}, {0, -70}, {520, 90}), "EVOLVED!", 72.0f,
          palette::kGold, kFixedLabel);
  GameObject* icon = Element(world, card->tr(), "EvolveIcon", {0.5f, 0.5f}, {0, 10}, {180, 180});
  ui.evolveIcon = Fill(icon, Color::white());
  ui.evolveIcon->sprite.reserve(48);
  ui.evolveName = Label(Element(world, card->tr(), "EvolveName", {0.5f, 0.0f}, {0, 70}, {520, 70}), "", 46.0f, Color::white(), kFixedLabel);
  ui.evolveName->text.reserve(32);
  ui.evolveMoment = root->AddComponent<ClipPlayer>();
  ui.evolveMoment->unscaledTime = true;
  ui.evolveMoment->AddClip("Evolve", 1.8f, [group, flash, card](float t) {
    group->alpha = Mathf::Clamp01(t / 0.08f) * Mathf::Clamp01((1.8f - t) / 0.35f);
    flash->color.a = 0.85f * (1.0f - Mathf::Clamp01(t / 0.5f)) + 0.25f;  // the flash fades to a glow
    const float pop = t < 0.25f ? 0.6f + 0.5f * (t / 0.25f) : 1.1f - 0.1f * Mathf::Clamp01((t - 0.25f) / 0.15f);
    card->tr()->localScale = Vector3{pop, pop, 1.0f};
  });
}

// "BombFlash": a white screen that fades out in 0.6 s.
void BuildBombFlash(World& world, Transform* hud, UIManager& ui) {
  GameObject* flash = FullScreen(world, hud, "BombFlash");
  auto* group = flash->AddComponent<CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = false;
  Fill(flash, Color::white());
  ui.bombFlash = flash->AddComponent<ClipPlayer>();
  ui.bombFlash->unscaledTime = true;
  ui.bombFlash->AddClip("BombFlash", 0.6f, [group](float t) { group->alpha = 1.0f - Mathf::Clamp01(t / 0.6f); });
}

// The dimmed screen behind the revive offer and the pause: the night backdrop, deep enough
// that the play field reads as behind glass.
constexpr Color kDim = palette::kNight.WithAlpha(0.74f);

void BuildRevivePanel(World& world, Transform* overlay, UIManager& ui, GameManager& gm) {
  GameObject* panel = FullScreen(world, overlay, "RevivePanel", false);
  Fill(panel, kDim)->raycastTarget = true;
  ui.revivePanel = panel;
  GameObject* title = Element(world, panel->tr(), "Title", {0.5f, 0.72f}, {0, 0}, {600, 90});
  Label(title, "REVIVE?", 64.0f, Color::white(), kFixedLabel);
  GameObject* dial = Element(world, panel->tr(), "Dial", {0.5f, 0.55f}, {0, 0}, {260, 260});
  Fill(dial, Color{0, 0, 0, 0.35f}, 130.0f);
  Fill(Element(world, dial->tr(), "DialTrack", {0.5f, 0.5f}, {0, 0}, {260, 260}), Color{1, 1, 1, 0.18f})->sprite = "ring";
  // The countdown dial: a ring that closes clockwise as the seconds run out.
  ui.reviveTimeFill = FillImage(world, dial->tr(), "DialFill", Color{1.0f, 0.35f, 0.25f, 1.0f}, FillMethod::Radial360);
  ui.reviveTimeFill->sprite = "ring";
  ui.reviveTimeFill->fillAmount = 1.0f;
  GameObject* seconds = Element(world, dial->tr(), "Seconds", {0.5f, 0.5f}, {0, 0}, {200, 140});
  ui.reviveTimeText = Label(seconds, "10", 96.0f, Color::white(), kFixedLabel);
  GameObject* button = Element(world, panel->tr(), "WatchAd", {0.5f, 0.35f}, {0, 0}, {420, 110});
  Fill(button, Color{0.2f, 0.75f, 0.3f, 1.0f}, 24.0f)->raycastTarget = true;
  Label(button, "WATCH AD", 44.0f, Color::white(), kFixedLabel);
  button->AddComponent<Button>()->onClick = [&gm] { gm.Revive(); };
  // Declining ends the offer at once, as the countdown running out would.
  GameObject* decline = Element(world, panel->tr(), "btn_no_thanks", {0.5f, 0.35f}, {0, -120}, {300, 80});
  Fill(decline, Color{1, 1, 1, 0.12f}, 40.0f)->raycastTarget = true;
  Label(decline, "NO THANKS", 34.0f, Color{0.81f, 0.78f, 0.94f, 1.0f}, kFixedLabel);
  decline->AddComponent<Button>()->onClick = [&ui] { ui.DeclineRevive(); };
}

void BuildPlayerBars(World& world, Transform* hud, Player& player) {
  GameObject* bars = Element(world, hud, "PlayerBars", {0, 0}, {0, 0}, {110, 26});
  auto* follow = bars->AddComponent<ScreenFollower>();
  follow->target = player.tr;
  follow->worldOffset = Vector3{0, 2.6f, 0.9f};  // clear of the player's ground ring
  player.fillBars = bars;
  GameObject* back = Element(world, bars->tr(), "Back", {0.5f, 1.0f}, {0, -8}, {110, 16});
  Fill(back, Color{0.05f, 0.03f, 0.1f, 1.0f}, 4.0f);  // solid: nothing shows through the bar
  player.healthBar2 = FillImage(world, back->tr(), "Trail", Color{1.0f, 0.9f, 0.9f, 1.0f}, FillMethod::Horizontal);
  player.healthBar = FillImage(world, back->tr(), "Health", Color{0.9f, 0.2f, 0.2f, 1.0f}, FillMethod::Horizontal);
  player.healthBar->fillAmount = player.healthBar2->fillAmount = 1.0f;
  GameObject* reload = Element(world, bars->tr(), "Reload", {0.5f, 0.0f}, {0, 4}, {110, 7});
  Fill(reload, Color{0.05f, 0.03f, 0.1f, 1.0f}, 3.0f);
  player.timerBar = FillImage(world, reload->tr(), "ReloadFill", Color{0.35f, 0.8f, 1.0f, 1.0f}, FillMethod::Horizontal);
}

Joystick* BuildJoystick(World& world, Transform* hud) {
  GameObject* go = FullScreen(world, hud, "Joystick");
  auto* stick = go->AddComponent<Joystick>();
  GameObject* base = Element(world, go->tr(), "Base", {0, 0}, stick->restPosition, {200, 200});
  Fill(base, Color{1, 1, 1, 0.18f}, 100.0f);
  GameObject* handle = Element(world, base->tr(), "Handle", {0.5f, 0.5f}, {0, 0}, {90, 90});
  Fill(handle, Color{1, 1, 1, 0.55f}, 45.0f);
  stick->base = base->GetComponent<UIRect>();
  stick->handle = handle->GetComponent<UIRect>();
  return stick;
}

// Small HUD pictures made of plain shapes: a clock face and a skull.
void ClockIcon(World& world, Transform* parent, Vector2 at, Color c) {
  GameObject* face = Element(world, parent, "Clock", {0.0f, 0.5f}, at, {28, 28});
  Fill(face, c)->sprite = "ring";
  Fill(Element(world, face->tr(), "Hour", {0.5f, 0.5f}, {0, 4}, {4, 11}), c, 2.0f);
  Fill(Element(world, face->tr(), "Minute", {0.5f, 0.5f}, {4, 0}, {10, 4}), c, 2.0f);
}

void SkullIcon(World& world, Transform* parent, Vector2 at, Color c) {
  GameObject* skull = Element(world, parent, "Skull", {0.0f, 0.5f}, at, {28, 28});
  Fill(Element(world, skull->tr(), "Head", {0.5f, 0.5f}, {0, 3}, {26, 22}), c, 11.0f);
  Fill(Element(world, skull->tr(), "Jaw", {0.5f, 0.5f}, {0, -8}, {14, 10}), c, 3.0f);
  const Color hole{0.08f, 0.05f, 0.1f, 1.0f};
  Fill(Element(world, skull->tr(), "EyeL", {0.5f, 0.5f}, {-6, 3}, {8, 8}), hole)->sprite = "circle";
  Fill(Element(world, skull->tr(), "EyeR", {0.5f, 0.5f}, {6, 3}, {8, 8}), hole)->sprite = "circle";
}

// The run's time left and kills: two small pills on the level label's line,
// left (beside the pause control) and right, above the equipment slots.
void BuildRunStats(World& world, Transform* hud) {
  GameObject* host = FullScreen(world, hud, "RunStats");
  auto* stats = host->AddComponent<RunStats>();
  GameObject* group = FullScreen(world, host->tr(), "Figures", false);
  auto pill = [&](const char* name, Vector2 anchor, Vector2 pos) {
    GameObject* p = Element(world, group->tr(), name, anchor, pos, {146, 50});
    Fill(p, Color{0, 0, 0, 0.42f}, 25.0f);
    GameObject* label = Element(world, p->tr(), "Value", {0.5f, 0.5f}, {21, 0}, {88, 44});
    Text* t = Label(label, "", 30.0f, Color::white(), kFixedLabel);
    t->alignment = TextAlign::MiddleRight;
    t->autoSize = true;  // "14:59" and four-digit kills still fit beside the icon
    t->maxSize = 30.0f;
    t->minSize = 18.0f;
    t->outlineWidth = 1.5f;
    return std::make_pair(p->tr(), t);
  };
  auto [timeRow, timeText] = pill("TimeLeft", {0.0f, 1.0f}, {165, -140});
  ClockIcon(world, timeRow, {26, 0}, palette::kGold);
  auto [killRow, killText] = pill("Kills", {1.0f, 1.0f}, {-91, -140});
  SkullIcon(world, killRow, {26, 0}, Color::Hex(0xECE6FF));
  stats->timeText = timeText;
  stats->killText = killText;
  stats->group = group;
}

// The player's pause: a control in the HUD's top left, and a dimmed screen
// with a card and a resume control over everything of the run.
void BuildPauseMenu(World& world, Transform* hud, Transform* safeArea, Transform* overlay) {
  GameObject* go = FullScreen(world, hud, "PauseMenu");
  auto* menu = go->AddComponent<PauseMenu>();

  GameObject* button = Element(world, safeArea, "btn_pause", {0.0f, 1.0f}, {52, -140}, {68, 68}, false);
  Fill(button, Color{0, 0, 0, 0.42f}, 34.0f)->raycastTarget = true;
  Fill(Element(world, button->tr(), "Icon", {0.5f, 0.5f}, {0, 0}, {32, 32}), Color{1, 1, 1, 0.92f})->sprite =
      "pause";
  button->AddComponent<Button>();
  button->AddComponent<ButtonClick>()->onClick = [menu] { menu->Open(); };
  menu->button = button;

  GameObject* panel = FullScreen(world, overlay, "PausePanel", false);
  Fill(panel, kDim)->raycastTarget = true;
  // The card: the title, the build (laid on by the item list), the two controls.
  GameObject* card = Element(world, panel->tr(), "Card", {0.5f, 0.5f}, {0, 0}, {620, 800});
  Fill(card, palette::kCard, 44.0f);
  card->AddComponent<AnimationPopup>();
  Label(Element(world, card->tr(), "Title", {0.5f, 1.0f}, {0, -85}, {500, 100}), "PAUSED", 80.0f, Color::white(), kFixedLabel);
  GameObject* resume = Element(world, card->tr(), "btn_resume", {0.5f, 0.0f}, {0, 215}, {440, 120});
  Fill(resume, Color{0.2f, 0.75f, 0.3f, 1.0f}, 36.0f)->raycastTarget = true;
  Label(resume, "RESUME", 54.0f, Color::white(), kFixedLabel);
  resume->AddComponent<Button>();
  resume->AddComponent<ButtonClick>()->onClick = [menu] { menu->Resume(); };
  GameObject* quit = Element(world, card->tr(), "btn_quit", {0.5f, 0.0f}, {0, 82}, {380, 90});
  Fill(quit, palette::kGrey, 30.0f)->raycastTarget = true;
  Label(quit, "QUIT TO MENU", 36.0f, Color::white(), kFixedLabel);
  quit->AddComponent<Button>();
  quit->AddComponent<ButtonClick>()->onClick = [menu] { menu->QuitToMenu(); };
  menu->panel = panel;
  menu->card = card;
}

UIManager* BuildHud(World& world, GameManager& gm, Player& player, SessionScene& out) {
  out.hud = BuildCanvas(world);
  Transform* hud = out.hud->transform();
  BuildPlayerBars(world, hud, player);
  out.joystick = BuildJoystick(world, hud);
  gm.joystick = out.joystick;
  GameObject* go = FullScreen(world, hud, "UIManager", false);
  auto* ui = go->AddComponent<UIManager>();
  // What sits at the screen's top stays clear of notches and rounded corners.
  GameObject* safe = FullScreen(world, hud, "HUDSafeArea");
  safe->AddComponent<PanelSafeArea>();
  BuildTopBars(world, safe->tr(), *ui);
  BuildBanner(world, go->tr(), *ui);
  BuildBombFlash(world, go->tr(), *ui);
  Transform* overlay = BuildOverlayCanvas(world)->transform();
  BuildRevivePanel(world, overlay, *ui, gm);
  BuildEvolveMoment(world, overlay, *ui);
  go->SetActive(true);
  BuildRunStats(world, safe->tr());
  BuildPauseMenu(world, hud, safe->tr(), overlay);
  return ui;
}

}  // namespace

// Puts the session together in order of dependence. The manager and player come first because the
// rig and HUD take references to both; the rig and HUD also write the camera, brain, canvas and
// joystick straight into the record. The ground comes last, using the player's transform and the
// manager's mask. The record holds plain pointers to objects made in `world`.
SessionScene BuildSession(World& world) {
  SessionScene s;
  s.gameManager = BuildGameManager(world);
  s.player = BuildPlayer(world);
  s.levels = BuildLevels(world);
  BuildCameraRig(world, *s.gameManager, *s.player, s);
  s.ui = BuildHud(world, *s.gameManager, *s.player, s);
  // Turns the ground mask into one layer number by taking its lowest set bit: a mask of 512 gives
  // 9, and 768 (bits 8 and 9) gives 8. An empty mask falls back to 9.
  const int groundLayer = [&] {
    for (int i = 0; i < 32; ++i)
      if ((s.gameManager->groundMask >> i) & 1u) return i;
    return 9;
  }();
  // Passing the layer derived from the manager's own mask keeps the ground on a layer which that
  // mask includes, unless the mask is empty.
  s.terrain = GroundBuilder::Build(world, s.player->tr, groundLayer);
  return s;
}

}  // namespace swarmfall
