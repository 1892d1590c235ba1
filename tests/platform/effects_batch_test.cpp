// Turning the 3D effects into quads: drawing order, facing the camera, trail colours, no allocation once warm.
#include "platform/effects_batch.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "engine/effects/trail_renderer.h"
#include "tests/engine/allocation_counter.h"
#include "tests/platform/atlas_for_tests.h"
#include "tests/platform/scene_kit.h"

namespace platform {
namespace {

// Builds small scenes, turns them into quads and reads the quads back from the batch's vertices,
// four in a row for each. A test adds its components between BeginBuild and EndBuild, ticks the
// engine where an effect needs time to pass, then calls Build, which takes a new view from the
// camera and fills the batch. The glyph atlas is shared by the whole suite, while the engine,
// camera and batch are new for each test. The picture source here finds nothing, so the scenes
// need no image files.
class NoPictures final : public PictureSource {
 public:
  bool FindPicture(const std::string&, glm::vec4&, glm::ivec2&) override { return false; }
};

class EffectsBatchTest : public ::testing::Test {
 protected:
  // One atlas serves all tests, so fonts are looked up once; it is released with the suite instead
  // of at static destruction.
  static void SetUpTestSuite() { glyphs_ = test::AnyGlyphAtlas(); }
  static void TearDownTestSuite() { glyphs_.reset(); }

