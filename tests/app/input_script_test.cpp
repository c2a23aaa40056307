#include <gtest/gtest.h>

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
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FLOAT_EQ(Input::joystick().magnitude(), 0.0f);
  Input::NewFrame();
  s.Feed(1.0f);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetKeyDown(platform::Key::Escape));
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
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.Parse(c.text, err)) << c.text;
    EXPECT_EQ(err, c.error);
  }
}

}  // namespace
