// Draws small scenes offscreen through the window backend and checks the
// pixels: shapes land where the camera says, colours survive lighting, the
// interface draws images, fills, rounded corners and text, and the whole
// horde stays within a handful of draw calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/fresh_engine_test.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/render/visual.h"
#include "platform/scene/world.h"
#include "platform/setup/engine_setup.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"

using namespace platform;

namespace {

// The tests hard-code positions from this size, such as 180, 320 for the middle and the halved
// canvas units, so a change here has to be carried into them.
constexpr int kWidth = 360, kHeight = 640;

struct Pixel {
  int r, g, b;
};

class RenderTest : public fixture::FreshEngineTest {
 protected:
  static void SetUpTestSuite() {
    window_ = new Window();
    Window::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.display = Window::Display::Offscreen;
    o.multisample = 0;
    o.vsync = false;
    std::string err;
    if (!window_->Open(o, &err)) {
      skipReason_ = err;
      return;
    }
    renderer_ = new Renderer();
    if (!renderer_->Init({}, &err)) initError_ = err;
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << "no GL surface here: " << skipReason_;
    ASSERT_TRUE(initError_.empty()) << initError_;
    Screen::SetSize(window_->pixelWidth(), window_->pixelHeight());  // the suite's window, after the fresh start
    EngineSetup{}.Apply(world);
  }

