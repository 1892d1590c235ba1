// Frames drawn in a real window (under Xvfb on CI: Mesa's software GL), read back and checked for what a
// player must see. Skipped when no display can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "engine/log.h"
#include "platform/renderer.h"
#include "platform/scene_view.h"
#include "platform/screenshot.h"
#include "platform/software_gl.h"
#include "platform/gl.h"
#include "platform/window.h"
#include "tests/platform/scene_kit.h"

namespace platform::test {
namespace {

// A fixed step, so that animation and particles are equally far along after the same number of
// frames on any machine.
constexpr float kFrame = 1.0f / 60.0f;
const glm::vec4 kSky{0.55f, 0.78f, 0.95f, 1.0f};
const glm::vec4 kDesk{0.96f, 0.62f, 0.30f, 1.0f};
const glm::vec4 kFloor{0.62f, 0.84f, 0.72f, 1.0f};
const glm::vec4 kRed{0.93f, 0.22f, 0.28f, 1.0f};
const glm::vec4 kBlue{0.20f, 0.42f, 0.96f, 1.0f};
const glm::vec4 kGreen{0.30f, 0.80f, 0.42f, 1.0f};
// The direction the light travels: down and towards +x and +z, so shadows fall on that side of the
// boxes.
const glm::vec3 kSun = glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f));

// Where a world point lands on the screen, in pixels with y up.
glm::vec2 ToPixel(const SceneView& view, glm::vec3 world) {
  const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
  // The perspective divide. It gives a meaningful place only for points in front of the camera,
  // where w is positive.
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to the viewport: 0 lands on 270 in a window 540 wide.
  return (ndc * 0.5f + 0.5f) * glm::vec2(view.viewport);
}

// Each test gets a new engine, window and renderer from SetUp, builds a scene, calls Draw and
// probes the pixels of the returned frame. Tests that need another size or other options call Open
// again, which replaces the window and the renderer but keeps the engine.
class WindowRender : public ::testing::Test {
 protected:
  void SetUp() override { Open({}); }

  void Open(const RendererOptions& options, int width = 540, int height = 960) {
    // The renderer goes first, since its GL objects belong to the window's context. The members
    // are declared in the order that gives the same sequence on destruction.
    renderer_.reset();
    window_.reset();
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.visible = false;
    try {
      window_ = std::make_unique<Window>(o);
    } catch (const WindowError& e) {
      // Leaves renderer_ null. SetUp opens a window before any test body runs, so without a
      // display the body is skipped and never meets the null pointer.
      GTEST_SKIP() << "no display to draw in: " << e.what();
    }
    // Made after the window, because it needs a GL context to create its objects in.
    renderer_ = std::make_unique<Renderer>(engine_, options);
  }

  // Runs `frames` frames as the window backend does and reads the last one back. With `poll` false the test
  // reports the input itself.
  Frame Draw(int frames = 2, bool poll = true) {
    Frame f;
    for (int i = 0; i < frames; ++i) {
      if (poll) window_->PollInput(engine_);
      // Input is read before the tick and the tick runs before drawing, so a frame shows the
      // effect of its own input.
      engine_.Tick(kFrame);
      renderer_->Draw(engine_, window_->FramebufferSize());
      // Read before the swap: afterwards the contents of the back buffer are undefined.
      if (i + 1 == frames) ReadFramebuffer(window_->FramebufferSize(), f.picture);
      window_->SwapBuffers();
    }
    return f;
  }

