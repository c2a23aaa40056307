/*
 * Turns a run's collected figures into one indented JSON text. ToJson builds the tree from the
 * report's own fields and changes none of them; Round3, Items and Times shape the numbers and
 * lists on the way. ordered_json keeps keys in the order they are first assigned, so moving an
 * assignment here moves its key in the output. Empty lists stay empty arrays, while an empty
 * diedIn or saveFileJson becomes null.
 */
#include "app/run_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace swarmfall {

namespace {
// Figures too large for the rounding (or not finite) go out as they are.
double Round3(double v) {
  // The negated test also catches NaN, for which every comparison is false. Below 1e12 the product
  // stays under about 1e15, which fits a long long. The cast cuts toward zero, so the half takes
  // the sign of v: -1.2346 gives -1235.1, then -1235, then -1.235.
  if (!(std::fabs(v) < 1e12)) return v;
  return static_cast<double>(static_cast<long long>(v * 1000.0 + (v >= 0 ? 0.5 : -0.5))) / 1000.0;
}

nlohmann::ordered_json Items(const std::vector<ItemReport>& items, bool weapons) {
  // Made an array explicitly: a default json value is null, and would stay null when there are no
  // items.
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const ItemReport& i : items) {
    nlohmann::ordered_json o;
    o["name"] = i.name;
    o["title"] = i.title;
    o["level"] = i.level;
    if (weapons) o["evolved"] = i.evolved;
    // The key is left out for items without a ring, so a reader has to allow for its absence.
    if (i.orbit > 0.0f) o["orbit"] = Round3(i.orbit);
    a.push_back(o);
  }
  return a;
}

nlohmann::ordered_json Times(const std::vector<double>& times) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (double t : times) a.push_back(Round3(t));
  return a;
}
}  // namespace

std::string RunReport::ToJson() const {
  nlohmann::ordered_json j;
  j["seed"] = seed;
  j["frames"] = frames;
  j["wallSeconds"] = Round3(wallSeconds);
  j["frameMs"] = {{"median", Round3(frameMedianMs)}, {"p99", Round3(frameP99Ms)}, {"max", Round3(frameMaxMs)}};
  // The mean goes out unrounded: one allocation in 10000 frames is 0.0001, which Round3 would turn
  // into 0.
  j["allocationsPerFrame"] = {{"steadyState", allocSteady},
                              {"mean", allocMean},
                              {"framesAllocating", framesAllocating},
                              {"max", allocMax},
                              {"sceneLoadMax", allocSceneLoadMax},
                              {"levelEndMax", allocLevelEndMax}};
  j["peakRssMb"] = Round3(peakRssMb);
  j["eventHash"] = eventHash;
  nlohmann::ordered_json lv = nlohmann::ordered_json::array();
  for (const LevelReport& l : levels) {
    nlohmann::ordered_json o;
    o["level"] = l.level;
    o["layout"] = l.layout;
    o["outcome"] = l.outcome;
    o["gameTime"] = Round3(l.gameTime);
    o["spawned"] = l.spawned;
    o["kills"] = l.kills;
    o["killedByBoss"] = l.killedByBoss;
    o["playerLevel"] = l.playerLevel;
    o["enemiesAlivePeak"] = l.enemiesAlivePeak;
    o["revives"] = l.revives;
    o["weapons"] = Items(l.weapons, true);
    o["modules"] = Items(l.modules, false);
    // Starts as an object so that a level without damage still gives an empty one, not null.
    nlohmann::ordered_json d = nlohmann::ordered_json::object();
    for (auto& [k, v] : l.damageByWeapon) d[k] = v;
    o["damageByWeapon"] = d;
    o["bossesMet"] = l.bossesMet;
    o["bossesKilled"] = l.bossesKilled;
    o["cratesBroken"] = l.cratesBroken;
    o["wallTicks"] = l.wallTicks;
    o["pickups"] = {{"dropped", l.pickupsDropped}, {"collected", l.pickupsCollected}};
    o["chestsOpened"] = l.chestsOpened;
    o["levelUpTimes"] = Times(l.levelUpTimes);
    o["evolutionTimes"] = Times(l.evolutionTimes);
    o["bossArrivals"] = Times(l.bossArrivals);
    o["bossDeaths"] = Times(l.bossDeaths);
    o["diedIn"] = l.diedIn.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(l.diedIn);
    lv.push_back(o);
  }
  j["levels"] = lv;
  j["saveErrors"] = saveErrors;
  j["analyticsDropped"] = analyticsDropped;
  // Parsed, so the save nests as JSON instead of an escaped string. Text that is not valid JSON
  // makes parse throw out of ToJson.
  j["saveFile"] = saveFileJson.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(saveFileJson);
  // Without drawing the whole key is missing, rather than filled with zeros.
  if (hasRender) {
    j["render"] = {{"medianMs", Round3(renderMedianMs)},
                   {"p99Ms", Round3(renderP99Ms)},
                   {"frameWorkMedianMs", Round3(frameWorkMedianMs)},
                   {"frameWorkP99Ms", Round3(frameWorkP99Ms)},
                   {"framesOverBudget", framesOverBudget},
                   {"framesPerSecond", Round3(framesPerSecond)},
                   {"drawCalls", drawCalls},
                   {"instances", instances},
                   {"culled", culled},
                   {"firstFrameSeconds", Round3(firstFrameSeconds)},
                   {"firstGameFrameSeconds", Round3(firstGameFrameSeconds)}};
  }
  return j.dump(2);
}

}  // namespace swarmfall
