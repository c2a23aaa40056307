// One drawn frame of a full horde: 1,000 enemy bodies (five colours, cubes
// and capsules, each with a blob shadow and an outline) over tiled ground,
// and 200 outlined texts. Run under a display (e.g. xvfb-run -s "-screen 0
// 720x1280x24") for the X11 path; without one SDL's offscreen surface is used.
// Counters: draw calls, world instances, interface quads, renderMs (the
// renderer's own figure: CPU submission, or the whole frame with gpu=1, which
// waits for the rasteriser — a software one under Xvfb).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/camera/camera.h"
#include "platform/render/visual.h"
#include "platform/scene/world.h"
#include "platform/setup/engine_setup.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace {

void BuildHorde(World& world) {
  GameObject* cam = world.CreateObject("Camera");
  cam->transform.SetPosition({0, 22, -12});
  cam->transform.LookAt({0, 0, 0}, Vector3::forward());
  cam->AddComponent<Camera>();
  for (int x = -3; x <= 3; ++x)
    for (int z = -4; z <= 4; ++z) {
      GameObject* t = world.CreateObject("Tile");
      t->transform.SetPosition({static_cast<float>(x) * 8.0f, 0, static_cast<float>(z) * 8.0f});
      auto* v = t->AddComponent<Visual>();
      v->shape = Shape::Quad;
      v->size = {8, 1, 8};
      v->color = (x + z) % 2 ? Color::Hex(0x6f9a52) : Color::Hex(0x679249);
      v->castShadow = false;
    }
  const Color kinds[5] = {Color::Hex(0xd9453b), Color::Hex(0x8e4fd6), Color::Hex(0xe0a020), Color::Hex(0x2f9fd8),
                          Color::Hex(0xe05a9a)};
  for (int i = 0; i < 1000; ++i) {
    GameObject* e = world.CreateObject("Enemy");
    float a = static_cast<float>(i) * 2.39996f, r = 2.0f + 0.45f * std::sqrt(static_cast<float>(i));
    e->transform.SetPosition({r * std::cos(a), 0.5f, r * std::sin(a) * 1.4f});
    auto* v = e->AddComponent<Visual>();
    v->shape = i % 2 ? Shape::Capsule : Shape::Cube;
    v->size = {0.7f, 1.0f, 0.7f};
    v->color = kinds[i % 5];
  }
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    GameObject* o = world.CreateObject("Number", &canvas->transform);
    o->AddComponent<UIRect>()->Place({0, 0}, {50.0f + static_cast<float>(i % 10) * 68.0f,
                                              100.0f + static_cast<float>(i / 10) * 55.0f}, {90, 40});
    auto* t = o->AddComponent<Text>();
    t->text = std::to_string(10 + i * 7);
    t->fontSize = 30;
    t->outline = true;
  }
}

void BM_HordeFrame(benchmark::State& state) {
  Window window;
  Window::Options wo;
  wo.width = static_cast<int>(state.range(0));
  wo.height = wo.width * 16 / 9;
  wo.display = Window::Display::Hidden;
  wo.multisample = static_cast<int>(state.range(1));
  wo.vsync = false;
  std::string err;
  if (!window.Open(wo, &err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  Renderer renderer;
  Renderer::Options ro;
  ro.waitForGpu = state.range(2) != 0;
  if (!renderer.Init(ro, &err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  World world;
  EngineSetup{}.Apply(world);
  BuildHorde(world);
  world.Step(1.0f / 60.0f);
  double ms = 0, prepare = 0;
  for (auto _ : state) {
    renderer.BeginFrame(window.pixelWidth(), window.pixelHeight());
    renderer.DrawWorld(world);
    renderer.DrawUi(world);
    renderer.EndFrame();
    ms += renderer.stats().renderMs;
    prepare += renderer.stats().prepareMs;
    window.Swap();
  }
  const RenderStats& s = renderer.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["uiQuads"] = s.uiQuads;
  state.counters["renderMs"] = ms / static_cast<double>(state.iterations());
  state.counters["prepareMs"] = prepare / static_cast<double>(state.iterations());
  state.SetLabel(window.driver() + (window.desktopGl() ? " GL" : " GLES"));
  if (const char* png = std::getenv("BENCH_RENDER_PNG")) {
    renderer.BeginFrame(window.pixelWidth(), window.pixelHeight());
    renderer.DrawWorld(world);
    renderer.DrawUi(world);
    renderer.EndFrame();
    renderer.SavePng(png);
  }
}

}  // namespace

// Arguments: window width (height 16:9 of it), multisampling, wait for the GPU.
BENCHMARK(BM_HordeFrame)
    ->ArgNames({"width", "msaa", "gpu"})
    ->Args({720, 0, 0})
    ->Args({720, 0, 1})
    ->Args({405, 0, 1})
    ->Args({405, 4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