  // The desk scene: a camera over a desk with two boxes on it, a title and a button.
  void BuildDeskScene() {
    engine_.BeginBuild();
    AddCamera(engine_, {0.0f, 6.2f, -6.8f}, {0.0f, 0.0f, 0.9f}, kSky);
    AddLight(engine_, kSun).intensity = 0.8f;
    // The floor's upper side is at -1.05 + 0.05 = -1, exactly where the desk's underside is.
    AddBox(engine_, "Floor", {0.0f, -1.05f, 2.0f}, {30.0f, 0.1f, 30.0f}, kFloor).material.castShadow = false;
    // The desk's top is at -0.5 + 0.5 = 0. The boxes stand on it because each is centred at half
    // its height, and the shadow test relies on y = 0 for its points.
    AddBox(engine_, "Desk", {0.0f, -0.5f, 0.5f}, {4.2f, 1.0f, 6.0f}, kDesk);
    AddBox(engine_, "RedBox", {-0.9f, 0.35f, 0.2f}, {0.7f, 0.7f, 0.7f}, kRed);
    AddBox(engine_, "BlueBox", {1.0f, 0.25f, 1.4f}, {0.5f, 0.5f, 0.5f}, kBlue);
    auto& canvas = AddCanvas(engine_);
    auto& title = AddRect(engine_, canvas, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {940.0f, 200.0f});
    auto& text = title.gameObject().AddComponent<engine::ui::Text>();
    text.text = "deskdarts";
    text.fontSize = 130.0f;
    // The desk scene test counts the dark pixels this outline adds.
    text.outline = true;
    auto& button = AddRect(engine_, canvas, "Play", {0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 170.0f});
    auto& image = button.gameObject().AddComponent<engine::ui::Image>();
    image.sprite = "round";
    image.color = kGreen;
    button.gameObject().AddComponent<engine::ui::Button>();
    auto& label = AddRect(engine_, button.gameObject(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 170.0f});
    label.gameObject().AddComponent<engine::ui::Text>().text = "PLAY";
    label.gameObject().GetComponent<engine::ui::Text>()->fontSize = 80.0f;
    engine_.EndBuild();
  }

  // The name must belong to an object with a RectTransform; neither lookup is checked. The result
  // is in screen pixels with y up, as the frame's probes take them.
  engine::ScreenRect RectOf(const std::string& name) {
    return engine_.FindByName(name)->GetComponent<engine::ui::RectTransform>()->PixelRect();
  }

  static void Save(const Frame& f, const std::string& name) {
    // An unset variable and an empty one both lead to the temporary folder.
    const char* dir = std::getenv("DESKDARTS_SCREENSHOT_DIR");
    SavePng(f.picture, std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / name);
  }

  engine::Engine engine_{{}};
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(WindowRender, ReportsTheFramebufferSizeToTheEngine) {
  Open({}, 360, 640);
  // Puts a wrong size into the engine first, so that 360 x 640 can only have come from the frame
  // drawn next.
  engine_.screen().Resize(1, 1);
  Draw(1);
  EXPECT_EQ(engine_.screen().width, 360);
  EXPECT_EQ(engine_.screen().height, 640);
}

TEST_F(WindowRender, DeskSceneShowsDeskBoxesTitleAndButton) {
  BuildDeskScene();
  const Frame f = Draw(3);
  Save(f, "desk_scene.png");
  const int w = f.picture.width, h = f.picture.height;
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);

  // The desk fills most of the middle of the screen.
  const int middle = f.Count(w / 4, h * 2 / 5, w * 3 / 4, h * 3 / 5, [](glm::vec3 c) { return LooksLike(c, kDesk); });
  EXPECT_GT(middle, (w / 2) * (h / 5) / 2);
  // Both boxes show.
  EXPECT_GT(f.Count(0, 0, w, h, [](glm::vec3 c) { return LooksLike(c, kRed); }), 1500);
  EXPECT_GT(f.Count(0, 0, w, h, [](glm::vec3 c) { return LooksLike(c, kBlue); }), 800);

  // The title: light letters with a dark outline inside its rectangle.
  const engine::ScreenRect title = RectOf("Title");
  const int x0 = static_cast<int>(title.min.x), y0 = static_cast<int>(title.min.y);
  const int x1 = static_cast<int>(title.max.x), y1 = static_cast<int>(title.max.y);
  const int area = (x1 - x0) * (y1 - y0);
  // At least a twentieth of the rectangle must be nearly white, and below a fortieth dark. Shares
  // of the area, not exact shapes, keep the test independent of the installed font.
  EXPECT_GT(f.Count(x0, y0, x1, y1, [](glm::vec3 c) { return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f; }), area / 20);
  EXPECT_GT(f.Count(x0, y0, x1, y1, [](glm::vec3 c) { return Luma(c) < 0.2f; }), area / 40);

