#pragma once
// The daily run: the same game for everyone on a calendar day (UTC). The
// day's date gives the seed and the layout; the run starts with a fresh build
// (no saved weapons, modules or level) and leaves the player's own save
// alone: while it is in play the record in memory is a fresh one, the
// player's is held aside, and every save writes the held one, unchanged.
// Its result goes to the records as the day's best, never to a level's.
//
//   "2027-01-02" -> seed 0x..., layout 7 (one of the layouts that are not tutorials)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swarmfall {

class SaveData;

class DailyRun {
 public:
  // A calendar date written YYYY-MM-DD, from 2000-01-01 to 9999-12-31.
  static bool IsDate(std::string_view text);
  static std::string Today();  ///< the date now, in UTC (or the day pinned below)
  // A replay plays the day it was recorded on: the menu's DAILY then gives
  // that day's run, whenever it is watched. Empty: the clock's day again.
  static void PinToday(const std::string& date);
  static std::uint64_t Seed(std::string_view date);
  // The layout the day plays: one of 1..levelCount that is not a tutorial.
  static int Layout(std::string_view date, int levelCount, const std::vector<int>& tutorials);

  static const std::string& active();  ///< the day in play or ready on the menu; empty: none
  // Makes `date`'s run the next one: the player's record held aside, a fresh
  // one at the day's layout in its place, and the generator seeded by the
  // date. The scene is loaded after it.
  static void Begin(const std::string& date);
  // Back to the player's own record (nothing when no daily run is on).
  static void End();
  // Just before the game scene loads: a daily run that was played is over,
  // one still to play starts from its seed.
  static void BeforeSceneLoad();
  // The record a save writes while a daily run is on: the player's, held aside.
  static const SaveData* heldSave();
};

}  // namespace swarmfall