  // A camera high above the origin looking down at the ground, tilted so
  // screen up follows world +z.
  Camera* AddCamera() {
    GameObject* o = world.CreateObject("Camera");
    o->transform.SetPosition({0, 24, -10});
    o->transform.LookAt({0, 0, 0}, Vector3::forward());
    Camera* cam = o->AddComponent<Camera>();
    // The frame loop tells the camera its screen; here the window is the screen.
    cam->pixelSize = {static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight())};
    return cam;
  }
  Visual* AddShape(const char* name, Shape shape, Vector3 pos, Vector3 size, Color c) {
    GameObject* o = world.CreateObject(name);
    o->transform.SetPosition(pos);
    Visual* v = o->AddComponent<Visual>();
    v->shape = shape;
    v->size = size;
    v->color = c;
    return v;
  }
  GameObject* AddCanvas() {
    GameObject* o = world.CreateObject("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }
  GameObject* AddUi(GameObject* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* o = world.CreateObject(name, &parent->transform);
    o->AddComponent<UIRect>()->Place(anchor, pos, size);
    return o;
  }
  void Render() {
    world.Step(1.0f / 60.0f);
    renderer_->BeginFrame(window_->pixelWidth(), window_->pixelHeight());
    renderer_->DrawWorld(world);
    renderer_->DrawUi(world, &window_->stick());
    renderer_->EndFrame();
    ASSERT_TRUE(renderer_->ReadPixels(pixels_, w_, h_));
  }
  // Screen pixels with y up, as the camera and the canvas count them.
  Pixel At(float x, float y) const {
    int ix = static_cast<int>(x), iy = h_ - 1 - static_cast<int>(y);
    const std::uint8_t* p = &pixels_[static_cast<std::size_t>((iy * w_ + ix) * 4)];
    return {p[0], p[1], p[2]};
  }
  Pixel AtWorld(Vector3 p) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(p);
    return At(s.x, s.y);
  }
  void Save(const std::string& name) const {
    Renderer::WritePng(::testing::TempDir() + name, pixels_, w_, h_);
  }

  World world;
  std::vector<std::uint8_t> pixels_;
  int w_ = 0, h_ = 0;
  static inline Window* window_ = nullptr;
  static inline Renderer* renderer_ = nullptr;
  static inline std::string skipReason_, initError_;
};

TEST_F(RenderTest, ShapesLandWhereTheCameraProjectsThemInTheirColours) {
  AddCamera();
  AddShape("Ground", Shape::Quad, {0, 0, 0}, {60, 1, 60}, Color::Hex(0x4a7a3a))->castShadow = false;
  AddShape("Red", Shape::Cube, {0, 1, 0}, {2, 2, 2}, Color{0.9f, 0.1f, 0.1f});
  AddShape("Blue", Shape::Sphere, {5, 1, 4}, {2, 2, 2}, Color{0.15f, 0.3f, 0.95f});
  Visual* flash = AddShape("Flash", Shape::Capsule, {-5, 1, 4}, {1.5f, 3, 1.5f}, Color{0.2f, 0.2f, 0.2f});
  // The capsule's own grey is 0.2, or 51 of 255, so the readings above 200 further down show the
  // flash whitening it.
  flash->flash = 1.0f;
  Render();
  Save("render_shapes.png");

  Pixel red = AtWorld({0, 2, 0});  // top face of the cube
  // Channels are compared with each other as well as with a floor, since lighting changes the
  // brightness but should keep the hue.
  EXPECT_GT(red.r, 120);
  EXPECT_LT(red.g, red.r / 2);
  EXPECT_LT(red.b, red.r / 2);
  Pixel blue = AtWorld({5, 1.5f, 4});
  EXPECT_GT(blue.b, 120);
  EXPECT_GT(blue.b, blue.r * 2);
  Pixel white = AtWorld({-5, 1.5f, 4});
  EXPECT_GT(white.r, 200);
  EXPECT_GT(white.g, 200);
  Pixel ground = AtWorld({-8, 0, -6});
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
  // Hidden objects are not drawn.
  world.Find("Red")->SetActive(false);
  Render();
  // The same point that read red before now shows the ground behind the cube, where green leads.
  Pixel gone = AtWorld({0, 2, 0});
  EXPECT_GT(gone.g, gone.r);
}

TEST_F(RenderTest, LooksOutsideTheViewAreLeftOutButOneReachingInStillDraws) {
  AddCamera();
  for (int i = 0; i < 50; ++i) AddShape("Far", Shape::Capsule, {200.0f + i, 1, 0}, {1, 2, 1}, Color::white());
  AddShape("Behind", Shape::Sphere, {0, 1, -60}, {1, 1, 1}, Color::white());
  // A long bar whose middle lies past the right edge while its end reaches in.
  Visual* bar = AddShape("Bar", Shape::Cube, {0, 1, 0}, {30, 2, 2}, Color{0.9f, 0.1f, 0.1f});
  Render();  // the camera learns the screen's size
  // Only the y is used. The camera isn't turned sideways, so points that differ only in x share a
  // screen row, and this row still runs through the bar after it moves.
  Vector3 edge = Camera::main() ? Camera::main()->WorldToScreenPoint({0, 1, 0}) : Vector3{};
  // Walks right in quarter units until the point projects at least 40 pixels past the right edge,
  // which avoids working out the view's width by hand.
  float x = 0.0f;
  while (Camera::main() && Camera::main()->WorldToScreenPoint({x, 1, 0}).x < kWidth + 40) x += 0.25f;
  // The bar is 30 long, so with its middle at x + 12 its left end lies at x - 3, back inside the
  // view.
  bar->transform()->SetPosition({x + 12.0f, 1, 0});
  Render();
  // The 50 far capsules and the sphere behind make 51. The count covers the last frame only, and
  // the bar must not be in it.
  EXPECT_EQ(renderer_->stats().culled, 51);
  Pixel inside = At(kWidth - 3, edge.y);
  EXPECT_GT(inside.r, 120) << "the bar's end is on screen though its middle is not";
  EXPECT_LT(inside.g, inside.r / 2);
}

TEST_F(RenderTest, AThousandShapesAndTwoHundredTextsTakeAHandfulOfDrawCalls) {
  AddCamera();
  // Nine by nine tiles of 8 units cover 72 x 72. The colours alternate like a chessboard, also for
  // negative sums, since an odd one gives -1, which still counts as true.
  for (int x = -4; x <= 4; ++x)
    for (int z = -4; z <= 4; ++z)
      AddShape("Tile", Shape::Quad, {x * 8.0f, 0, z * 8.0f}, {8, 1, 8},
               (x + z) % 2 ? Color::Hex(0x5f8a4a) : Color::Hex(0x588343))->castShadow = false;
  // Five kinds of enemy, each its own shape and colour, in a loose swarm.
  const Shape shapes[5] = {Shape::Capsule, Shape::Cube, Shape::Sphere, Shape::Cone, Shape::Cylinder};
  const Color kinds[5] = {Color::Hex(0xd9453b), Color::Hex(0x8e4fd6), Color::Hex(0xe0a020), Color::Hex(0x2f9fd8),
                          Color::Hex(0xe05a9a)};
  for (int i = 0; i < 1000; ++i) {
    // The angle is the golden angle in radians, which spreads the bodies evenly along a spiral.
    // The radius grows from 3 to about 16.3, and z is stretched by half again, to about 24 at
    // most.
    float a = static_cast<float>(i) * 2.39996f, r = 3.0f + 0.42f * std::sqrt(static_cast<float>(i));
    // Shape and colour change from one body to the next, so drawing in creation order without
    // grouping would switch shape for every body and break the draw call limit.
    int k = i % 5;
    Visual* v = AddShape("Enemy", shapes[k], {r * std::cos(a), 0.45f, r * std::sin(a) * 1.5f}, {0.6f, 0.9f, 0.6f},
                         kinds[k]);
    v->flash = i % 97 == 0 ? 0.8f : 0.0f;
  }
  Visual* player = AddShape("Player", Shape::Capsule, {0, 0.7f, 0}, {0.9f, 1.4f, 0.9f}, Color::Hex(0x35c46a));
  player->effect = VisualEffect::Glow;
  for (int g = 0; g < 5; ++g) {
    float size = 0.25f + 0.1f * static_cast<float>(g);
    Visual* gem = AddShape("Gem", Shape::Diamond, {-2.0f + g * 1.0f, 0.4f, -2.0f}, {size, size * 1.4f, size},
                           Color::Hex(0x3fd0ff));
    gem->unlit = false;
  }
  // Lifted 0.02 above the tiles, so the two flat shapes don't share a plane and fight over the
  // same depth.
  AddShape("Ring", Shape::Ring, {0, 0.02f, 0}, {3.5f, 1, 3.5f}, Color{1, 1, 1, 0.5f})->layerOrder = 1;
  GameObject* canvas = AddCanvas();
  // Ten columns 66 apart and twenty rows 45 apart: centres run from (60, 300) to (654, 1155),
  // inside the 720 x 1280 canvas.
  for (int i = 0; i < 200; ++i) {
    GameObject* o = AddUi(canvas, "Number", {0, 0}, {60.0f + static_cast<float>(i % 10) * 66.0f,
                                                     300.0f + static_cast<float>(i / 10) * 45.0f}, {64, 40});
    Text* t = o->AddComponent<Text>();
    // 37 and 140 share no factor, so the first 140 labels take each value from 5 to 144 once: 5 of
    // one digit, 90 of two and 45 of three. That averages more than the two glyphs a label the
    // last check counts on.
    t->text = std::to_string(5 + (i * 37) % 140);
    t->fontSize = 26;
    t->color = i % 7 == 0 ? Color::Hex(0xffd040) : Color::white();
    t->outline = true;
  }
  Render();
  Render();  // the second frame has every glyph in the atlas
  Save("render_horde.png");
  const RenderStats& s = renderer_->stats();
  std::printf("horde frame: %d draw calls, %d instances, %d ui quads, %.2f ms\n", s.drawCalls, s.instances,
              s.uiQuads, s.renderMs);
  // The scene holds 1088 shapes and 200 texts, so this limit can only be met by drawing many of
  // them per call.
  EXPECT_LE(s.drawCalls, 50);
  EXPECT_GE(s.instances + s.culled, 1000) << "every body is either drawn or outside the view";
  // The sum above would also hold if everything were culled; this floor rules that out.
  EXPECT_GE(s.instances, 500);
  EXPECT_GE(s.uiQuads, 200 * 2 * 2);  // at least two glyphs, outline and fill
}

TEST_F(RenderTest, InterfaceDrawsImagesFillsCornersAndText) {
  GameObject* canvas = AddCanvas();  // no scaler: 720 x 1280 fitted into 360 x 640, so 0.5 px per unit
  auto* panel = AddUi(canvas, "Panel", {0.5f, 0.5f}, {0, 300}, {400, 200})->AddComponent<Image>();
  panel->color = Color{0.1f, 0.2f, 0.9f};
  panel->cornerRadius = 60;
  auto* bar = AddUi(canvas, "Bar", {0.5f, 0.5f}, {0, -100}, {400, 60})->AddComponent<Image>();
  bar->color = Color{0.9f, 0.8f, 0.1f};
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  GameObject* label = AddUi(canvas, "Label", {0.5f, 0.5f}, {0, -350}, {600, 120});
  Text* text = label->AddComponent<Text>();
  text->text = "LEVEL 12";
  text->fontSize = 80;
  text->color = Color::white();
  text->outline = true;
  text->outlineWidth = 4;
  GameObject* fit = AddUi(canvas, "Fit", {0.5f, 0.5f}, {0, -500}, {300, 60});
  Text* fitted = fit->AddComponent<Text>();
  fitted->text = "A rather long line that has to shrink to fit";
  fitted->autoSize = true;
  fitted->minSize = 8;
  fitted->maxSize = 60;
  Render();
  Save("render_ui.png");

  auto canvasPx = [](float x, float y) { return Vector2{(360.0f + x) * 0.5f, (640.0f + y) * 0.5f}; };
  Vector2 centre = canvasPx(0, 300);
  EXPECT_GT(At(centre.x, centre.y).b, 180);
  // The panel spans -200 to 200 and 200 to 400. The corner's arc is centred at (-140, 340), and
  // this point is about 82 from it, beyond the radius of 60.
  Vector2 corner = canvasPx(-198, 398);  // inside the rectangle, outside the rounded corner
  EXPECT_LT(At(corner.x, corner.y).b, 100);
  // Half of a bar from -200 to 200 ends at x 0, so -150 lies in the filled part and 150 in the
  // empty one.
  Vector2 filled = canvasPx(-150, -100), empty = canvasPx(150, -100);
  EXPECT_GT(At(filled.x, filled.y).r, 180);
  EXPECT_LT(At(empty.x, empty.y).r, 100);
  // The label has bright fill and dark outline pixels in its rectangle.
  int bright = 0, dark = 0;
  // Steps of one canvas unit are half a pixel, so each pixel is counted four times: the 400 bright
  // hits below stand for about 100 pixels and the 200 dark ones for 50.
  for (float y = -400; y < -300; y += 1)
    for (float x = -300; x < 300; x += 1) {
      Vector2 p = canvasPx(x, y);
      Pixel px = At(p.x, p.y);
      bright += px.r > 220 && px.g > 220 && px.b > 220;
      dark += px.r < 12 && px.g < 12 && px.b < 12;
    }
  EXPECT_GT(bright, 400);
  EXPECT_GT(dark, 200);
  EXPECT_GE(fitted->fontSizeUsed, 8.0f);
  // The 44 characters have about 7 units each in a width of 300, so the size has to settle far
  // below the maximum of 60.
  EXPECT_LT(fitted->fontSizeUsed, 30.0f);
}

TEST_F(RenderTest, NamedSpritesAreShapesInsideTheirRectangle) {
  GameObject* canvas = AddCanvas();
  const char* names[] = {"circle", "ring", "soft", "heart", "star", "diamond", "triangle", "cross",
                         "check", "pause", "play", "plus", "arrow", "gradient", "frame", "radial"};
  const int count = static_cast<int>(sizeof names / sizeof names[0]);
  for (int i = 0; i < count; ++i) {
    // Four columns 160 apart and rows 200 apart leave gaps between the 140 wide images, so no
    // sample hits a neighbour. The checking loop repeats this formula, and both must stay in step.
    Vector2 pos{-240.0f + static_cast<float>(i % 4) * 160.0f, 360.0f - static_cast<float>(i / 4) * 200.0f};
    auto* img = AddUi(canvas, names[i], {0.5f, 0.5f}, pos, {140, 140})->AddComponent<Image>();
    img->sprite = names[i];
    img->color = Color::Hex(0xffcc33);
    // This entry names a test case, not a sprite: it is a circle with a partial fill.
    if (std::string(names[i]) == "radial") {
      img->sprite = "circle";
      img->fillMethod = FillMethod::Radial360;
      img->fillAmount = 0.25f;  // the quarter from twelve to three o'clock
    }
  }
  Render();
  Save("render_sprites.png");
  auto px = [](Vector2 canvasPos) { return Vector2{(360.0f + canvasPos.x) * 0.5f, (640.0f + canvasPos.y) * 0.5f}; };
  for (int i = 0; i < count; ++i) {
    Vector2 c{-240.0f + static_cast<float>(i % 4) * 160.0f, 360.0f - static_cast<float>(i / 4) * 200.0f};
    std::string name = names[i];
    // Four units inside the top left corner of the 140 square. A full circle reaches 70 from the
    // centre and this point is about 93 away.
    Vector2 corner = px(c + Vector2{-66, 66});
    if (name != "gradient" && name != "frame") {
      EXPECT_LT(At(corner.x, corner.y).r, 100) << name << " corner";
    }
    Vector2 centre = px(c);
    // The middle of these isn't checked. For the radial fill it is the tip of the wedge, where a
    // pixel could fall on either side.
    bool hollow = name == "ring" || name == "frame" || name == "cross" || name == "check" || name == "pause" ||
                  name == "radial";
    if (!hollow) {
      EXPECT_GT(At(centre.x, centre.y).r, 150) << name << " centre";
    }
  }
  // The radial entry is the last of 16, in column 3 and row 3, so its centre is (240, -240). The
  // two points lie about 42 from it, well within the circle, and differ only in the quarter they
  // fall in.
  Vector2 c{-240.0f + 3 * 160.0f, 360.0f - 3 * 200.0f};
  Vector2 upperRight = px(c + Vector2{30, 30}), lowerLeft = px(c + Vector2{-30, -30});
  EXPECT_GT(At(upperRight.x, upperRight.y).r, 150);
  EXPECT_LT(At(lowerLeft.x, lowerLeft.y).r, 100);
}

// Eight badges side by side, each a red box, a green disc on it and a blue
// box on that: the badges' layers share draws (three in all, not 24), and in
// each badge the later layer still covers the earlier ones.
TEST_F(RenderTest, InterfaceLayersShareDrawsAcrossBadgesAndKeepTheirOrderWhereTheyOverlap) {
  GameObject* canvas = AddCanvas();  // 720 x 1280 units into 360 x 640 pixels
  const Color red{0.9f, 0.1f, 0.1f}, green{0.1f, 0.9f, 0.1f}, blue{0.1f, 0.1f, 0.9f};
  auto layer = [&](float x, const char* sprite, float size, Color c) {
    auto* img = AddUi(canvas, "Layer", {0.5f, 0.5f}, {x, 0}, {size, size})->AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
  };
  for (int i = 0; i < 8; ++i) {
    const float x = -315.0f + 90.0f * static_cast<float>(i);
    layer(x, "", 80, red);
    layer(x, "circle", 60, green);
    layer(x, "", 20, blue);
  }
  Render();
  EXPECT_EQ(renderer_->stats().drawCalls, 3);
  for (int i = 0; i < 8; ++i) {
    const float x = 180.0f + (-315.0f + 90.0f * static_cast<float>(i)) * 0.5f;
    Pixel middle = At(x, 320), disc = At(x + 10, 320), corner = At(x - 18, 320 + 18);
    EXPECT_GT(middle.b, 180) << "badge " << i;
    EXPECT_LT(middle.g, 60) << "badge " << i;
    EXPECT_GT(disc.g, 180) << "badge " << i;
    EXPECT_GT(corner.r, 180) << "badge " << i;
    EXPECT_LT(corner.g, 60) << "badge " << i;
  }
}

// A registered picture: a long box turned a quarter turn lies across its
// rectangle, a stretched circle fills a wide layer, and the image's colour tints both.
TEST_F(RenderTest, PicturesDrawTheirLayersTurnedStretchedAndTinted) {
  SpriteDef def;
  def.size = {200, 100};
  def.layers.push_back({"box", Color::white(), {0, 0}, {20, 180}, 90.0f, 0.0f});     // lies along x
  def.layers.push_back({"circle", Color::Hex(0x00ff00), {60, 30}, {60, 20}, 0.0f, 0.0f});
  SpriteLibrary::Register("test.picture", def);
  // The bounds come back in hundredths of the registered size, 200 x 100 giving 2 and 1, and an
  // unknown name gives 0.
  EXPECT_FLOAT_EQ(SpriteLibrary::Bounds("test.picture").x, 2.0f);
  EXPECT_FLOAT_EQ(SpriteLibrary::Bounds("test.picture").y, 1.0f);
  EXPECT_FLOAT_EQ(SpriteLibrary::Bounds("no.such").x, 0.0f);
  GameObject* canvas = AddCanvas();
  // Canvas units are half pixels here: the picture covers 200 x 100 pixels around the centre.
  auto* img = AddUi(canvas, "picture", {0.5f, 0.5f}, {0, 0}, {400, 200})->AddComponent<Image>();
  img->sprite = "test.picture";
  img->color = Color{1.0f, 0.5f, 1.0f, 1.0f};
  Render();
  // Registered pictures are shared by the whole process. The pixels have been read by now, so the
  // entry can go before a later test sees it.
  SpriteLibrary::Clear();
  // One picture unit is one pixel at this size, so the offsets below are layer coordinates from
  // the centre.
  const float cx = 180.0f, cy = 320.0f;
  Pixel bar = At(cx - 70, cy);
  EXPECT_GT(bar.r, 200);
  EXPECT_NEAR(bar.g, 128, 20);   // tinted
  EXPECT_LT(At(cx, cy + 30).r, 60);  // the turned box is thin across y
  // The circle is 60 wide, so 22 from its middle is inside. Kept round at its height of 20, it
  // would end at 10.
  Pixel blob = At(cx + 60 + 22, cy + 30);  // inside the wide circle, past a round one's edge
  // The tint halves the layer's full green to about 128 and leaves its red at 0.
  EXPECT_GT(blob.g, 100);
  EXPECT_LT(blob.r, 60);
  EXPECT_LT(At(cx + 60, cy + 30 + 14).g, 60);  // the circle is squashed to 20 high
}

TEST_F(RenderTest, PressAndDragShowsTheFloatingStickAndReportsItsVector) {
  using PE = Window::PointerEvent;
  // 0.13 of 360 is 46.8 pixels, the stick's reach from the point of the press.
  const float radius = 0.13f * static_cast<float>(kWidth);
  auto frame = [this] {
    Input::NewFrame();
    window_->PollEvents();
  };
  // An empty frame first takes in events queued before the test, so they can't mix with the press.
  frame();
  window_->SimulatePointer(PE::Down, 180, 320);
  frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_NEAR(Input::pointerPosition().y, 640 - 320, 1.0f);  // y up
  EXPECT_TRUE(window_->stick().visible);
  // The offset is cut to 23 whole pixels, and 23 / 46.8 is 0.49, hence the tolerance of 0.05.
  window_->SimulatePointer(PE::Move, 180 + static_cast<int>(radius * 0.5f), 320);
  frame();
  EXPECT_NEAR(Input::joystick().x, 0.5f, 0.05f);
  EXPECT_NEAR(Input::joystick().y, 0.0f, 0.01f);
  // Window y runs down, so subtracting moves up: 140 pixels, about three times the radius.
  window_->SimulatePointer(PE::Move, 180, 320 - static_cast<int>(radius * 3));
  frame();
  EXPECT_NEAR(Input::joystick().y, 1.0f, 0.01f);  // clamped at the rim; screen up is +y
  AddCanvas();
  Render();
  Save("render_stick.png");
  Pixel knob = At(180, 320 + radius);
  EXPECT_GT(knob.r, 180);  // the white knob is drawn where the stick points
  window_->SimulatePointer(PE::Up, 180, 100);
  frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(window_->stick().visible);
  EXPECT_EQ(Input::joystick().magnitude(), 0.0f);
}

TEST_F(RenderTest, KeysSteerWhenNoStickIsHeld) {
  auto frame = [this] {
    Input::NewFrame();
    window_->PollEvents();
  };
  window_->SimulateKey(Key::D, true);
  window_->SimulateKey(Key::Up, true);
  frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::D));
  // Right and up together give (1, 1), scaled to length 1, so a diagonal is no faster than a
  // straight move.
  EXPECT_NEAR(Input::joystick().x, 0.7071f, 0.001f);
  EXPECT_NEAR(Input::joystick().y, 0.7071f, 0.001f);
  window_->SimulateKey(Key::D, false);
  window_->SimulateKey(Key::Up, false);
  window_->SimulateKey(Key::Escape, true);
  frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_EQ(Input::joystick().magnitude(), 0.0f);
  // The key is let go and polled, so the shared input state holds nothing down for the tests that
  // follow.
  window_->SimulateKey(Key::Escape, false);
  frame();
}