  void SetUp() override {
    engine_.BeginBuild();
    // The camera looks from z = -10 towards the origin, so a larger z is farther away. The
    // ordering test relies on this.
    camera_ = &test::AddCamera(engine_, {0.0f, 3.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, glm::vec4(0, 0, 0, 1));
    engine_.EndBuild();
  }
  void Build() {
    view_ = ViewOf(*camera_, {540, 960});
    batch_.Build(engine_, view_, *glyphs_, pictures_);
  }
  engine::SpriteRenderer& AddSprite(glm::vec3 at, glm::vec4 color, int order = 0, const char* layer = "Default") {
    auto& object = engine_.CreateObject("Sprite");
    object.transform().SetLocalPosition(at);
    auto& s = object.AddComponent<engine::SpriteRenderer>();
    s.color = color;
    s.sortingOrder = order;
    s.sortingLayer = layer;
    return s;
  }

  static std::unique_ptr<GlyphAtlas> glyphs_;
  engine::Engine engine_{{}};
  engine::Camera* camera_ = nullptr;
  NoPictures pictures_;
  SceneView view_;
  EffectsBatch batch_;
};
std::unique_ptr<GlyphAtlas> EffectsBatchTest::glyphs_;

// The sprites are created out of the expected order, so creation order alone cannot pass. Layer
// decides first (e is last despite its order of -5), then order (-1, 0, 3), then distance: b at z
// = 4 comes before c at z = -2.
TEST_F(EffectsBatchTest, DrawsByLayerThenOrderThenBackToFront) {
  const glm::vec4 a{0.1f, 0, 0, 1}, b{0.2f, 0, 0, 1}, c{0.3f, 0, 0, 1}, d{0.4f, 0, 0, 1}, e{0.5f, 0, 0, 1};
  engine_.BeginBuild();
  AddSprite({0, 0, 0}, e, -5, "Overlay");  // a layer not named draws above the named ones
  AddSprite({0, 0, 0}, d, 3);
  AddSprite({0, 0, -2}, c, 0);             // nearer: after the far one of the same order
  AddSprite({0, 0, 4}, b, 0);
  AddSprite({0, 0, 9}, a, -1);
  AddSprite({0, 0, 0}, glm::vec4(1, 1, 1, 0), 0);  // invisible
  engine_.EndBuild();
  Build();
  std::vector<uint32_t> order;
  // One vertex in four gives one colour for each quad. Six sprites must leave five colours, as the
  // one with zero alpha makes no quad.
  for (size_t i = 0; i < batch_.vertices().size(); i += 4) order.push_back(batch_.vertices()[i].color);
  EXPECT_EQ(order, (std::vector<uint32_t>{PackColor(a), PackColor(b), PackColor(c), PackColor(d), PackColor(e)}));
}

TEST_F(EffectsBatchTest, ParticlesAndLinesFaceTheCamera) {
  engine_.BeginBuild();
  auto& effect = engine_.CreateObject("Burst").AddComponent<engine::ParticleEffect>();
  effect.burst = true;
  effect.particleCount = 5;
  effect.lifetime = 1.0f;
  effect.playOnCreate = true;
  auto& line = engine_.CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetPositionCount(3);
  line.SetPosition(0, {-2, 0, 0});
  line.SetPosition(1, {0, 0, 1});
  line.SetPosition(2, {2, 1, 0});
  engine_.EndBuild();
  // One tick is far shorter than the lifetime of 1 s, so the whole burst is still alive when the
  // quads are built.
  engine_.Tick(1.0f / 60.0f);
  Build();
  // Five particles, and two segments between the line's three points. The particles come first, so
  // the line has quads 5 and 6.
  ASSERT_EQ(batch_.quadCount(), 5 + 2);
  const auto& v = batch_.vertices();
  for (int q = 0; q < 5; ++q) {
    // Vertices 1 and 3 are the neighbours of vertex 0. When both edges are at right angles to the
    // view direction, the quad lies parallel to the screen.
    const glm::vec3 across = v[q * 4 + 1].position - v[q * 4].position, down = v[q * 4 + 3].position - v[q * 4].position;
    EXPECT_NEAR(glm::dot(glm::normalize(across), view_.forward), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(down), view_.forward), 0.0f, 1e-4f);
  }
  // The two segments share the joint's edge, and each is the line's width across.
  EXPECT_EQ(v[5 * 4 + 1].position, v[6 * 4 + 0].position);
  EXPECT_EQ(v[5 * 4 + 2].position, v[6 * 4 + 3].position);
  EXPECT_NEAR(glm::distance(v[5 * 4].position, v[5 * 4 + 3].position), line.width, 1e-5f);
}

TEST_F(EffectsBatchTest, TrailsRunFromTheEndColourToTheStartColourAtTheObject) {
  engine_.BeginBuild();
  auto& object = engine_.CreateObject("Dart");
  auto& trail = object.AddComponent<engine::TrailRenderer>();
  trail.time = 1.0f;
  trail.startColor = {1, 0, 0, 1};
  trail.endColor = {0, 0, 1, 0};
  engine_.EndBuild();
  // 50 ticks last about 0.83 s, less than the trail's 1 s, so the first points have not yet
  // expired.
  for (int i = 0; i < 50; ++i) {
    object.transform().SetLocalPosition({0.06f * static_cast<float>(i), 0.0f, 0.0f});
    engine_.Tick(1.0f / 60.0f);
  }
  object.transform().SetLocalPosition({3.05f, 0.0f, 0.0f});  // moved on since the last kept point
  Build();
  ASSERT_GT(batch_.quadCount(), 10);
  const auto& v = batch_.vertices();
  // Packed colours hold red in the lowest byte and blue in bits 16 to 23.
  const auto blue = [](uint32_t c) { return (c >> 16) & 0xFF; };
  const auto red = [](uint32_t c) { return c & 0xFF; };
  EXPECT_GT(blue(v.front().color), red(v.front().color)) << "the oldest end";
  // Quads run from old to new, and within one, vertices 1 and 2 are on the newer side. Counted
  // from the back, those are size - 3 and size - 2.
  EXPECT_EQ(red(v[v.size() - 2].color), 255u) << "the newest end";
  EXPECT_NEAR(v[v.size() - 3].position.x, 3.05f, 1e-4f) << "the trail reaches the object";
}

TEST_F(EffectsBatchTest, AllocatesNothingOnceWarm) {
  if (!deskdarts::testing::AllocationCounter::Supported()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
  engine_.BeginBuild();
  for (int i = 0; i < 10; ++i) AddSprite({static_cast<float>(i), 0, 0}, glm::vec4(1));
  auto& label = engine_.CreateObject("Label").AddComponent<engine::TextMesh>();
  label.text = "+25";
  auto& effect = engine_.CreateObject("Burst").AddComponent<engine::ParticleEffect>();
  effect.particleCount = 40;
  effect.burst = true;
  effect.playOnCreate = true;
  engine_.EndBuild();
  engine_.Tick(1.0f / 60.0f);
  // The first builds may grow buffers and prepare glyphs; the counter is created after them, so
  // only the third build is measured.
  Build();
  Build();
  deskdarts::testing::AllocationCounter counter;
  Build();
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace platform
