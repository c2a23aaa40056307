/*
 * Plays short timed scripts through InputScript and checks what reaches Input, how a bad line is
 * reported and which files are accepted. Input is shared static state, so the tests that play a
 * script reset it first. Each simulated frame then calls Input::NewFrame before Feed, because the
 * down and up edges being checked belong to a single frame. The parsing and loading tests look
 * only at the result, the error text and the command count.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/input_script.h"
#include "platform/input/input.h"

using namespace swarmfall;
using platform::Input;

namespace {

TEST(InputScriptTest, StickHoldsAFingerAndTapsReleaseNextFrame) {
  Input::Reset();
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("# warm up\n0.0 stick 0 1\n0.5 stick 0 0\n1.0 tap 360 200\n1.0 key Escape\n", err)) << err;
  Input::NewFrame();
  s.Feed(0.0f);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FLOAT_EQ(Input::joystick().y, 1.0f);
  Input::NewFrame();
  s.Feed(0.5f);
  // A stick of 0 0 lifts the finger, so this frame shows a pointer release as well as a centred
  // joystick.
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FLOAT_EQ(Input::joystick().magnitude(), 0.0f);
  Input::NewFrame();
  s.Feed(1.0f);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetKeyDown(platform::Key::Escape));
  // The script has no release line for the tap or the key: the next Feed, only 0.02 s later, must
  // let go of both by itself.
  Input::NewFrame();
  s.Feed(1.02f);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetKey(platform::Key::Escape));
  EXPECT_TRUE(s.finished());
}

TEST(InputScriptTest, DeveloperKeysHaveTheirNames) {
  Input::Reset();
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("0 key Keypad0\n0 key Keypad9\n0 key KeypadEnter\n0 key Digit0\n0 key Digit7\n", err)) << err;
  Input::NewFrame();
  s.Feed(0.0f);
  for (platform::Key k : {platform::Key::Keypad0, platform::Key::Keypad9, platform::Key::KeypadEnter,
                          platform::Key::Digit0, platform::Key::Digit7})
    EXPECT_TRUE(Input::GetKeyDown(k)) << static_cast<int>(k);
  EXPECT_FALSE(Input::GetKeyDown(platform::Key::Digit1));
  EXPECT_FALSE(Input::GetKeyDown(platform::Key::Enter)) << "the keypad's Enter is its own key in scripts";
}

TEST(InputScriptTest, MalformedLinesAreNamed) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 jump", "line 1: unknown command 'jump'"},
      {"1 stick 0 1\n0.5 release", "line 2: times must not go backwards"},
      {"\nsoon stick 1 0", "line 2: expected a time in seconds"},
      {"0 stick 1", "line 1: bad arguments for 'stick'"},
      {"0 key Banana", "line 1: bad arguments for 'key'"},
      {"0 stick 1 0\n0.5 stick 1 0 junk", "line 2: unexpected 'junk' after the 'stick' command"},
      {"0 release now", "line 1: unexpected 'now' after the 'release' command"},
      {"0 tap 1 2 3", "line 1: unexpected '3' after the 'tap' command"},
      {"0 key Escape Escape", "line 1: unexpected 'Escape' after the 'key' command"},
      {"0 stick 1 0x10", "line 1: unexpected 'x10' after the 'stick' command"},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.Parse(c.text, err)) << c.text;
    EXPECT_EQ(err, c.error);
  }
}

// Devices and pipes pass an existence check but never end; only a regular
// file of bounded size is read.
TEST(InputScriptTest, OnlyBoundedRegularFilesAreRead) {
  const std::string dir = ::testing::TempDir() + "input_script_test_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string big = dir + "/big.txt";
  // One byte over the limit and all of it one comment line, so its size is the only reason to
  // refuse it.
  std::ofstream(big) << std::string(InputScript::kMaxFileBytes + 1, '#');
  const std::string good = dir + "/good.txt";
  std::ofstream(good) << "0 stick 1 0\n";
  const std::pair<std::string, const char*> refused[] = {
      {"/dev/zero", "not a regular file"}, {dir, "not a regular file"}, {big, "is larger than"}};
  for (const auto& [path, says] : refused) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.LoadFile(path, err)) << path;
    EXPECT_NE(err.find(says), std::string::npos) << path << ": " << err;
  }
  InputScript s;
  std::string err;
  EXPECT_TRUE(s.LoadFile(good, err)) << err;
  EXPECT_EQ(s.commands().size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
