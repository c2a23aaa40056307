/*
 * Swaps the player's record for one derived from a date, and back again. Begin holds the record
 * aside, End restores it, and BeforeSceneLoad chooses between ending a run already started and
 * seeding one still to play. The state lives in ShellState: a non-empty dailyDate means that
 * dailyHeldSave holds the player's record. Seed and layout both come from the date alone, so equal
 * dates give equal runs for the same level list.
 */
#include "shell/daily_run.h"

#include <algorithm>
#include <ctime>

#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "session/game_context.h"
#include "session/save_data.h"
#include "shell/shell_state.h"

using namespace platform;

namespace swarmfall {

namespace {

// Does no checking of its own: IsDate calls it only after the length and the digits have passed.
int Digits(std::string_view s, std::size_t at, std::size_t n) {
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// FNV-1a of the date under the game's name, then a final mix so that
// neighbouring days share nothing.
std::uint64_t Mix(std::string_view date, std::uint64_t salt) {
  // The salt changes the starting value, so Seed (salt 0) and Layout (salt 1) get different hashes
  // from one date. The multiplications wrap modulo 2^64, which is well defined for unsigned
  // integers.
  std::uint64_t h = 1469598103934665603ULL ^ salt;
  for (char c : std::string_view("swarmfall daily ")) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  for (char c : date) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

}  // namespace

bool DailyRun::IsDate(std::string_view s) {
  // The length is tested first, so the fixed positions read here and below exist.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9')) return false;
  const int y = Digits(s, 0, 4), m = Digits(s, 5, 2), d = Digits(s, 8, 2);
  if (y < 2000 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // February gets 28 + 1 days in 2028, but 28 in 2100, which divides by 100 and not by 400.
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Text that is not a date clears the pin, just as an empty string does.
void DailyRun::PinToday(const std::string& date) { ShellState::current().pinnedToday = IsDate(date) ? date : ""; }

std::string DailyRun::Today() {
  if (const std::string& pinned = ShellState::current().pinnedToday; !pinned.empty()) return pinned;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
  return date;
}

std::uint64_t DailyRun::Seed(std::string_view date) { return Mix(date, 0); }

int DailyRun::Layout(std::string_view date, int levelCount, const std::vector<int>& tutorials) {
  std::vector<int> loop;
  for (int i = 1; i <= levelCount; ++i)
    if (std::find(tutorials.begin(), tutorials.end(), i) == tutorials.end()) loop.push_back(i);
  // Also keeps the modulo below from dividing by zero. With 5 levels and tutorials 1 and 2, loop
  // is {3, 4, 5}, and a remainder of 1 gives layout 4.
  if (loop.empty()) return 1;
  return loop[static_cast<std::size_t>(Mix(date, 1) % loop.size())];
}

const std::string& DailyRun::active() { return ShellState::current().dailyDate; }

void DailyRun::Begin(const std::string& date) {
  ShellState& shell = ShellState::current();
  SaveData& record = GameContext::current().saveData;
  // Only the first Begin holds the record aside. A second one, with a daily run already on, would
  // otherwise store the daily record over the player's. The test must therefore come before
  // dailyDate is set.
  if (shell.dailyDate.empty()) shell.dailyHeldSave = record;
  shell.dailyDate = date;
  shell.dailyStarted = false;
  // The layouts as the level selection reads them (checked at start-up).
  ContentReader levels = Resources::Load("Session/Levels");
  std::vector<int> tutorials;
  ContentReader list = levels.Array("tutorialLevels");
  for (std::size_t i = 0; i < list.size(); ++i) tutorials.push_back(list.IntAt(i));
  const int layout = Layout(date, levels.IntIn("levelCount", 1, 1000), tutorials);
  // A fresh build at the day's layout, in the first pass (no loop's extra strength).
  SaveData fresh;
  fresh.privacyPolicyAccepted = shell.dailyHeldSave.privacyPolicyAccepted;
  // The saved level counts from 0, so layout 7 is stored as level 6.
  fresh.level = layout - 1;
  record = fresh;
  Random::InitState(Seed(date));
}

void DailyRun::End() {
  ShellState& shell = ShellState::current();
  // With no daily run on, dailyHeldSave is not the player's current record, and copying it back
  // would overwrite real progress.
  if (shell.dailyDate.empty()) return;
  // A policy accepted during the daily run stays accepted.
  const bool accepted = GameContext::current().saveData.privacyPolicyAccepted;
  GameContext::current().saveData = shell.dailyHeldSave;
  GameContext::current().saveData.privacyPolicyAccepted |= accepted;
  shell.dailyDate.clear();
  shell.dailyStarted = false;
}

void DailyRun::BeforeSceneLoad() {
  const ShellState& shell = ShellState::current();
  // Seeding again here discards the effect of random numbers drawn since Begin, so the run starts
  // from the same generator state whatever the menu did.
  if (shell.dailyStarted) End();
  else if (!shell.dailyDate.empty()) Random::InitState(Seed(shell.dailyDate));
}

const SaveData* DailyRun::heldSave() {
  ShellState& shell = ShellState::current();
  if (shell.dailyDate.empty()) return nullptr;
  // Carries an acceptance made during the daily run into the record about to be written; the rest
  // of the held record stays as it was.
  shell.dailyHeldSave.privacyPolicyAccepted |= GameContext::current().saveData.privacyPolicyAccepted;
  return &shell.dailyHeldSave;
}

}  // namespace swarmfall