  // The button: a green rounded rectangle (its corner shows what is behind) with a light label.
  const engine::ScreenRect play = RectOf("Play");
  // Probed at nine tenths of the button's width, since a letter of the label could cover the
  // centre.
  EXPECT_TRUE(LooksLike(f.At(play.Center() + glm::vec2(play.Size().x * 0.4f, 0.0f)), kGreen));
  EXPECT_FALSE(LooksLike(f.At(play.min + glm::vec2(1.0f)), kGreen));
  EXPECT_GT(f.Count(static_cast<int>(play.min.x), static_cast<int>(play.min.y), static_cast<int>(play.max.x),
                    static_cast<int>(play.max.y), [](glm::vec3 c) { return Luma(c) > 0.95f; }),
            500);
  // The title, the rounded button and its label must all go out together, so shapes and glyphs
  // have to share one batch.
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 1);
  EXPECT_TRUE(renderer_->stats().shadowed);
}

TEST_F(WindowRender, ShadowsFallOnTheDeskAwayFromTheLight) {
  BuildDeskScene();
  // The view is filled in by drawing, so one frame comes before the probe points are worked out.
  Draw(1);
  const SceneView& view = renderer_->view();
  // A point on the desk just past the red box, along the light's direction across the desk, and one in the
  // open near the desk's front edge.
  const glm::vec3 across = glm::normalize(glm::vec3(kSun.x, 0.0f, kSun.z));
  // For each unit of height the light moves 0.57 sideways, so the box, 0.7 high, throws a shadow
  // about 0.4 long. The point is near x = -0.43, just past the box's side at -0.55 and well within
  // that reach.
  const glm::vec3 shaded = glm::vec3(-0.9f, 0.0f, 0.2f) + across * 0.6f;
  // Still on the desk, whose corner is at (-2.1, -2.5), but on the side the light comes from, so
  // neither box can shade it.
  const glm::vec3 open = {-1.5f, 0.0f, -1.8f};
  const Frame f = Draw(1);
  const glm::vec3 inShadow = f.At(ToPixel(view, shaded)), inSun = f.At(ToPixel(view, open));
  // The shaded point must still have the desk's hue; otherwise a probe that hit something dark
  // would pass as shadow.
  EXPECT_TRUE(LooksLike(inShadow, kDesk, 0.1f));
  EXPECT_LT(Luma(inShadow), Luma(inSun) * 0.85f) << "no shadow beside the box";
}

