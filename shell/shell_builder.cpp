/*
 * Builds the shell's interface in code: one call makes the loading scene's objects, the other the
 * canvas with the game scene's panels. Small helpers (label, control, card, panel root, safe area)
 * are stacked into one builder per panel, and each panel starts hidden and carries a
 * PanelTypeHolder naming its type. Buttons act through lambdas that hold the PanelManager's
 * pointer, so the manager is created before the panels. Components get their texts, images and
 * rows by pointer while the tree is built, and the objects that callers need go back in ShellBoot
 * and ShellPanels.
 */
#include "shell/shell_builder.h"

#include <functional>
#include <iterator>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "world/animation_popup.h"
#include "session/button_click.h"
#include "world/canvas_modifier.h"
#include "shell/daily_menu.h"
#include "shell/dev_panel_builder.h"
#include "shell/disable_on_release.h"
#include "shell/fade_script.h"
#include "shell/get_current_level.h"
#include "shell/initialize.h"
#include "shell/load_black_image.h"
#include "shell/load_fill_bar.h"
#include "shell/panel_manager.h"
#include "world/panel_safe_area.h"
#include "shell/panel_type_holder.h"
#include "shell/player_settings.h"
#include "shell/records_panel.h"
#include "shell/run_results.h"
#include "shell/sa.h"
#include "shell/saved_run_text.h"
#include "shell/save_notice.h"
#include "shell/text_script.h"
#include "world/palette.h"
#include "session/vibration.h"

using namespace platform;

