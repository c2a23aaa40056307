/*
 * Runs one frame through two passes, the world and then the interface, and gathers their counts
 * and timings. Init must succeed before anything is drawn; each frame then goes BeginFrame,
 * DrawWorld, DrawUi, EndFrame. BeginFrame stores the frame size and start time that the later
 * steps use, and clears the statistics that both passes add to. ReadPixels and SavePng copy back
 * what has been drawn at that size.
 */
#include "platform/sdl/renderer.h"

#include <SDL2/SDL.h>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/ui_pass.h"
#include "platform/sdl/world_pass.h"

#ifndef FONT_DIR
#define FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace platform {

using namespace gl;

// Defined here because unique_ptr needs the complete WorldPass and UiPass types to destroy them.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init(const Options& options, std::string* error) {
  options_ = options;
  if (options_.fontDir.empty()) options_.fontDir = FONT_DIR;
  world_ = std::make_unique<WorldPass>();
  ui_ = std::make_unique<UiPass>();
  // If either pass fails both are dropped, so the draw methods see null and do nothing.
  if (!world_->Init(error) || !ui_->Init(options_.fontDir, error)) {
    world_.reset();
    ui_.reset();
    return false;
  }
  world_->look.outlines = options_.outlines;
  world_->look.groundHeight = options_.groundHeight;
  return true;
}

void Renderer::BeginFrame(int width, int height) {
  frameStart_ = SDL_GetPerformanceCounter();
  stats_ = {};
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask, so a pass that left depth writes off would otherwise keep the
  // old depths.
  glDepthMask(GL_TRUE);
  const Color& c = options_.clearColor;
  glClearColor(c.r, c.g, c.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::DrawWorld(World& world) {
  Camera* cam = Camera::main();
  if (!world_ || !cam || !cam->gameObject()->activeInHierarchy() || width_ <= 0 || height_ <= 0) return;
  WorldPass::Stats s;
  world_->Draw(world, *cam, s);
  // The world goes to the rasteriser now: a software one fills it on its
  // threads while the interface is laid out and sent, instead of after it.
  glFlush();
  stats_.drawCalls += s.drawCalls;
  stats_.instances += s.instances;
  stats_.culled += s.culled;
  stats_.prepareMs += static_cast<float>(s.prepareMs);
}

void Renderer::DrawUi(World& world, const FloatingStick* stick) {
  if (!ui_) return;
  UiPass::Stats s;
  ui_->Draw(world, width_, height_, stick, s);
  stats_.drawCalls += s.drawCalls;
  stats_.uiQuads += s.quads;
  stats_.prepareMs += static_cast<float>(s.prepareMs);
}

void Renderer::EndFrame() {
  // Must come before the clock is read, or the GPU's share would be missing from renderMs.
  if (options_.waitForGpu) glFinish();
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Ticks to milliseconds: 50,000 ticks at 10,000,000 a second make 5 ms.
  stats_.renderMs =
      static_cast<float>(static_cast<double>(now - frameStart_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
}

// The size is set even on failure, but rgba is touched only after a successful read.
bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  width = width_;
  height = height_;
  if (width <= 0 || height <= 0) return false;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows start at the bottom; images start at the top.
  rgba.resize(raw.size());
  std::size_t row = static_cast<std::size_t>(width) * 4;
  // With a height of 3, image row 0 comes from GL row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(&raw[static_cast<std::size_t>(height - 1 - y) * row], row, &rgba[static_cast<std::size_t>(y) * row]);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return true;
}

bool Renderer::SavePng(const std::string& path) const {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  return ReadPixels(rgba, w, h) && WritePng(path, rgba, w, h);
}

}  // namespace platform
