/*
 * Carries a weapon from hidden template to pool, purchase, levels and evolution, and supplies the
 * timing and bonus helpers the concrete managers share. LevelUp is the single way in for the
 * player's choice and picks the step from the object's active state and `max`. Each step changes
 * `level` before SetClass, because SetClass copies the row that `level` points at. The item record
 * is updated alongside, so the offers and slots follow the manager.
 */
#include "weapons/manager.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "weapons/info.h"
#include "weapons/module.h"
#include "session/game_manager.h"
#include "session/player.h"
#include "session/save_data.h"
#include "session/game_context.h"
#include "session/ui_manager.h"
#include "weapons/equipment_slots.h"
#include "weapons/weapon.h"
#include "world/sound_manager.h"

using namespace platform;

namespace swarmfall {

void Manager::Init(WeaponManager::Weapons weapon) {
  CreatePool();
  SetClass();
  if (info) info->Init(weapon);
  // The roster's counter hands out the save index, so the order of the Init calls decides which
  // weapon a saved index means.
  if (WeaponManager* roster = WeaponManager::scr) index = roster->index++;
}

void Manager::CreatePool() {
  if (!pref) return;
  World& w = *gameObject()->world();
  prefs.reserve(static_cast<std::size_t>(poolCount));
  for (int i = 0; i < poolCount; ++i) {
    insPref = pref->Copy(w, tr);
    insPref->manager = this;
    insPref->Init();
    prefs.push_back(insPref);
  }
  // Copied once the pool is full: `prefs` holds only idle instances, while Evolve and
  // ScaleInstances must also reach the busy ones.
  allPrefs = prefs;
}

void Manager::Buy() {
  bought = true;
  WeaponManager* roster = WeaponManager::scr;
  if (roster) roster->managers.push_back(this);
  if (info) {
    if (roster) roster->ownedWeaponList.push_back(info);
    if (EquipmentSlots::scr) EquipmentSlots::scr->SetSlot(*info);
    // Set before Refresh, which offers the block after the current level only for an owned item:
    // at level 0 that is infos[1] instead of infos[0].
    info->open = true;
    info->Refresh(level);
  }
  SetClass();
  gameObject()->SetActive(true);
}

void Manager::LevelUp() {
  if (!gameObject()->activeSelf()) {
    Buy();
    return;
  }
  if (max) {
    Evolve();
    return;
  }
  ++level;
  if (info) info->Refresh(level);
  SetClass();
  if (level == 4) {
    max = true;
    if (info) info->max = true;
  }
}

namespace {
// The evolved weapon's own name, as its card announces it ("Becomes Blue Inferno"); else its name.
std::string EvolvedName(const Info& info) {
  // "Becomes Blue Inferno" gives "Blue Inferno"; a line holding the prefix alone falls back to the
  // item name.
  static const std::string kBecomes = "Becomes ";
  const std::vector<std::string>& lines = info.evolveInfo.infos;
  if (!lines.empty() && lines[0].size() > kBecomes.size() && lines[0].compare(0, kBecomes.size(), kBecomes) == 0)
    return lines[0].substr(kBecomes.size());
  return info.itemName;
}
}  // namespace

// The record keeps level 4: an evolution is not a level the offers count.
void Manager::Evolve() {
  // At the top level without the paired module, LevelUp ends here and changes nothing, so it can
  // be repeated.
  if (!max || evolved || !info || !info->canEvolve) return;
  ++level;
  SetClass();
  evolved = true;
  info->evolved = true;
  if (EquipmentSlots::scr) EquipmentSlots::scr->SetSlot(*info);  // now the evolved icon
  for (Weapon* w : allPrefs) w->Evolve();
  // The moment (not for a run being restored): a fanfare, and a golden flash
  // with the evolved weapon's name and icon.
  if (GameManager::instance && GameManager::instance->isGameStarted) {
    SoundManager::PlaySound(SoundType::Evolve, 1.0f, 1.0f);
    if (UIManager::scr) UIManager::scr->EvolveMoment(EvolvedName(*info), info->evolutionIcon);
  }
}

void Manager::Save() const {
  // An evolved weapon is stored with level 5, six LevelUp calls from unbought: one purchase, four
  // levels, one evolution.
  if (bought) GameContext::current().saveData.weaponDatas.Add({index, level});
}

// A base of 2 s with a 20 percent bonus gives 2 + 2 * 20 / -100 = 1.6 s; without a roster the base
// comes back unchanged.
float Manager::WithAttackSpeed(float b) {
  const WeaponManager* roster = WeaponManager::scr;
  const int s = roster ? WeaponManager::ModulePercent(roster->attackSpeed) : 0;
  return b + b * static_cast<float>(s) / -100.0f;
}

float Manager::WithDuration(float b) {
  const WeaponManager* roster = WeaponManager::scr;
  const int d = roster ? WeaponManager::ModulePercent(roster->duration) : 0;
  return b + b * static_cast<float>(d) / 100.0f;
}

Vector3 Manager::RangeScale() {
  const WeaponManager* roster = WeaponManager::scr;
  const int r = roster ? WeaponManager::ModulePercent(roster->range) : 0;
  return Vector3::one() + Vector3::one() * static_cast<float>(r) / 100.0f;
}

// The scale is assigned, not multiplied, so repeated refreshes do not compound the bonus.
void Manager::ScaleInstances(Vector3& increasedScale) const {
  increasedScale = RangeScale();
  for (Weapon* w : allPrefs) w->tr->localScale = increasedScale;
}

void Manager::ResetReloadBar() const {
  Player* p = Player::scr;
  if (mainWeapon && p && p->timerBar) p->timerBar->fillAmount = 0.0f;
}

bool Manager::Running() {
  const GameManager* gm = GameManager::instance;
  return gm && gm->UpdateCheck(false);
}

bool Manager::FoundTargets(float& timer, float cooldown, float radius, std::vector<Damageable*>*& targets) {
  WeaponManager* roster = WeaponManager::scr;
  // The cheap tests come first, so the roster is searched only when a shot is possible.
  if (!(timer > cooldown) || prefs.empty() || !roster) return false;
  std::vector<Damageable*>* found = roster->ClosestTargetList(tr->position(), radius);
  // Leaves `timer` and `targets` untouched, so the search is repeated on the next call.
  if (!found) return false;
  targets = found;
  timer = 0.0f;
  ResetReloadBar();
  return true;
}

void Manager::ShowReload(float timer, float cooldown) const {
  // Needs a cooldown above 0; 0.5 s of 2 s gives 0.25, and the value passes 1 while a ready weapon
  // waits.
  if (mainWeapon && Player::scr) Player::scr->timerTarget = timer / cooldown;
}

}  // namespace swarmfall
