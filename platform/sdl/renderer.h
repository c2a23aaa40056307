#pragma once
// Draws a World from its data: every active Visual (instanced by shape, lit,
// with blob shadows and outlines) and every visible Canvas (images, texts,
// input fields), plus the floating joystick. Needs the Window's GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/sdl/floating_stick.h"

namespace platform {

class World;
class WorldPass;
class UiPass;

struct RenderStats {
  int drawCalls = 0;     ///< GL draw calls this frame
  int instances = 0;     ///< world shape instances (shadows, halos and trails included)
  int culled = 0;        ///< world looks left out: outside the view
  int uiQuads = 0;       ///< interface quads (glyphs included)
  float renderMs = 0.0f; ///< CPU time from BeginFrame to EndFrame (GPU time too with waitForGpu)
  float prepareMs = 0.0f; ///< of which building the frame's data, before any driver work
};

class Renderer {
 public:
  struct Options {
    std::string fontDir;                ///< DejaVu fonts; empty: the system's
    bool outlines = false;              ///< extra silhouette pass (costly on software rasterisers)
    bool waitForGpu = false;            ///< EndFrame waits for the GPU, so renderMs is the whole frame (measuring)
    Color clearColor{0.09f, 0.10f, 0.13f, 1.0f};
    float groundHeight = 0.0f;          ///< where blob shadows lie
  };

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool Init(const Options& options, std::string* error);
  // Clears the frame; `width` x `height` is the drawable size in pixels.
  void BeginFrame(int width, int height);
  // Draws through Camera::main() (nothing without one), as its effects move it.
  void DrawWorld(World& world);
  void DrawUi(World& world, const FloatingStick* stick = nullptr);
  void EndFrame();
  const RenderStats& stats() const { return stats_; }

  // The frame drawn so far, RGBA, top row first.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
  bool SavePng(const std::string& path) const;
  static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

 private:
  Options options_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<UiPass> ui_;
  RenderStats stats_;
  int width_ = 0, height_ = 0;
  std::uint64_t frameStart_ = 0;
};

}  // namespace platform
