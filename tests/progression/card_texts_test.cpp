// Every card of every item read against the item's own table: each number a
// card shows is the table's, a line that says a statistic changes names a
// real change, and a written line claims nothing the table does not hold (no
// numbers of its own, "wider" or "more" only where a count grows). A table
// change that makes a card wrong fails here.
#include "progression_fixture.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "progression/item_kinds.h"

namespace progression_test {
namespace {

constexpr const char* kArrow = " \u2192 ";

struct Stat {
  std::string field, label;
};

// The card being read: block `to` of an item, the upgrade from row `from` (-1: the purchase).
struct Card {
  std::string item;
  int from, to;
  const Info::LevelInfos* block;
  std::string where() const { return item + " card " + std::to_string(to) + ": "; }
};

// The numbers of a line, signs dropped ("-10% → -15%" gives 10, 15).
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> out;
  for (std::size_t i = 0; i < line.size();) {
    if (std::isdigit(static_cast<unsigned char>(line[i]))) {
      std::size_t used = 0;
      out.push_back(std::stod(line.substr(i), &used));
      i += used;
    } else {
      ++i;
    }
  }
  return out;
}

bool HasWord(std::string line, const char* word) {
  for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string w = word;
  for (std::size_t at = line.find(w); at != std::string::npos; at = line.find(w, at + 1)) {
    const bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(line[at - 1]));
    const std::size_t end = at + w.size();
    if (startOk && (end == line.size() || !std::isalpha(static_cast<unsigned char>(line[end])))) return true;
  }
  return false;
}

const char* const kNumberWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                                    "eleven", "twelve", "dozen"};
const char* const kGrowthWords[] = {"wider", "more", "extra"};

// A written line: no number of its own, and a claim of growth only where a
// count (a whole-number statistic other than damage) grows in this upgrade.
void CheckWritten(const Card& c, const std::string& line, const Json* before, const Json* now,
                  const std::vector<Stat>& stats) {
  EXPECT_TRUE(Numbers(line).empty()) << c.where() << "\"" << line << "\" writes a number the table does not give";
  for (const char* w : kNumberWords) EXPECT_FALSE(HasWord(line, w)) << c.where() << "\"" << line << "\" counts in words";
  if (!before || !now) return;  // a module's percentage grows at every level
  bool claims = false;
  for (const char* w : kGrowthWords) claims = claims || HasWord(line, w);
  if (!claims) return;
  bool grows = false;
  for (const Stat& s : stats) {
    const Json& a = (*before)[s.field];
    const Json& b = (*now)[s.field];
    if (s.field != "damage" && a.is_number_integer() && b.is_number_integer() && b.get<int>() > a.get<int>()) grows = true;
  }
  EXPECT_TRUE(grows) << c.where() << "\"" << line << "\" promises a bigger count the table does not give";
}

// A weapon's card: statistic lines "Label a → b" (the purchase: "Label b").
void CheckWeaponCard(const Card& c, const Json& rows, const std::vector<Stat>& stats) {
  const Json* now = &rows[static_cast<std::size_t>(c.to)];
  const Json* before = c.from >= 0 ? &rows[static_cast<std::size_t>(c.from)] : nullptr;
  int statLines = 0;
  for (const std::string& line : c.block->infos) {
    const Stat* named = nullptr;
    for (const Stat& s : stats)
      if (line.rfind(s.label + " ", 0) == 0 && !Numbers(line.substr(s.label.size())).empty() &&
          (!named || s.label.size() > named->label.size()))
        named = &s;  // the longest label that starts the line ("Burn radius", not "Burn")
    if (!named) {
      CheckWritten(c, line, before, now, stats);
      continue;
    }
    ++statLines;
    const std::vector<double> n = Numbers(line.substr(named->label.size()));
    // Cards show sizes, not directions: a ring spinning the other way shows its speed.
    const double b = std::fabs((*now)[named->field].get<double>());
    if (!before) {
      ASSERT_EQ(n.size(), 1u) << c.where() << line;
      EXPECT_NEAR(n[0], b, 1e-6) << c.where() << line;
      continue;
    }
    ASSERT_EQ(n.size(), 2u) << c.where() << line;
    ASSERT_NE(line.find(kArrow), std::string::npos) << c.where() << line;
    const double a = std::fabs((*before)[named->field].get<double>());
    EXPECT_NEAR(n[0], a, 1e-6) << c.where() << line;
    EXPECT_NEAR(n[1], b, 1e-6) << c.where() << line;
    EXPECT_NE(a, b) << c.where() << "\"" << line << "\" names no change";
  }
  bool changes = !before;
  if (before)
    for (const Stat& s : stats) changes = changes || (*before)[s.field] != (*now)[s.field];
  if (changes) {
    EXPECT_GT(statLines, 0) << c.where() << "the upgrade changes the table but the card names no number";
  }
}

