// The command line refuses, in one line and before anything runs, what it
// would otherwise wrap, guess at or find out only after the run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"

using namespace swarmfall;

namespace {

// Feeds made-up command lines to CommandLine::Parse in process and checks the outcome, the message
// and the filled RunOptions. ParseArgs turns a list of strings into the argc/argv pair; one test
// walks a table of lines that must be refused, the other parses lines that must pass. Each line
// gets its own RunOptions, so no option carries over to the next. Parse also touches the disk,
// checking paths and making the data folder, so the accepting test works in its own temporary
// folder and its parses depend on their order.
CommandLine::Outcome ParseArgs(std::vector<std::string> args, RunOptions& o, std::string& message) {
  // Parse expects the program's name at index 0, as main gets it, so {"--seed", "-1"} arrives with
  // a count of 3. This must come before the pointers are taken, since inserting moves the strings.
  args.insert(args.begin(), "swarmfall");
  std::vector<const char*> argv;
  // The pointers borrow from args, which stays unchanged and alive until Parse returns.
  for (const std::string& a : args) argv.push_back(a.c_str());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), o, message);
}

// One row of the table: the arguments without the program's name, and a piece of text the refusal
// must contain. A row may give the whole sentence or just the part that matters.
struct Refusal {
  std::vector<std::string> args;
  std::string says;  ///< part of the one line
};

TEST(CommandLineTest, RefusesInOneLine) {
  // A script from the source tree, so that the rows with two ways of steering are about the
  // conflict and not about a path that cannot be found.
  const std::string script = std::string(SWARMFALL_CONTENT_DIR) + "/../tools/input/circle.txt";
  // Many rows sit just past an edge: 18446744073709551616 is one more than 64 unsigned bits hold,
  // 1e400 is beyond a double, and 2027 has no 29 February. "--seed -1" takes "-1" as its value and
  // refuses the number, while "--report --headless" counts as a missing value, because the next
  // word is itself an option.
  const std::vector<Refusal> cases = {
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
      {{"--seed", "18446744073709551616"}, "got \"18446744073709551616\""},
      {{"--seed", "1.5"}, "--seed: expected a whole number"},
      {{"--level", "-3"}, "--level: expected a whole number from 0 to 999999"},
      {{"--level", "1e9"}, "--level: expected a whole number"},
      {{"--levels", "0"}, "--levels: expected a whole number from 1 to 10000"},
      {{"--max-seconds", "nan"}, "--max-seconds: expected a number of seconds from 0 to 1000000, got \"nan\""},
      {{"--max-seconds", "inf"}, "--max-seconds: expected a number of seconds"},
      {{"--max-seconds", "-5"}, "--max-seconds: expected a number of seconds"},
      {{"--max-seconds", "1e400"}, "--max-seconds: expected a number of seconds"},
      {{"--size", "100"}, "--size: expected a window height in pixels from 320 to 4000"},
      {{"--autopilot", "--input-script", script}, "--autopilot and --input-script both steer the player"},
      {{"--player", "casual", "--input-script", script}, "--player and --input-script both steer the player"},
      {{"--player", "human"}, "--player: expected autopilot, casual or still, got \"human\""},
      {{"--pick", "best"}, "--pick: expected weapons, first, random or modules, got \"best\""},
      {{"--frames", "300"}, "--frames counts the frames before a screenshot: it needs --screenshot FILE"},
      {{"--screenshot", "/tmp/x.png", "--frames", "0"}, "--frames: expected a whole number from 1"},
      {{"--draw-last", "60"}, "--draw-last counts the drawn frames of a screenshot: it needs --screenshot FILE"},
      {{"--screenshot", "/tmp/x.png", "--draw-last", "1.5"}, "--draw-last: expected a whole number from 1"},
      {{"--data-dir", ""}, "--data-dir: expected a path, got an empty one"},
      {{"--report", ""}, "--report: expected a path"},
      {{"--report", "/nonexistent-folder/report.json"}, "--report: cannot write the file \"/nonexistent-folder/report.json\""},
      {{"--report", "/tmp"}, "--report: cannot write the file \"/tmp\""},
      {{"--screenshot", "/nonexistent-folder/shot.png"}, "--screenshot: cannot write the file"},
      {{"--input-script", "/nonexistent-folder/script.txt"}, "--input-script: "},
      {{"--content", "/nonexistent-folder"}, "--content: no folder \"/nonexistent-folder\""},
      {{"--daily", "2027-02-29"}, "--daily: expected a calendar date YYYY-MM-DD from 2000-01-01 on, got \"2027-02-29\""},
      {{"--daily", "2027-1-2"}, "--daily: expected a calendar date"},
      {{"--daily", "1999-12-31"}, "--daily: expected a calendar date"},
      {{"--daily", "2028-02-30"}, "--daily: expected a calendar date"},
      {{"--daily", "2027-01-02", "--seed", "4"}, "--daily plays the day's own seed: it takes no --seed"},
      {{"--daily", "2027-01-02", "--level", "4"}, "--daily plays the day's own layout: it takes no --level"},
      {{"--headless", "--replay", script, "--input-script", script},
       "--replay --headless plays its recorded run: it takes no --input-script"},
      // The line itself, in the game's own words.
      {{"--bogus"}, "unknown option \"--bogus\" (swarmfall --help lists them)"},
      {{"--seed"}, "--seed: expected N after it"},
      {{"--report", "--headless"}, "--report: expected FILE after it"},
      {{"--seed=-2"}, "--seed: expected a whole number from 0 to 18446744073709551615, got \"-2\""},
      {{"--report="}, "--report: expected a path, got an empty one"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"level", "3"}, "unexpected \"level\" (options start with --"},
      {{"--headless", "-x"}, "unexpected \"-x\""},
  };
  for (const Refusal& c : cases) {
    RunOptions o;
    std::string message;
    std::string args;
    // The brackets make an empty argument visible in a failure: --data-dir with "" prints as
    // "[--data-dir] []".
    for (const std::string& a : c.args) args += "[" + a + "] ";
    // EXPECT rather than ASSERT, so that one failing row does not hide the rows after it.
    EXPECT_EQ(ParseArgs(c.args, o, message), CommandLine::Outcome::Refused) << args;
    EXPECT_NE(message.find(c.says), std::string::npos) << args << "said: " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << args << "said more than one line: " << message;
    // The colon matters: the unknown-option message may say "swarmfall --help", but the
    // "swarmfall:" prefix must not be in it already.
    EXPECT_EQ(message.find("swarmfall:"), std::string::npos) << "the program adds its name once: " << message;
  }
}

