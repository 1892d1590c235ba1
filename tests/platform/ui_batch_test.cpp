// Turning the canvases into quads: order, what is skipped, the pressed look, and no allocation once warm.
#include "platform/ui_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/allocation_counter.h"
#include "tests/platform/atlas_for_tests.h"
#include "tests/platform/scene_kit.h"

namespace platform {
namespace {

using engine::ui::Image;

// Knows a single picture and refuses every other name, so tests can reach both the picture path
// and the missing one with fixed numbers to check against.
class FakePictures final : public PictureSource {
 public:
  bool FindPicture(const std::string& name, glm::vec4& uvRect, glm::ivec2& size) override {
    if (name != "Icon") return false;
    uvRect = {0.0f, 0.0f, 0.5f, 0.25f};
    // Twice as wide as high, so that keeping the aspect in a square box visibly changes the
    // height.
    size = {64, 32};
    return true;
  }
};

class UiBatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { glyphs_ = test::AnyGlyphAtlas(); }
  static void TearDownTestSuite() { glyphs_.reset(); }

  // Adds a centred image under the parent and returns it, so that a test can change it further
  // before the batch is built.
  Image& AddImage(engine::GameObject& parent, const std::string& name, glm::vec4 color, glm::vec2 size = {200, 100}) {
    auto& rect = test::AddRect(engine_, parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
  }
  // The colours of the quads in drawing order, one entry per quad.
  std::vector<uint32_t> QuadColors() {
    batch_.Build(engine_, *glyphs_, pictures_);
    std::vector<uint32_t> colors;
    // A quad has four vertices; the first one's colour stands for the whole quad.
    for (size_t i = 0; i < batch_.vertices().size(); i += 4) colors.push_back(batch_.vertices()[i].color);
    return colors;
  }

  static std::unique_ptr<GlyphAtlas> glyphs_;
  engine::Engine engine_{{}};
  FakePictures pictures_;
  UiBatch batch_;
};
std::unique_ptr<GlyphAtlas> UiBatchTest::glyphs_;

TEST_F(UiBatchTest, DrawsCanvasesInSortingOrderChildrenAfterParentsAndSkipsWhatIsHidden) {
  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  engine_.BeginBuild();
  // The canvas with the higher order is made first, so drawing in creation order would give the
  // wrong sequence.
  auto& top = test::AddCanvas(engine_, 5);
  auto& bottom = test::AddCanvas(engine_, -1);
  auto& panel = AddImage(top, "Panel", red);
  AddImage(panel.gameObject(), "OnPanel", green);
  AddImage(bottom, "Back", blue);
  // This image and the next four are each hidden for a different reason: inactive, disabled, fully
  // transparent, filled to zero, and zero width. All are white, so one drawn by mistake adds an
  // extra white entry to the result.
  AddImage(top, "Inactive", white).gameObject().SetActive(false);
  AddImage(top, "Disabled", white).enabled = false;
  AddImage(top, "Clear", glm::vec4(1, 1, 1, 0));
  auto& empty = AddImage(top, "Empty", white);
  empty.type = Image::Type::Filled;
  empty.fillAmount = 0.0f;
  AddImage(top, "Flat", white, {0.0f, 50.0f});
  // A canvas inside a canvas draws once, in its own turn.
  auto& nested = engine_.CreateObject("Nested", &panel.transform());
  nested.AddComponent<engine::ui::RectTransform>();
  // Order 9 puts it after the canvas that contains it. If the outer canvas also drew it as part of
  // the panel, white would appear twice.
  nested.AddComponent<engine::ui::Canvas>().sortingOrder = 9;
  AddImage(nested, "InNested", white);
  engine_.EndBuild();

  // Blue comes from order -1, red and its child green from 5, and white from 9.
  EXPECT_EQ(QuadColors(), (std::vector<uint32_t>{PackColor(blue), PackColor(red), PackColor(green), PackColor(white)}));
}

TEST_F(UiBatchTest, PicturesKeepTheirAspectAndMissingOnesDrawTheirColour) {
  engine_.BeginBuild();
  auto& canvas = test::AddCanvas(engine_);
  // With this reference resolution canvas units come out as pixels, so the sizes below can be
  // checked directly.
  canvas.GetComponent<engine::ui::Canvas>()->referenceResolution = {540, 960};
  auto& icon = AddImage(canvas, "Icon", glm::vec4(1), {100, 100});
  icon.sprite = "Icon";
  icon.preserveAspect = true;
  AddImage(canvas, "Missing", glm::vec4(1), {100, 100}).sprite = "Nothing";
  engine_.EndBuild();
  batch_.Build(engine_, *glyphs_, pictures_);
  // Must hold before the vertices are indexed: 0 to 3 belong to the icon and 4 to 7 to the missing
  // picture.
  ASSERT_EQ(batch_.quadCount(), 2);
  const UiVertex* v = batch_.vertices().data();
  EXPECT_EQ(v[0].params.x, static_cast<float>(UiKind::Picture));
  // 64 x 32 in a 100 x 100 square: 100 wide, 50 high, centred.
  EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 100.0f);
  EXPECT_FLOAT_EQ(v[0].position.y - v[3].position.y, 50.0f);
  // Vertex 0 is the upper left corner and the order runs round the quad, so vertex 2 is the lower
  // right one and takes the last two values of the picture's uvRect.
  EXPECT_EQ(v[2].uv, glm::vec2(0.5f, 0.25f));
  EXPECT_EQ(v[4].params.x, static_cast<float>(UiKind::Rect));
}

TEST_F(UiBatchTest, PressedButtonDrawsItsSubtreeSmallerAndDarker) {
  engine_.BeginBuild();
  auto& canvas = test::AddCanvas(engine_);
  auto& button = AddImage(canvas, "Button", {0.4f, 0.8f, 0.4f, 1.0f});
  button.gameObject().AddComponent<engine::ui::Button>();
  auto& label = test::AddRect(engine_, button.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto& text = label.gameObject().AddComponent<engine::ui::Text>();
  text.text = "OK";
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  engine_.EndBuild();
  engine_.Tick(1.0f / 60.0f);

  batch_.Build(engine_, *glyphs_, pictures_);
  // A copy, because the next Build refills the batch's own vertices and a reference would compare
  // the pressed look with itself.
  const std::vector<UiVertex> up = batch_.vertices();
  engine::Touch finger;
  // The middle of a 540 x 960 screen, where the button lies.
  finger.position = {270.0f, 480.0f};
  engine_.input().SetTouches({finger});
  engine_.Tick(1.0f / 60.0f);
  ASSERT_TRUE(button.gameObject().GetComponent<engine::ui::Button>()->IsPressed());
  batch_.Build(engine_, *glyphs_, pictures_);
  const std::vector<UiVertex>& down = batch_.vertices();

  ASSERT_EQ(up.size(), down.size());
  // The button's image takes four vertices, so anything beyond them comes from the label.
  ASSERT_GT(up.size(), 4u) << "the label has glyphs";
  const glm::vec2 centre(270.0f, 480.0f);
  for (size_t i = 0; i < up.size(); ++i) {
    // Distances are measured from the button's centre for the label's glyphs too, so they must
    // shrink about the button and not about themselves: a vertex 100 pixels away must end up at
    // 100 * kPressedScale.
    EXPECT_NEAR(glm::distance(down[i].position, centre), glm::distance(up[i].position, centre) * UiBatch::kPressedScale,
                1e-3f);
    // Red is the lowest byte of a packed colour.
    const auto red = [](uint32_t c) { return c & 0xFF; };
    EXPECT_LT(red(down[i].color), red(up[i].color));
  }
}

TEST_F(UiBatchTest, AllocatesNothingOnceWarm) {
  // Where allocations are not counted, a total of zero would prove nothing.
  if (!deskdarts::testing::AllocationCounter::Supported()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
  engine_.BeginBuild();
  auto& canvas = test::AddCanvas(engine_);
  for (int i = 0; i < 12; ++i) {
    // Alternates a built-in shape with a picture, so both paths are measured along with the text.
    AddImage(canvas, "Image" + std::to_string(i), glm::vec4(1)).sprite = i % 2 ? "round" : "Icon";
    auto& rect = test::AddRect(engine_, canvas, "Text" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {300, 80});
    rect.gameObject().AddComponent<engine::ui::Text>().text = "Level " + std::to_string(i * 7) + " of 99";
  }
  engine_.EndBuild();
  batch_.Build(engine_, *glyphs_, pictures_);
  // Two builds let the buffers grow and the glyphs be made before counting starts; only the third
  // is measured.
  batch_.Build(engine_, *glyphs_, pictures_);
  deskdarts::testing::AllocationCounter counter;
  batch_.Build(engine_, *glyphs_, pictures_);
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace platform