TEST_F(ProgressionTest, EveryCardOfEveryItemSaysWhatItsTableHolds) {
  Build();
  ContentReader items = Resources::Load("Progression/ItemInfos");
  ContentReader weapons = items.Array("weapons");
  int cards = 0;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    ContentReader entry = weapons.At(i);
    const std::string name = entry.String("weapon");
    Weapons w{};
    ASSERT_TRUE(ItemKinds::WeaponNamed(name, w)) << name;
    Manager* m = roster().ManagerOf(w);
    if (!m || !Resources::Exists("Weapons/" + name)) continue;
    std::vector<Stat> stats;
    for (const Json& s : entry.Array("stats").json()) stats.push_back({s["field"].get<std::string>(), s["label"].get<std::string>()});
    const Json& rows = Resources::Load("Weapons/" + name).Array("levelStats").json();
    ASSERT_EQ(rows.size(), 6u) << name;
    const Info& info = *m->info;
    for (int k = 0; k < 5; ++k, ++cards) CheckWeaponCard({name, k - 1, k, &info.infos[static_cast<std::size_t>(k)]}, rows, stats);
    CheckWeaponCard({name + " evolved", 4, 5, &info.evolveInfo}, rows, stats);
    ++cards;
  }
  for (int i = 0; i < WeaponManager::kModuleCount; ++i) {
    const Module& m = module(static_cast<Modules>(i));
    const Info& info = *m.info;
    auto percent = [&m](int k) { return static_cast<double>(m.levelStats[static_cast<std::size_t>(k)]); };
    for (int k = 0; k <= 5; ++k, ++cards) {
      const Info::LevelInfos& block = k < 5 ? info.infos[static_cast<std::size_t>(k)] : info.evolveInfo;
      const Card c{info.itemName, k == 5 ? -1 : k - 1, k, &block};
      int statLines = 0;
      for (const std::string& line : block.infos) {
        if (line.find('%') == std::string::npos) {
          CheckWritten(c, line, nullptr, nullptr, {});
          continue;
        }
        ++statLines;
        std::vector<double> n = Numbers(line);  // the percentages close the line ("Heals every 3 s 2% → 3%")
        const std::size_t want = k == 0 || k == 5 ? 1u : 2u;
        if (n.size() > want) n.erase(n.begin(), n.end() - static_cast<std::ptrdiff_t>(want));
        if (k == 0 || k == 5) {
          ASSERT_EQ(n.size(), 1u) << c.where() << line;
          EXPECT_EQ(n[0], percent(k == 0 ? 0 : 4)) << c.where() << line;
        } else {
          ASSERT_EQ(n.size(), 2u) << c.where() << line;
          EXPECT_EQ(n[0], percent(k - 1)) << c.where() << line;
          EXPECT_EQ(n[1], percent(k)) << c.where() << line;
        }
      }
      EXPECT_EQ(statLines, 1) << c.where() << "one percentage line";
    }
  }
  EXPECT_GE(cards, 11 * 6 + 10 * 6);
}

// The kunai's fan throws an odd count (an even count throws one more than it
// says), so its table holds odd counts and the card's "Blades" is what flies.
TEST_F(ProgressionTest, TheKunaiTableHoldsTheCountsItThrows) {
  for (const Json& row : Resources::Load("Weapons/Kunai").Array("levelStats").json())
    EXPECT_EQ(row["kunaiCount"].get<int>() % 2, 1) << row.dump();
}

}  // namespace
}  // namespace progression_test