TEST(CommandLineTest, AcceptsTheDocumentedForms) {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("swarmfall_cli_" + std::to_string(::getpid()));
  RunOptions o;
  std::string message;
  // The seed is the largest accepted, one below the refused value in the table. The report lies
  // inside the data folder, which this test has not made; a report in a folder that does not exist
  // is refused, so the data folder has to be made before the report path is checked.
  ASSERT_EQ(ParseArgs({"--headless", "--autopilot", "--seed", "18446744073709551615", "--level", "2", "--levels", "3",
                       "--max-seconds", "60.5", "--data-dir", (dir / "data").string(), "--report",
                       (dir / "data" / "r.json").string(), "--size", "1280"},
                      o, message),
            CommandLine::Outcome::Run)
      << message;
  EXPECT_EQ(o.seed, 18446744073709551615ULL);
  EXPECT_EQ(o.level, 2);
  EXPECT_EQ(o.levels, 3);
  EXPECT_DOUBLE_EQ(o.maxSeconds, 60.5);
  EXPECT_EQ(o.height, 1280);
  // No argument gave the width: 720 beside a height of 1280 is an upright 9 to 16 window.
  EXPECT_EQ(o.width, 720);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data")) << "the data folder is made up front";
  // Filled in although --content was not given.
  EXPECT_FALSE(o.contentDir.empty());

  RunOptions shot;
  // Relies on the first parse having made dir, since a screenshot path in a folder that does not
  // exist is refused.
  ASSERT_EQ(ParseArgs({"--screenshot", (dir / "s.png").string()}, shot, message), CommandLine::Outcome::Run) << message;
  EXPECT_EQ(shot.frames, 120) << "a screenshot without --frames waits 120 frames";
  EXPECT_TRUE(shot.dataDir.empty()) << "the caller picks a throwaway folder";
  EXPECT_EQ(shot.drawLast, 0) << "every frame is drawn unless asked";
  RunOptions late;
  ASSERT_EQ(ParseArgs({"--screenshot", (dir / "s.png").string(), "--frames", "3000", "--draw-last", "600"}, late, message),
            CommandLine::Outcome::Run)
      << message;
  EXPECT_EQ(late.drawLast, 600);

  RunOptions casual;
  // --autopilot is left out on purpose: --player alone must switch it on.
  ASSERT_EQ(ParseArgs({"--headless", "--player", "casual", "--pick", "random"}, casual, message), CommandLine::Outcome::Run)
      << message;
  EXPECT_TRUE(casual.autopilot) << "a player model is the autopilot playing";
  EXPECT_EQ(casual.player, PilotPlayer::Casual);
  EXPECT_EQ(casual.pick, PilotPick::Random);
  // Looks back at the first parse, which gave --autopilot but neither --player nor --pick, so
  // these are the defaults.
  EXPECT_EQ(o.player, PilotPlayer::Autopilot) << "the autopilot plays as itself unless asked";
  EXPECT_EQ(o.pick, PilotPick::Weapons);

  RunOptions day;
  // The counterpart of the refused 2027-02-29 and 2028-02-30: the length of February has to follow
  // the year.
  ASSERT_EQ(ParseArgs({"--headless", "--daily", "2028-02-29"}, day, message), CommandLine::Outcome::Run) << message;
  EXPECT_EQ(day.daily, "2028-02-29") << "a leap day is a day";

  RunOptions eq;
  ASSERT_EQ(ParseArgs({"--seed=7", "--levels=2", "--headless"}, eq, message), CommandLine::Outcome::Run) << message;
  EXPECT_EQ(eq.seed, 7u) << "--name=value reads as --name value";
  EXPECT_EQ(eq.levels, 2);
  EXPECT_TRUE(eq.headless);

  RunOptions help;
  // Help is an outcome of its own, neither Run nor Refused, and the message then carries the usage
  // text.
  EXPECT_EQ(ParseArgs({"--help"}, help, message), CommandLine::Outcome::Help);
  // Each name is searched for together with its placeholder, so "--level L" cannot be satisfied by
  // the "--levels K" entry.
  for (const char* name : {"--headless", "--autopilot", "--input-script FILE", "--seed N", "--level L", "--levels K",
                           "--max-seconds S", "--data-dir DIR", "--report FILE", "--screenshot FILE", "--frames N",
                           "--draw-last N", "--size H", "--content DIR", "--operator-config FILE", "--verbose",
                           "--player P", "--pick P"})
    EXPECT_NE(message.find(name), std::string::npos) << "the usage lists " << name;
  std::filesystem::remove_all(dir);
}

}  // namespace
