#include "session/session_content.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "session/game_manager.h"
#include "session/level_layout.h"
#include "session/level_spawn_manager.h"
#include "session/player.h"

using namespace platform;

namespace swarmfall {

namespace {

// Sets one bit per listed layer: layers 0 and 11 give 1 + 2048 = 2049. A repeated layer changes
// nothing, and an empty list gives 0, a mask with no layer in it.
std::uint32_t LayerMask(const ContentReader& in, const char* key) {
  ContentReader list = in.Array(key);
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    int layer = list.IntAt(i);
    if (layer < 0 || layer > 31) in.Fail(std::string(key) + "[" + std::to_string(i) + "]", "a layer 0..31");
    mask |= 1u << layer;
  }
  return mask;
}

// The layout must exist and name a ground look the terrain knows.
void CheckLayout(const ContentReader& in, const char* field, const std::string& resource) {
  if (!Resources::Exists(resource))
    in.Fail(field, "a layout file " + Resources::FileFor(resource) + " for \"" + resource + "\"");
  ContentReader layout = Resources::Load(resource);
  LevelLayout probe;
  // The probe exists only for the read below, whose result is dropped.
  probe.data = layout;
  (void)probe.groundLook();
  if (!layout.Has("spawn")) layout.Fail("spawn", "an object with the spawn timetable");
  (void)layout.Object("spawn");
}

}  // namespace

void SessionContent::CheckCurve(const ContentReader& in, const char* key, const Curve& curve) {
  if (curve.empty()) in.Fail(key, "a curve with at least one key");
  // The keys' levels bound the check below; a run never gets near them.
  if (!(curve.lastTime() <= static_cast<float>(kMaxCurveLevel)))
    in.Fail(key, "keys at player levels up to " + std::to_string(kMaxCurveLevel));
  // A fresh run lays one starter gem for each point the first level needs.
  if (!(curve.Evaluate(0.0f) <= static_cast<float>(kMaxFirstLevelExperience)))
    in.Fail(key, "an experience of at most " + std::to_string(kMaxFirstLevelExperience) +
                     " for the first level (a starter gem for each point)");
  // Past its last key a curve holds its last value, so the whole levels up to
  // just past the last key cover every level the player can reach.
  const int last = static_cast<int>(std::ceil(std::max(0.0f, curve.lastTime()))) + 1;
  for (int level = 0; level <= last; ++level) {
    float need = curve.Evaluate(static_cast<float>(level));
    if (!(need > 0.0f) || !std::isfinite(need))
      in.Fail(key, "a positive experience for every player level (level " + std::to_string(level) + " gives " +
                       std::to_string(need) + ")");
  }
}

void SessionContent::LoadGameManager(const ContentReader& in, GameManager& gm) {
  gm.xPCurve1 = in.CurveOf("xPCurve1");
  gm.xPCurve2 = in.CurveOf("xPCurve2");
  gm.xPCurve3 = in.CurveOf("xPCurve3");
  // All three curves are checked, not just the selected one, so changing currentCurve cannot bring
  // in an unchecked curve.
  CheckCurve(in, "xPCurve1", gm.xPCurve1);
  CheckCurve(in, "xPCurve2", gm.xPCurve2);
  CheckCurve(in, "xPCurve3", gm.xPCurve3);
  std::string curve = in.String("currentCurve");
  if (curve == "Curve1") gm.currentCurve = GameManager::Curves::Curve1;
  else if (curve == "Curve2") gm.currentCurve = GameManager::Curves::Curve2;
  else if (curve == "Curve3") gm.currentCurve = GameManager::Curves::Curve3;
  else in.Fail("currentCurve", "\"Curve1\", \"Curve2\" or \"Curve3\"");
  gm.damageableMask = LayerMask(in, "damageableLayers");
  gm.groundMask = LayerMask(in, "groundLayers");
}

void SessionContent::LoadPlayer(const ContentReader& in, Player& player) {
  static const char* const kModels[] = {"Bond", "Boy", "Fat", "Girl"};
  std::string model = in.String("model", "Bond");
  auto it = std::find(std::begin(kModels), std::end(kModels), model);
  if (it == std::end(kModels)) in.Fail("model", "\"Bond\", \"Boy\", \"Fat\" or \"Girl\"");
  player.model = static_cast<Player::Models>(it - std::begin(kModels));
  player.moveSpeed = in.Float("moveSpeed");
  if (!(player.moveSpeed > 0.0f)) in.Fail("moveSpeed", "a speed above 0");
  player.baseCollectRange = in.Float("baseCollectRange");
  // The pick-up sphere is a physics query: its radius sizes the cells it walks.
  if (!(player.baseCollectRange > 0.0f && player.baseCollectRange <= kMaxCollectRange))
    in.Fail("baseCollectRange", "a radius above 0 and at most " + std::to_string(static_cast<int>(kMaxCollectRange)));
  player.magnitudeSpeed = in.Bool("magnitudeSpeed");
}

void SessionContent::LoadLevels(const ContentReader& in, LevelSpawnManager& levels) {
  constexpr int kMaxLayouts = 1000;  // each one a file checked at start-up
  // Read first, because the tutorial numbers below are checked against it.
  levels.levelCount = in.IntIn("levelCount", 1, kMaxLayouts);
  ContentReader tutorials = in.Array("tutorialLevels");
  levels.tutorialLevels.clear();
  for (std::size_t i = 0; i < tutorials.size(); ++i) {
    int n = tutorials.IntAt(i);
    std::string field = "tutorialLevels[" + std::to_string(i) + "]";
    if (n < 1 || n > levels.levelCount)
      in.Fail(field, "a layout number 1.." + std::to_string(levels.levelCount));
    // Duplicates would upset the size test below: with levelCount 3, the list 1, 1, 1 has size 3
    // although layouts 2 and 3 are not tutorials.
    if (std::find(levels.tutorialLevels.begin(), levels.tutorialLevels.end(), n) != levels.tutorialLevels.end())
      in.Fail(field, "a layout not listed before");
    levels.tutorialLevels.push_back(n);
  }
  // The loop after the first pass needs at least one layout that is not a tutorial.
  if (static_cast<int>(levels.tutorialLevels.size()) >= levels.levelCount)
    in.Fail("tutorialLevels", "fewer tutorial levels than levelCount (" + std::to_string(levels.levelCount) + ")");
  for (int n = 1; n <= levels.levelCount; ++n) CheckLayout(in, "levelCount", LevelSpawnManager::LayoutResource(n));
  levels.loopStrength = in.Has("loopStrength") ? EnemyStrength::ReadPerLoop(in.Object("loopStrength"))
                                               : EnemyStrength{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  levels.openThis = in.Bool("openThis", false);
  levels.openThisLevel = in.String("openThisLevel", "");
  // The name is checked only when openThis is on; with openThis off it is stored unchecked.
  if (levels.openThis && !levels.openThisLevel.empty()) CheckLayout(in, "openThisLevel", levels.openThisLevel);
}

}  // namespace swarmfall