TEST_F(WindowRender, MeshesOutsideTheViewAreNotDrawnAndSoftwareGlDrawsWithoutMultisampling) {
  BuildDeskScene();
  // Behind the camera, and beside the view: neither can show.
  AddBox(engine_, "Behind", {0.0f, 7.0f, -10.0f}, {1.0f, 1.0f, 1.0f}, kRed);
  AddBox(engine_, "Aside", {40.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, kRed);
  const Frame f = Draw(2);
  // Six boxes exist by now, so the two out of view must have been left out of the count.
  EXPECT_EQ(renderer_->stats().meshesDrawn, 4);  // floor, desk and the two boxes on it
  EXPECT_GT(f.Count(0, 0, f.picture.width, f.picture.height, [](glm::vec3 c) { return LooksLike(c, kRed); }), 1500);
  // The skip comes last, so the checks above still run on a GPU, where the number of samples is
  // not fixed by this test.
  if (!SoftwareGl()) GTEST_SKIP() << "drawn by a GPU: " << window_->Describe();
  // Starts at -1 so that a query that writes nothing cannot pass for zero samples.
  GLint samples = -1;
  glGetIntegerv(GL_SAMPLES, &samples);
  EXPECT_EQ(samples, 0) << window_->Describe();
}

TEST_F(WindowRender, TransparentMeshesBlendBackToFront) {
  engine_.BeginBuild();
  // The camera looks along +z from -5, so the pane at z = -1 is 4 away and the one at z = 1 is 6
  // away.
  AddCamera(engine_, {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  // The near pane is made first, so drawing in creation order would put the far one on top.
  for (auto [name, z, color] : {std::tuple{"Near", -1.0f, kRed}, std::tuple{"Far", 1.0f, kBlue}}) {
    auto& object = engine_.CreateObject(name);
    object.transform().SetLocalPosition({0.0f, 0.0f, z});
    auto& pane = object.AddComponent<engine::MeshRenderer>();
    pane.mesh = std::make_shared<engine::Mesh>();
    for (glm::vec2 p : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      pane.mesh->vertices.push_back({glm::vec3(p * 1.5f, 0.0f)});
    pane.mesh->indices = {0, 1, 2, 0, 2, 3};
    pane.material.color = glm::vec4(glm::vec3(color), 0.6f);
    pane.material.transparent = true;
    // Without lighting, the pixel depends on the two colours and their alpha alone.
    pane.material.unlit = true;
  }
  engine_.EndBuild();
  const Frame f = Draw(1);
  const glm::vec3 c = f.At(270, 480);
  // Near over far over black: 0.6 near + 0.24 far.
  EXPECT_NEAR(c.r, 0.6f * kRed.r + 0.24f * kBlue.r, 0.03f);
  EXPECT_NEAR(c.b, 0.6f * kRed.b + 0.24f * kBlue.b, 0.03f);
}

// One image per case, each probed at points given as parts of its rectangle.
TEST_F(WindowRender, ImagesDrawTheirShapesFillsAndPictures) {
  using engine::ui::Image;
  // The rows run from top to bottom: red and green appear above blue and white, as the picture's
  // probes check.
  engine::Picture quadrants{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
  engine_.resources().RegisterPicture("Test/Quadrants", quadrants);
  // Both pixels are red, so only the shape matters: at 2 to 1 it covers the middle half of a
  // square's height and leaves the background showing at a tenth.
  engine_.resources().RegisterPicture("Test/Wide", engine::Picture{2, 1, {255, 0, 0, 255, 255, 0, 0, 255}});
  // The probes expect the sky colour behind the images although this test calls no AddCamera.
  const glm::vec3 bg(kSky), yellow(1.0f, 0.85f, 0.1f);
  struct Probe {
    // A share of the image's rectangle, counted from its lower left corner.
    glm::vec2 at;
    glm::vec3 expect;
  };
  struct Case {
    const char* name;
    std::function<void(Image&)> setup;
    std::vector<Probe> probes;
  };
  const auto filled = [](Image::FillMethod method, float amount) {
    // Captures by value, because the returned function runs long after method and amount have gone
    // out of scope.
    return [=](Image& i) {
      i.type = Image::Type::Filled;
      i.fillMethod = method;
      i.fillAmount = amount;
    };
  };
  // The names also become object names, by which RectOf finds the images again, so they must
  // differ. The fills start at the left and at the bottom; a radial fill of 0.25 covers the upper
  // right quarter alone.
  const std::vector<Case> cases = {
      {"rect", [](Image&) {}, {{{0.02f, 0.02f}, yellow}, {{0.5f, 0.5f}, yellow}}},
      {"round", [](Image& i) { i.sprite = "round"; }, {{{0.01f, 0.01f}, bg}, {{0.5f, 0.03f}, yellow}, {{0.5f, 0.5f}, yellow}}},
      {"circle", [](Image& i) { i.sprite = "circle"; }, {{{0.1f, 0.1f}, bg}, {{0.5f, 0.06f}, yellow}, {{0.94f, 0.5f}, yellow}}},
      {"horizontal half", filled(Image::FillMethod::Horizontal, 0.5f), {{{0.25f, 0.5f}, yellow}, {{0.75f, 0.5f}, bg}}},
      {"vertical third", filled(Image::FillMethod::Vertical, 0.3f), {{{0.5f, 0.15f}, yellow}, {{0.5f, 0.6f}, bg}}},
      {"radial quarter",
       filled(Image::FillMethod::Radial360, 0.25f),
       {{{0.75f, 0.75f}, yellow}, {{0.75f, 0.25f}, bg}, {{0.25f, 0.75f}, bg}, {{0.25f, 0.25f}, bg}}},
      {"simple ignores fill", [](Image& i) { i.fillAmount = 0.2f; }, {{{0.9f, 0.5f}, yellow}}},
      {"picture",
       [](Image& i) {
         i.sprite = "Test/Quadrants";
         // White leaves the picture's own colours as they are, in place of the yellow every image
         // starts with.
         i.color = glm::vec4(1.0f);
       },
       {{{0.2f, 0.8f}, {1, 0, 0}}, {{0.8f, 0.8f}, {0, 1, 0}}, {{0.2f, 0.2f}, {0, 0, 1}}, {{0.8f, 0.2f}, {1, 1, 1}}}},
      {"picture keeping its aspect",
       [](Image& i) {
         i.sprite = "Test/Wide";
         i.color = glm::vec4(1.0f);
         i.preserveAspect = true;
       },
       {{{0.5f, 0.1f}, bg}, {{0.5f, 0.5f}, {1, 0, 0}}}},
      {"missing picture shows its colour", [](Image& i) { i.sprite = "Test/Missing"; }, {{{0.5f, 0.5f}, yellow}}},
  };
  std::vector<std::string> errors;
  const auto previous = engine::log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  engine_.BeginBuild();
  auto& canvas = AddCanvas(engine_);
  for (size_t i = 0; i < cases.size(); ++i) {
    // Two columns with rows going down: case 3 lands at (0.75, 0.71), and the tenth and last at a
    // height of 0.14.
    const glm::vec2 cell(0.25f + 0.5f * static_cast<float>(i % 2), 0.9f - 0.19f * static_cast<float>(i / 2));
    auto& rect = AddRect(engine_, canvas, cases[i].name, cell, {0.0f, 0.0f}, {300.0f, 300.0f});
    rect.pivot = {0.5f, 0.5f};
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = glm::vec4(yellow, 1.0f);
    // Runs after the default colour is set, so that a case can override it.
    cases[i].setup(image);
  }
  engine_.EndBuild();
  const Frame f = Draw(1);
  // Restored only after drawing, so an error raised while building or drawing is caught.
  engine::log::SetSink(previous);
  Save(f, "images.png");
  for (const Case& c : cases) {
    const engine::ScreenRect r = RectOf(c.name);
    for (const Probe& p : c.probes) {
      const glm::vec3 seen = f.At(r.min + r.Size() * p.at);
      EXPECT_LT(glm::distance(seen, p.expect), 0.12f)
          << c.name << " at (" << p.at.x << ", " << p.at.y << "): saw " << seen.r << " " << seen.g << " " << seen.b;
    }
  }
  // Exactly one error is allowed: the missing picture must be reported, and the other nine cases
  // must stay silent.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Test/Missing"), std::string::npos);
}

TEST_F(WindowRender, PressedButtonDrawsSmallerAndDarker) {
  engine_.BeginBuild();
  auto& canvas = AddCanvas(engine_);
  auto& rect = AddRect(engine_, canvas, "Button", {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 200.0f});
  rect.gameObject().AddComponent<engine::ui::Image>().color = kGreen;
  rect.gameObject().AddComponent<engine::ui::Button>();
  engine_.EndBuild();
  const engine::ScreenRect r = rect.PixelRect();
  // Three pixels inside the left edge at half height: green while the button has its full size,
  // background once it shrinks about its centre.
  const glm::vec2 nearEdge = r.min + glm::vec2(3.0f, r.Size().y * 0.5f);

  const Frame up = Draw(1, false);
  engine::Touch finger;
  finger.position = r.Center();
  engine_.input().SetTouches({finger});
  // Without polling, so that the window's own mouse state cannot replace the touch set above.
  const Frame down = Draw(1, false);

  EXPECT_TRUE(LooksLike(up.At(nearEdge), kGreen));
  EXPECT_FALSE(LooksLike(down.At(nearEdge), kGreen)) << "the pressed button did not shrink";
  EXPECT_LT(Luma(down.At(r.Center())), Luma(up.At(r.Center())) * 0.9f) << "the pressed button did not darken";
}

// Sprites, lines, 3D text and particles, each in its own part of the screen.
TEST_F(WindowRender, EffectsDrawOverTheScene) {
  const glm::vec4 magenta{0.9f, 0.1f, 0.9f, 1.0f}, cyan{0.1f, 0.9f, 0.9f, 1.0f}, yellow{1.0f, 0.9f, 0.1f, 1.0f};
  engine_.BeginBuild();
  AddCamera(engine_, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.12f, 1.0f});
  auto& sprite = engine_.CreateObject("Sprite");
  sprite.transform().SetLocalPosition({-1.5f, 3.0f, 0.0f});
  auto& s = sprite.AddComponent<engine::SpriteRenderer>();
  s.color = magenta;
  s.faceCamera = true;
  auto& line = engine_.CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.width = 0.3f;
  line.color = cyan;
  line.SetPosition(0, {-3.0f, 0.0f, 0.0f});
  line.SetPosition(1, {3.0f, 0.0f, 0.0f});
  auto& label = engine_.CreateObject("Label");
  label.transform().SetLocalPosition({0.0f, -3.0f, 0.0f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.text = "88";
  text.characterSize = 1.5f;
  text.color = yellow;
  auto& burst = engine_.CreateObject("Burst");
  burst.transform().SetLocalPosition({1.5f, 3.0f, 0.0f});
  auto& particles = burst.AddComponent<engine::ParticleEffect>();
  // All thirty particles start at once. After three frames, 0.05 seconds, they have moved about
  // 0.01 units and are far from their two-second end, so they are still gathered where the test
  // looks.
  particles.burst = true;
  particles.particleCount = 30;
  particles.startSpeed = 0.2f;
  particles.startSize = 0.4f;
  particles.lifetime = 2.0f;
  particles.duration = 2.0f;
  particles.color = glm::vec4(1.0f, 0.5f, 0.1f, 1.0f);
  particles.playOnCreate = true;
  engine_.EndBuild();
  const Frame f = Draw(3);
  Save(f, "effects.png");
  const SceneView& view = renderer_->view();
  EXPECT_TRUE(LooksLike(f.At(ToPixel(view, {-1.5f, 3.0f, 0.0f})), magenta));
  EXPECT_TRUE(LooksLike(f.At(ToPixel(view, {0.0f, 0.0f, 0.0f})), cyan));
  const glm::vec2 t = ToPixel(view, {0.0f, -3.0f, 0.0f});
  // Counts within a box around the label instead of probing a point, as the exact place of the
  // strokes depends on the font.
  EXPECT_GT(f.Count(static_cast<int>(t.x) - 80, static_cast<int>(t.y) - 60, static_cast<int>(t.x) + 80,
                    static_cast<int>(t.y) + 60, [&](glm::vec3 c) { return LooksLike(c, glm::vec3(yellow)); }),
            400);
  const glm::vec2 b = ToPixel(view, {1.5f, 3.0f, 0.0f});
  // The bounds on the colour are loose, so that particles blended with the background or with each
  // other still count.
  EXPECT_GT(f.Count(static_cast<int>(b.x) - 40, static_cast<int>(b.y) - 40, static_cast<int>(b.x) + 40,
                    static_cast<int>(b.y) + 40, [](glm::vec3 c) { return c.r > 0.5f && c.g > 0.2f && c.b < 0.3f; }),
            100);
  // The sprite, line, text and particles must all fit in a single draw call.
  EXPECT_EQ(renderer_->stats().effectDrawCalls, 1);
}

TEST_F(WindowRender, WithoutFontFilesTextUsesTheBlockFont) {
  const auto empty = std::filesystem::path(::testing::TempDir()) / "deskdarts_no_fonts";
  std::filesystem::create_directories(empty);
  std::vector<std::string> errors;
  const auto previous = engine::log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  RendererOptions options;
  // The font search is limited to the empty folder, so fonts installed on the machine are not
  // found.
  options.fontFolders = {empty};
  // The font is chosen while the renderer is being made, so the sink must be in place before this
  // call and can be restored right after it.
  Open(options);
  engine::log::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no interface font"), std::string::npos);
  EXPECT_EQ(renderer_->fontName(), "built-in block font");

  engine_.BeginBuild();
  auto& canvas = AddCanvas(engine_);
  auto& rect = AddRect(engine_, canvas, "Score", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 300.0f});
  auto& text = rect.gameObject().AddComponent<engine::ui::Text>();
  text.text = "SCORE 42";
  text.fontSize = 120.0f;
  // Black letters, so that counting dark pixels in the rectangle measures the text.
  text.color = {0.0f, 0.0f, 0.0f, 1.0f};
  engine_.EndBuild();
  const Frame f = Draw(1);
  const engine::ScreenRect r = rect.PixelRect();
  EXPECT_GT(f.Count(static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.max.x),
                    static_cast<int>(r.max.y), [](glm::vec3 c) { return Luma(c) < 0.1f; }),
            1000);
}

}  // namespace
}  // namespace platform::test