TEST(SdlAudioTest, MixesClipsAtTheirPitchAndFreesTheVoice) {
  SdlAudio audio;
  audio.OpenManual(44100, 1);
  AudioClip clip;
  clip.samples.assign(100, 0.5f);
  audio.Play(clip, 1.0f, 2.0f);
  EXPECT_EQ(audio.voicesPlaying(), 1);
  std::vector<float> out(200, 0.0f);
  // At double pitch the 100 samples last 50 of these 200 frames, so the clip ends within this one
  // call and its voice is free right after it.
  audio.Mix(out.data(), 200);
  int sounding = 0;
  for (float s : out) sounding += s > 0.3f;
  EXPECT_NEAR(sounding, 50, 1);  // twice the pitch: half the length
  EXPECT_EQ(audio.voicesPlaying(), 0);
}

// The music voice loops its clip, eases to the volume asked, and at volume 0
// holds its place, so paused music goes on where it stopped.
TEST(SdlAudioTest, MusicLoopsEasesInAndHoldsItsPlaceWhileSilent) {
  SdlAudio audio;
  audio.OpenManual(1000, 1);
  AudioClip tune;
  tune.sampleRate = 1000;
  tune.samples.assign(300, 0.5f);
  audio.SetMusic(&tune, 1.0f);
  std::vector<float> out(1000, 0.0f);
  audio.Mix(out.data(), 1000);  // a second: the tune three times and a bit
  EXPECT_LT(out[10], out[400]) << "eases in";
  EXPECT_GT(out[999], 0.3f) << "still playing after its end: it loops";
  audio.SetMusic(&tune, 0.0f);
  audio.Mix(out.data(), 1000);
  EXPECT_NEAR(out[999], 0.0f, 1e-6f) << "silent";
  audio.SetMusic(nullptr, 0.0f);
  audio.Mix(out.data(), 100);
  EXPECT_NEAR(out[50], 0.0f, 1e-6f);
}

TEST(PngTest, WritesAPngFile) {
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
  std::string path = ::testing::TempDir() + "tiny.png";
  ASSERT_TRUE(Renderer::WritePng(path, rgba, 4, 4));
  std::ifstream f(path, std::ios::binary);
  // Zeroed, so a file that is missing or too short fails the comparison instead of reading
  // leftovers.
  char sig[4] = {};
  f.read(sig, 4);
  // A PNG file opens with a non-text byte, and the three letters follow it.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

}  // namespace