namespace swarmfall {

namespace {

using namespace palette;

// ---- look ----------------------------------------------------------------------

constexpr int kLoadingOrder = 50;  ///< above the game's canvases
constexpr int kPanelOrder = 5;     ///< above the HUD
constexpr int kNoticeOrder = 90;   ///< above the panels, under the fade
constexpr int kFadeOrder = 100;    ///< above everything

// ---- building blocks -------------------------------------------------------------

using ui_builder::Element;
using ui_builder::FullScreen;
using ui_builder::Fill;

// The engine's label in one of the shared text styles, which take over once
// the bootstrap has loaded them.
Text* Label(GameObject* go, const char* text, float size, Color c, TextType style) {
  // The size and colour passed in are the look used when no shared styles are loaded. The check is
  // made once, while building: a label made without styles gets no TextScript from here.
  Text* t = ui_builder::Label(go, text, size, c);
  if (SA::TextSettingsData()) TextScript::Attach(*t, style);
  return t;
}

// Makes a root object of its own for each canvas, so layering between canvases depends on the sort
// order passed in and not on which was built first.
Canvas* MakeCanvas(World& world, const char* name, int order) {
  GameObject* go = world.CreateObject(name);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortOrder = order;
  go->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  go->AddComponent<CanvasModifier>();
  go->AddComponent<UIRect>()->Stretch();
  return canvas;
}

// A big rounded control with a label; `onClick` runs through the shell's control.
ButtonClick* Control(World& world, Transform* parent, const char* name, const char* label, Vector2 anchor, Vector2 size,
                     Color colour, std::function<void()> onClick, bool singleClick) {
  // Built inactive and switched on at the end, so the click handler, the single-click flag and the
  // label are all in place before the control goes live.
  GameObject* go = Element(world, parent, name, anchor, {0, 0}, size, false);
  // The corner radius follows the height: a control 160 high gets corners of 44.8.
  Fill(go, colour, size.y * 0.28f, true);
  go->AddComponent<Button>();
  auto* click = go->AddComponent<ButtonClick>();
  click->singleClick = singleClick;
  click->onClick = std::move(onClick);
  // The label keeps clear of the rounded ends and the edges.
  GameObject* text = FullScreen(world, go->tr(), "Label");
  // A negative sizeDelta on a stretched rect shrinks it against its parent. For a 540 x 160
  // control this is {-96, -32}, leaving a label area of 444 x 128: 48 free at each end, 16 above
  // and below.
  text->GetComponent<UIRect>()->sizeDelta = {-size.y * 0.6f, -size.y * 0.2f};
  Label(text, label, size.y * 0.46f, Color::white(), TextType::b1);
  go->SetActive(true);
  return click;
}

// A panel root of a type: hidden until the manager shows it, the whole screen.
GameObject* PanelRoot(World& world, Transform* canvas, const char* name, PanelType type) {
  // The type is set while the root is still inactive, so it is known before the panel can first be
  // shown.
  GameObject* go = FullScreen(world, canvas, name, false);
  go->AddComponent<PanelTypeHolder>()->panelType = type;
  return go;
}

// The part of a panel that must stay clear of notches and rounded corners.
Transform* SafeArea(World& world, GameObject* panel) {
  // Content goes under the returned transform, while a backdrop is put on the panel itself: that
  // way the colour still reaches the screen's edges behind a notch.
  GameObject* go = FullScreen(world, panel->tr(), "SafeArea");
  go->AddComponent<PanelSafeArea>();
  return go->tr();
}

// A centred card that pops in whenever its panel opens.
Transform* Card(World& world, Transform* parent, Vector2 size, Color colour) {
  // Positions inside a card are measured from the card's own edges, mostly its top or bottom
  // centre, so changing its height moves the two groups apart or together.
  GameObject* go = Element(world, parent, "Card", {0.5f, 0.5f}, {0, 0}, size);
  Fill(go, colour, 44.0f);
  go->AddComponent<AnimationPopup>();
  return go->tr();
}

// The text starts empty and its wording is left to GetCurrentLevel, chosen by textType. The
// callers place it in panels that are still hidden, so the type is set before the text is first
// seen.
GameObject* LevelText(World& world, Transform* parent, const char* name, GetCurrentLevel::TextType type, Vector2 anchor,
                      Vector2 pos, Vector2 size, float fontSize, Color colour) {
  GameObject* go = Element(world, parent, name, anchor, pos, size);
  Label(go, "", fontSize, colour, TextType::t1);
  go->AddComponent<GetCurrentLevel>()->textType = type;
  return go;
}

// ---- scene 0 -----------------------------------------------------------------------

void LoadingScreen(World& world, Transform* canvas, ShellBoot& out) {
  // Title, caption and bar are children of the night-coloured screen, so hiding that one object
  // hides them all.
  GameObject* screen = FullScreen(world, canvas, "LoadScreen");
  Fill(screen, kNight);
  Label(Element(world, screen->tr(), "Title", {0.5f, 0.62f}, {0, 0}, {660, 150}), "SWARMFALL", 104.0f, kGold,
        TextType::t1);
  Label(Element(world, screen->tr(), "Loading", {0.5f, 0.3f}, {0, 70}, {500, 60}), "LOADING", 40.0f, kSoft,
        TextType::t2);
  // Kept inactive until fillImage is set below, so LoadFillBar does not go live without the image
  // it drives.
  GameObject* bar = Element(world, screen->tr(), "FillBar", {0.5f, 0.3f}, {0, 0}, {520, 40}, false);
  Fill(bar, Color{0, 0, 0, 0.5f}, 20.0f);
  GameObject* fill = FullScreen(world, bar->tr(), "Fill");
  Image* fillImage = Fill(fill, kGold, 20.0f);
  // Progress is shown by cutting the image off sideways; the rect keeps the bar's full size, so
  // the rounded left end is not squeezed at low values.
  fillImage->fillMethod = FillMethod::Horizontal;
  out.fillBar = bar->AddComponent<LoadFillBar>();
  out.fillBar->fillImage = fillImage;
  bar->SetActive(true);
}

// Both scenes call this and get a fade of their own. The image is black and covers the whole
// screen as soon as it is built; from there its look is up to FadeScript.
FadeScript* Fade(World& world) {
  Canvas* canvas = MakeCanvas(world, "FadeCanvas", kFadeOrder);
  GameObject* go = FullScreen(world, canvas->transform(), "Fade");
  Fill(go, Color::black(), 0.0f, true);
  return go->AddComponent<FadeScript>();
}

// ---- scene 1 -----------------------------------------------------------------------

void BuildMenu(World& world, Transform* canvas, PanelManager* pm, ShellPanels& out) {
  out.menu = PanelRoot(world, canvas, "MenuPanel", PanelType::menu);
  // The backdrop is on the panel, not in the safe area, and is partly transparent so the play
  // field shows through behind the menu.
  Fill(out.menu, kNight.WithAlpha(0.55f), 0.0f, true);
  Transform* area = SafeArea(world, out.menu);
  // The component's pointers are filled in piece by piece below; they must all be set before the
  // Refresh at the end of this function.
  auto* face = out.menu->AddComponent<DailyMenu>();
  Label(Element(world, area, "Title", {0.5f, 0.7f}, {0, 0}, {680, 170}), "SWARMFALL", 112.0f, kGold, TextType::t1);
  face->tagline = Label(Element(world, area, "Tagline", {0.5f, 0.7f}, {0, -110}, {620, 56}), "SURVIVE THE HORDE", 38.0f,
                        kSoft, TextType::t2);
  out.start = Control(world, area, "btn_start", "START", {0.5f, 0.34f}, {540, 160}, kGreen, [pm] { pm->StartGame(); },
                      true);
  // The control holds a single Text, its label, so the search by type finds the right one.
  face->start = out.start->gameObject()->GetComponentInChildren<Text>();
  // The day's run and the records, side by side above the start.
  ButtonClick* daily = Control(world, area, "btn_daily", "DAILY", {0.5f, 0.46f}, {262, 96}, kBlue,
                               [] { DailyMenu::Toggle(); }, true);
  // The pair lines up with START below: centres at -139 and 139 with a width of 262 leave a gap of
  // 16, and the outer edges fall at -270 and 270, the ends of a control 540 wide.
  daily->gameObject()->GetComponent<UIRect>()->anchoredPosition = {-139, 0};
  face->daily = daily->gameObject()->GetComponentInChildren<Text>();
  ButtonClick* records = Control(world, area, "btn_records", "RECORDS", {0.5f, 0.46f}, {262, 96}, kViolet,
                                 [pm] { pm->RecordsPanel(); }, false);
  records->gameObject()->GetComponent<UIRect>()->anchoredPosition = {139, 0};
  // Where the note of a saved run goes (a daily run has none): the day's best.
  face->bestPill = Element(world, area, "DailyBest", {0.5f, 0.7f}, {0, -185}, {600, 60}, false);
  // The radius is half the pill's height of 60, which makes the ends full half circles. A change
  // of height needs a change here too.
  Fill(face->bestPill, Color{0, 0, 0, 0.45f}, 30.0f);
  GameObject* best = FullScreen(world, face->bestPill->tr(), "Label");
  // Insets the text by 20 at each end and 4 above and below: 560 x 52 inside the 600 x 60 pill.
  best->GetComponent<UIRect>()->sizeDelta = {-40, -8};
  face->best = Label(best, "", 30.0f, kGold, TextType::t2);
  Control(world, area, "btn_settings", "SETTINGS", {0.5f, 0.22f}, {360, 96}, kGrey, [pm] { pm->SettingsPanel(); },
          false);
  ButtonClick* dev = Control(world, area, "btn_dev", "DEV", {0.5f, 0.135f}, {220, 80}, kGrey, [pm] { pm->DevPanel(); },
                             false);
  // Added after Control has returned, but the menu root is still hidden, so the button has not
  // been on screen without it.
  dev->gameObject()->AddComponent<DisableOnRelease>();
  // Has to come last: by now the tagline, start, daily and best texts and the pill have all been
  // handed over.
  face->Refresh();
}

// The menu's coins group: the note about a saved run that goes on.
void BuildCoins(World& world, Transform* canvas) {
  // This root is not put in ShellPanels; it is reached through its PanelTypeHolder instead.
  GameObject* panel = PanelRoot(world, canvas, "CoinsPanel", PanelType::coins);
  Transform* area = SafeArea(world, panel);
  // Sits on the safe area and not on the pill: the component hides the pill, and on a hidden
  // object it would no longer be updated or able to bring the note back.
  auto* note = area->gameObject()->AddComponent<SavedRunText>();
  // Same anchor and offset as the DailyBest pill in BuildMenu, as the two share one place on the
  // screen. Move them together.
  note->pill = Element(world, area, "SavedRun", {0.5f, 0.7f}, {0, -185}, {560, 60}, false);
  Fill(note->pill, Color{0, 0, 0, 0.45f}, 30.0f);
  GameObject* text = FullScreen(world, note->pill->tr(), "Label");
  text->GetComponent<UIRect>()->sizeDelta = {-40, -8};
  note->text = Label(text, "", 30.0f, kSoft, TextType::t2);
}

// The level number over the play field: shown with the menu and during play.
void BuildLevel(World& world, Transform* canvas, ShellPanels& out) {
  // Gets no backdrop, because it is shown over the running game and must not dim it.
  out.level = PanelRoot(world, canvas, "LevelPanel", PanelType::level);
  Transform* area = SafeArea(world, out.level);
  LevelText(world, area, "LevelNumberText", GetCurrentLevel::TextType::level, {0.5f, 1.0f}, {0, -140}, {480, 64}, 44.0f,
            Color::white());
}

// A figure of the run: its value large over a small label, on a darker tile.
Text* StatTile(World& world, Transform* card, const char* name, const char* label, float x,
               GameObject** newBest = nullptr) {
  // x is the tile's centre measured from the middle of the card. The run's three tiles at -195, 0
  // and 195 are 180 wide, so they stand 15 apart and end 25 short of the edges of the 620 wide
  // card.
  GameObject* tile = Element(world, card, name, {0.5f, 1.0f}, {x, -300}, {180, 120});
  Fill(tile, Color{0, 0, 0, 0.28f}, 22.0f);
  Text* value = Label(Element(world, tile->tr(), "Value", {0.5f, 1.0f}, {0, -42}, {170, 60}), "", 44.0f,
                      Color::white(), TextType::t1);
  value->text.reserve(24);  // set on every showing without a new buffer
  Label(Element(world, tile->tr(), "Label", {0.5f, 0.0f}, {0, 24}, {170, 34}), label, 26.0f, kSoft, TextType::t2);
  // A null newBest makes a plain tile without a ribbon; otherwise the ribbon is created hidden and
  // its object is written to the caller's pointer.
  if (newBest) {
    // A gold ribbon over the tile's top edge when the run broke this record.
    *newBest = Element(world, tile->tr(), "NewBest", {0.5f, 1.0f}, {0, 12}, {150, 36}, false);
    // The ribbon is 36 high and centred 12 above the tile's top edge, so it stands out 30 above
    // the tile and covers 6 of it, clear of the value.
    Fill(*newBest, kGold, 18.0f);
    Label(FullScreen(world, (*newBest)->tr(), "Label"), "NEW BEST", 24.0f, kNight, TextType::t2)->outline = false;
  }
  return value;
}

// The run's results: time, kills and level, then the three weapons that dealt the most.
void BuildResults(World& world, Transform* card) {
  // The slots of newBest go by position: 0 is time, 1 is kills, 2 is level. Keep that order when
  // adding or moving tiles.
  auto* results = card->gameObject()->AddComponent<RunResults>();
  results->time = StatTile(world, card, "TimeTile", "TIME", -195, &results->newBest[0]);
  results->kills = StatTile(world, card, "KillsTile", "KILLS", 0, &results->newBest[1]);
  results->level = StatTile(world, card, "LevelTile", "LEVEL", 195, &results->newBest[2]);
  Label(Element(world, card, "TopWeapons", {0.5f, 1.0f}, {0, -405}, {560, 40}), "TOP WEAPONS", 28.0f, kGold,
        TextType::t2);
  // Centred at -470, this text lies over the first weapon row at -462. Both start hidden and must
  // not be shown together.
  results->noWeapons = Element(world, card, "NoDamage", {0.5f, 1.0f}, {0, -470}, {560, 60}, false);
  Label(results->noWeapons, "NO DAMAGE DEALT", 28.0f, kSoft, TextType::t2);
  for (int i = 0; i < RunResults::kTopWeapons; ++i) {
    RunResults::Row& row = results->rows[static_cast<std::size_t>(i)];
    // Rows are 62 high and 70 apart, so 8 stays free between them. With three rows the centres are
    // -462, -532 and -602, and the last ends at -633, which on the 960 high end card is 57 above
    // the main button.
    row.go = Element(world, card, "WeaponRow", {0.5f, 1.0f}, {0, -462.0f - 70.0f * static_cast<float>(i)}, {560, 62}, false);
    Fill(row.go, Color{0, 0, 0, 0.28f}, 16.0f);
    // Created before the icon and the texts so that it is drawn behind them; it fills the whole
    // row and is cut off sideways to show the weapon's share.
    GameObject* share = FullScreen(world, row.go->tr(), "Share");
    row.bar = Fill(share, kGold.WithAlpha(0.22f), 16.0f);
    row.bar->fillMethod = FillMethod::Horizontal;
    GameObject* icon = Element(world, row.go->tr(), "Icon", {0.0f, 0.5f}, {36, 0}, {48, 48});
    row.icon = Fill(icon, Color::white());
    // Space for 48 characters is set aside now, so a sprite name up to that length can be assigned
    // later without a new buffer. The name and damage texts below get the same treatment.
    row.icon->sprite.reserve(48);
    // The rect is placed by its centre: 72 is the left edge, just past the icon, and 150 is half
    // the width. The name therefore runs from 72 to 372, and the damage from 400 to 540 of the
    // row's 560.
    row.name = Label(Element(world, row.go->tr(), "Name", {0.0f, 0.5f}, {72 + 150, 0}, {300, 50}), "", 28.0f,
                     Color::white(), TextType::t2);
    row.name->alignment = TextAlign::MiddleLeft;
    row.name->text.reserve(32);
    // Measured from the row's right end: the rect stops 20 short of it, and 70 is half its width
    // of 140.
    row.damage = Label(Element(world, row.go->tr(), "Damage", {1.0f, 0.5f}, {-20 - 70, 0}, {140, 50}), "", 28.0f,
                       kGold, TextType::t2);
    row.damage->alignment = TextAlign::MiddleRight;
    row.damage->text.reserve(24);
  }
}

// Builds either end card from one layout; win picks the names, the panel type, the words, the
// colours and the main button. Only that main button and the panel go back to the caller, in win
// and next or in lose and retry.
void BuildEnd(World& world, Transform* canvas, bool win, PanelManager* pm, ShellPanels& out) {
  GameObject* panel = PanelRoot(world, canvas, win ? "WinPanel" : "LosePanel", win ? PanelType::win : PanelType::lose);
  Fill(panel, kNight.WithAlpha(0.8f), 0.0f, true);
  Transform* card = Card(world, SafeArea(world, panel), {620, 960}, kCard);
  Label(Element(world, card, "Header", {0.5f, 1.0f}, {0, -88}, {560, 100}), win ? "VICTORY" : "DEFEATED", 84.0f,
        win ? kGold : kOrange, TextType::t1);
  LevelText(world, card, win ? "LevelCompleted" : "LevelFailed",
            win ? GetCurrentLevel::TextType::levelCompleted : GetCurrentLevel::TextType::levelFailed, {0.5f, 1.0f},
            {0, -172}, {560, 60}, 40.0f, Color::white());
  BuildResults(world, card);
  // Points at NEXT LEVEL or RETRY, whichever is made below, so the placing after the branch serves
  // both.
  ButtonClick* main = nullptr;
  if (win) {
    out.win = panel;
    out.next = main = Control(world, card, "btn_next", "NEXT LEVEL", {0.5f, 0.0f}, {500, 130}, kGreen,
                              [pm] { pm->NextScene(); }, true);
  } else {
    out.lose = panel;
    out.retry = main = Control(world, card, "btn_retry", "RETRY", {0.5f, 0.0f}, {500, 130}, kOrange,
                               [pm] { pm->ReloadScene(); }, true);
  }
  // The button is 130 high and spans 140 to 270 above the card's bottom edge. The row below it,
  // centred at 78 and 96 high, ends at 126, which leaves 14 between them.
  main->gameObject()->GetComponent<UIRect>()->anchoredPosition = {0, 205};
  // Under it, the way back to the menu (the row keeps room for a second control at its right).
  ButtonClick* menu = Control(world, card, win ? "btn_menu_win" : "btn_menu_lose", "MENU", {0.5f, 0.0f}, {240, 96},
                              kGrey, [pm] { pm->ReloadScene(); }, true);
  // MENU covers -250 to -10 and REPLAY 10 to 250, so together they are as wide as the 500 wide
  // main button, with a gap of 20.
  menu->gameObject()->GetComponent<UIRect>()->anchoredPosition = {-130, 78};
  // Beside it, the level just played, watched again from its first frame.
  ButtonClick* replay = Control(world, card, win ? "btn_replay_win" : "btn_replay_lose", "REPLAY", {0.5f, 0.0f},
                                {240, 96}, kBlue, [] { ShellState::current().replayRequested = true; }, true);
  // The click handler does no more than raise replayRequested in the shell state; the replay is
  // not started from inside the button's own callback.
  replay->gameObject()->GetComponent<UIRect>()->anchoredPosition = {130, 78};
}

void BuildGame(World& world, Transform* canvas, ShellPanels& out) {
  // The play field belongs to the HUD; the game panel stays out of the way of touches.
  out.game = PanelRoot(world, canvas, "GamePanel", PanelType::game);
}

// One switch of the settings panel: its label says the choice and its state,
// a tap flips it and writes the settings file.
void SettingToggle(World& world, Transform* card, const char* name, const char* what, float y, bool PlayerSettings::*value) {
  // Made with no label and no handler, since the handler needs the control's image and text, and
  // those exist only once Control has returned.
  ButtonClick* toggle = Control(world, card, name, "", {0.5f, 1.0f}, {520, 96}, kGrey, {}, false);
  toggle->gameObject()->GetComponent<UIRect>()->anchoredPosition = {0, y};
  Image* back = toggle->gameObject()->GetComponent<Image>();
  Text* label = toggle->gameObject()->GetComponentInChildren<Text>();
  std::string base = what;
  auto show = [label, back, base, value] {
    // Reads the setting through the member pointer at each call instead of keeping a copy, so the
    // switch shows what PlayerSettings holds at that moment. base is captured as a string of its
    // own.
    bool on = PlayerSettings::Current().*value;
    label->text = base + (on ? ": ON" : ": OFF");
    back->color = on ? kGreen : kGrey;
  };
  // Gives the switch its first words and colour, for example "SOUND: ON" on green; until here it
  // is blank and grey.
  show();
  toggle->onClick = [show, value] {
    PlayerSettings& s = PlayerSettings::Current();
    s.*value = !(s.*value);
    // Written on each tap, so a choice does not depend on the panel being closed through BACK.
    PlayerSettings::Save();
    show();
  };
}

void BuildSettings(World& world, Transform* canvas, PanelManager* pm, ShellPanels& out) {
  out.settings = PanelRoot(world, canvas, "SettingsPanel", PanelType::settings);
  Fill(out.settings, kNight.WithAlpha(0.9f), 0.0f, true);
  struct Switch {
    const char* name;
    const char* what;
    bool PlayerSettings::*value;
  };
  // The order here is the order on the card. A new line is enough for a new switch: the member
  // pointer ties it to its setting, and the card's height is worked out from the number of lines.
  static constexpr Switch kSwitches[] = {
      {"btn_sound", "SOUND", &PlayerSettings::sound},
      {"btn_music", "MUSIC", &PlayerSettings::music},
      {"btn_vibration", "VIBRATION", &PlayerSettings::vibration},
      {"btn_damage_numbers", "DAMAGE NUMBERS", &PlayerSettings::damageNumbers},
      {"btn_screen_shake", "SCREEN SHAKE", &PlayerSettings::screenShake},
      {"btn_run_stats", "TIMER AND KILLS", &PlayerSettings::runStats},
      {"btn_battery_saver", "BATTERY SAVER", &PlayerSettings::batterySaver},
  };
  // The card grows with its switches: the header, one row each, the BACK control.
  constexpr float kRow = 98.0f, kFirst = -195.0f;
  // 195 down to the first row, a step for each further row, then 260 for half the last row and the
  // BACK control. Seven switches give 195 + 6 * 98 + 260 = 1043; the last row ends 212 above the
  // bottom and BACK reaches up to 150.
  const float height = -kFirst + kRow * static_cast<float>(std::size(kSwitches) - 1) + 260.0f;
  Transform* card = Card(world, SafeArea(world, out.settings), {620, height}, kCard);
  Label(Element(world, card, "Header", {0.5f, 1.0f}, {0, -90}, {540, 100}), "SETTINGS", 72.0f, kGold, TextType::t1);
  float y = kFirst;
  for (const Switch& s : kSwitches) {
    // Switches are 96 high and 98 apart, so neighbours keep a gap of 2.
    SettingToggle(world, card, s.name, s.what, y, s.value);
    y -= kRow;
  }
  ButtonClick* back = Control(world, card, "btn_back", "BACK", {0.5f, 0.0f}, {400, 110}, kOrange,
                              [pm] { pm->MenuPanel(); }, false);
  back->gameObject()->GetComponent<UIRect>()->anchoredPosition = {0, 95};
}

// One line of the records' table: a level's number, then its four records.
RecordsPanel::Row RecordsRow(World& world, Transform* card, float y, bool header) {
  // The header and the data rows come from the same column table, which keeps the titles standing
  // over their figures.
  RecordsPanel::Row row;
  row.go = Element(world, card, header ? "RecordsHeader" : "RecordsRow", {0.5f, 1.0f}, {0, y}, {572, 60}, !header);
  if (!header) Fill(row.go, Color{0, 0, 0, 0.28f}, 16.0f);
  struct Column {
    // A pointer to the Row field that receives the column's text, so one loop can fill five
    // differently named fields.
    Text* RecordsPanel::Row::*text;
    float x, width;
    const char* title;
  };
  // x is a column's centre from the middle of the row. LEVEL at -236 with a width of 88 spans -280
  // to -192, inside the row's left edge at -286.
  static constexpr Column kColumns[] = {{&RecordsPanel::Row::level, -236, 88, "LEVEL"},
                                        {&RecordsPanel::Row::time, -118, 140, "TIME"},
                                        {&RecordsPanel::Row::win, 28, 150, "FASTEST WIN"},
                                        {&RecordsPanel::Row::kills, 164, 118, "KILLS"},
                                        {&RecordsPanel::Row::playerLevel, 250, 60, "LV"}};
  for (const Column& c : kColumns) {
    GameObject* cell = Element(world, row.go->tr(), "Cell", {0.5f, 0.5f}, {c.x, 0}, {c.width, 48});
    Text* t = Label(cell, header ? c.title : "", header ? 22.0f : 28.0f, header ? kGold : Color::white(), TextType::t2);
    t->text.reserve(24);
    // Member access binds tighter than the member-pointer operator, so this reads as
    // row.*(c.text): the field named by the column gets the new text.
    row.*c.text = t;
  }
  row.go->SetActive(true);
  return row;
}

void BuildRecords(World& world, Transform* canvas, PanelManager* pm, ShellPanels& out) {
  out.records = PanelRoot(world, canvas, "RecordsPanel", PanelType::records);
  Fill(out.records, kNight.WithAlpha(0.9f), 0.0f, true);
  Transform* card = Card(world, SafeArea(world, out.records), {620, 1060}, kCard);
  auto* panel = out.records->AddComponent<RecordsPanel>();
  Label(Element(world, card, "Header", {0.5f, 1.0f}, {0, -84}, {540, 100}), "RECORDS", 72.0f, kGold, TextType::t1);
  // The totals over every run: five small tiles.
  static constexpr const char* kTotals[RecordsPanel::kTotals] = {"RUNS", "KILLS", "BOSSES", "EVOLVED", "PLAYED"};
  // The index joins a title to panel->totals, so the titles must stay in the order in which
  // RecordsPanel fills its totals.
  for (int i = 0; i < RecordsPanel::kTotals; ++i) {
    // Centres run from -232 to 232 in steps of 116. Tiles 108 wide leave gaps of 8, and the outer
    // edges at -286 and 286 match the 572 wide rows below.
    GameObject* tile = Element(world, card, "TotalTile", {0.5f, 1.0f}, {-232.0f + 116.0f * static_cast<float>(i), -200},
                               {108, 96});
    Fill(tile, Color{0, 0, 0, 0.28f}, 18.0f);
    Text* value = Label(Element(world, tile->tr(), "Value", {0.5f, 1.0f}, {0, -34}, {100, 44}), "", 32.0f,
                        Color::white(), TextType::t1);
    value->text.reserve(24);
    panel->totals[static_cast<std::size_t>(i)] = value;
    Label(Element(world, tile->tr(), "Label", {0.5f, 0.0f}, {0, 20}, {100, 28}), kTotals[i], 20.0f, kSoft, TextType::t2);
  }
  // The returned row is dropped: the header's texts are fixed, and RecordsPanel is given the data
  // rows alone.
  RecordsRow(world, card, -290, true);
  // Row i is centred at -346 - 68 * i, so row 0 is at -346 and row 2 at -482, with 8 free between
  // rows.
  for (int i = 0; i < RecordsPanel::kRows; ++i)
    panel->rows[static_cast<std::size_t>(i)] = RecordsRow(world, card, -346.0f - 68.0f * static_cast<float>(i), false);
  // Covers -360 to -480, the place of the first rows, so it starts hidden and belongs on screen
  // when those rows are not.
  panel->none = Element(world, card, "NoRecords", {0.5f, 1.0f}, {0, -420}, {560, 120}, false);
  Label(panel->none, "NO RECORDS YET\nFINISH A LEVEL TO SET ONE", 30.0f, kSoft, TextType::t2);
  // Spans 170 to 230 above the bottom, 20 clear of BACK. Its top is 830 below the card's top; row
  // 6 ends at 784, so more than seven rows would run into it.
  GameObject* daily = Element(world, card, "DailyBest", {0.5f, 0.0f}, {0, 200}, {572, 60});
  Fill(daily, kBlue.WithAlpha(0.35f), 30.0f);
  GameObject* dailyText = FullScreen(world, daily->tr(), "Label");
  dailyText->GetComponent<UIRect>()->sizeDelta = {-36, -8};
  panel->daily = Label(dailyText, "", 26.0f, Color::white(), TextType::t2);
  panel->daily->text.reserve(64);
  ButtonClick* back = Control(world, card, "btn_records_back", "BACK", {0.5f, 0.0f}, {400, 110}, kOrange,
                              [pm] { pm->MenuPanel(); }, false);
  back->gameObject()->GetComponent<UIRect>()->anchoredPosition = {0, 95};
}

void BuildDev(World& world, Transform* canvas, PanelManager* pm, ShellPanels& out) {
  out.dev = PanelRoot(world, canvas, "DevPanel", PanelType::dev);
  Fill(out.dev, kNight.WithAlpha(0.9f), 0.0f, true);
  // The dev panel's content is built elsewhere; it gets the safe area as its parent and this
  // callback as the way to the menu, so it needs no PanelManager.
  BuildDevPanelContent(world, SafeArea(world, out.dev), [pm] { pm->MenuPanel(); });
}

// A dark pill low on the screen, like a phone's own notices: clear of the
// HUD at the top, the end cards in the middle and the banner at the bottom.
void BuildSaveNotice(World& world) {
  Canvas* canvas = MakeCanvas(world, "NoticeCanvas", kNoticeOrder);
  // Set on the canvas, the root of this tree, so the notice and its card come through a scene
  // change together.
  canvas->gameObject()->dontDestroyOnLoad = true;
  GameObject* root = FullScreen(world, canvas->transform(), "SaveNotice");
  // The component sits on the root and not on the card: the card is hidden most of the time, while
  // the watch on failed writes has to go on. The root has no image, so it covers nothing.
  auto* notice = root->AddComponent<SaveNotice>();
  Transform* area = SafeArea(world, root);
  GameObject* card = Element(world, area, "SaveNoticeCard", {0.5f, 0.0f}, {0, 200}, {560, 96}, false);
  Fill(card, kOrange, 48.0f);  // the rim
  GameObject* inner = FullScreen(world, card->tr(), "Inner");
  // An inset of 5 on each side leaves the orange card showing as a rim. The inner radius is 5 less
  // as well, 43 against 48, so the rim stays equally thick around the ends.
  inner->GetComponent<UIRect>()->Stretch(5.0f);
  Fill(inner, kNight, 43.0f);
  Label(FullScreen(world, inner->tr(), "Label"), SaveNotice::kText, 34.0f, kOrange, TextType::t2);
  notice->card = card;
}

}  // namespace

// Builds the loading scene: the bootstrap object with Initialize first, then the loading canvas,
// the save notice if none exists yet, and the fade. When the scene is built again in the same
// process, the notice from the first time is kept.
ShellBoot BuildShellBoot(World& world) {
  ShellBoot out;
  out.bootstrap = world.CreateObject("SA");
  out.bootstrap->AddComponent<Initialize>();
  Canvas* canvas = MakeCanvas(world, "LoadCanvas", kLoadingOrder);
  LoadingScreen(world, canvas->transform(), out);
  // Drawn over the loading screen: with the style black it is all one sees.
  GameObject* backdrop = FullScreen(world, canvas->transform(), "LoadBlack");
  Fill(backdrop, Color::black());
  // Its place as the canvas's last child is what puts it over the loading screen; anything added
  // after it would be drawn on top.
  backdrop->AddComponent<LoadBlackImage>();
  // The notice lives as long as the shell, so a failed write in any scene
  // (the privacy answer on the loading screen too) is shown.
  if (!SaveNotice::instance) BuildSaveNotice(world);
  out.fade = Fade(world);
  return out;
}

// Builds the game scene's panels on one canvas and returns them hidden; what appears first is left
// to the PanelManager.
ShellPanels BuildShellPanels(World& world) {
  ShellPanels out;
  out.canvas = MakeCanvas(world, "Panels", kPanelOrder);
  Transform* canvas = out.canvas->transform();
  // Comes before the panels because their buttons capture this pointer. It stays valid for them,
  // as the manager sits on the canvas that is their parent.
  out.manager = out.canvas->gameObject()->AddComponent<PanelManager>();
  // Hierarchy order is the order the manager finds the panels in.
  BuildMenu(world, canvas, out.manager, out);
  BuildLevel(world, canvas, out);
  BuildCoins(world, canvas);
  BuildGame(world, canvas, out);
  BuildEnd(world, canvas, true, out.manager, out);
  BuildEnd(world, canvas, false, out.manager, out);
  BuildSettings(world, canvas, out.manager, out);
  BuildRecords(world, canvas, out.manager, out);
  BuildDev(world, canvas, out.manager, out);
  // On a canvas of its own with a higher sort order, so it covers the panels without being a child
  // the manager could find among them.
  out.fade = Fade(world);
  return out;
}

}  // namespace swarmfall
