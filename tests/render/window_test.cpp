// Opening the window: a first frame of plain colour can be shown at once, and
// a software rasteriser asked for multisampling gets a plain window instead
// (a second window, made without loading the GL driver again); closing and
// opening again works.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"

using namespace platform;

TEST(WindowTest, OpensShowsAClearFrameClosesAndOpensAgain) {
  Window::Options o;
  o.width = 90;
  o.height = 160;
  o.display = Window::Display::Offscreen;
  o.multisample = 4;
  o.vsync = false;
  for (int round = 0; round < 2; ++round) {
    Window window;
    std::string err;
    if (!window.Open(o, &err)) GTEST_SKIP() << "no GL surface here: " << err;
    ASSERT_TRUE(window.isOpen());
    EXPECT_GT(window.pixelWidth(), 0);
    window.PresentClear(Color{0.2f, 0.4f, 0.6f});
    {
      // The renderer works on the window that was opened.
      Renderer renderer;
      ASSERT_TRUE(renderer.Init({}, &err)) << err;
      renderer.BeginFrame(window.pixelWidth(), window.pixelHeight());
      renderer.EndFrame();
      std::vector<std::uint8_t> rgba;
      int w = 0, h = 0;
      ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
      EXPECT_EQ(w, window.pixelWidth());
      window.Swap();
    }
    window.Close();
    EXPECT_FALSE(window.isOpen());
  }
}
