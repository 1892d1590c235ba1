// The interface canvas: rectangle placement and the scaler, raycasts, button presses, grid and safe area.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine_fixture.h"

namespace engine::core_test {
namespace {

using ui::RectTransform;

// Compares edge by edge with a tolerance of 0.001 pixel, since scale factors and anchor sums are
// floating point and need not land on the exact value.
void ExpectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// Fixture for the tests below. The Make helpers only build objects. MousePress and MouseRelease
// also run a frame, because the interface reacts to input during a step.
class UiTest : public EngineTest {
 protected:
  // A canvas made for 1080 x 1920, matching width and height equally.
  GameObject& MakeCanvas(int sortingOrder = 0) {
    GameObject& object = Make("canvas");
    auto& canvas = object.AddComponent<ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return object;
  }
  // A raycast-catching image at `min` with `size` (canvas units from the bottom-left corner).
  GameObject& MakeImage(const char* name, GameObject& parent, glm::vec2 min, glm::vec2 size) {
    GameObject& object = Make(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors and the pivot at the parent's bottom-left corner, anchoredPosition is the
    // image's own bottom-left corner. For a nested image that corner belongs to the parent image,
    // not to the screen.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    object.AddComponent<ui::Image>();
    return object;
  }
  GameObject& MakeButton(const char* name, GameObject& parent, glm::vec2 min, glm::vec2 size, int& clicks) {
    GameObject& object = MakeImage(name, parent, min, size);
    // The listener keeps a reference to the caller's counter, so the counter must outlive every
    // step that can still deliver a click.
    object.AddComponent<ui::Button>().AddListener([&clicks] { ++clicks; });
    return object;
  }
  void MousePress(glm::vec2 at) {
    // Press and release each get a step of their own, so the button is seen held in one frame and
    // let go in a later one.
    engine.input().SetMouse(at, true);
    Step();
  }
  void MouseRelease(glm::vec2 at) {
    engine.input().SetMouse(at, false);
    Step();
  }
  ui::UiSystem& ui() { return engine.ui(); }
};

TEST_F(UiTest, TheScalerFollowsWidthHeightOrBoth) {
  struct Case {
    int width, height;
    float match, factor;
  };
  // The factor blends the width ratio to 1080 and the height ratio to 1920 as powers. At 1080 x
  // 1080 with match 0.5 the ratios are 1 and 0.5625, and the square root of their product is 0.75.
  // At 540 x 1920 match 0 takes the width's 0.5, match 1 the height's 1.
  const Case cases[] = {
      {1080, 1920, 0.5f, 1}, {540, 960, 0.5f, 0.5f}, {1080, 1080, 0.5f, 0.75f},
      {540, 1920, 0, 0.5f},  {540, 1920, 1, 1},      {540, 1920, 0.5f, std::sqrt(0.5f)},
      {2160, 3840, 0.5f, 2},
  };
  auto& canvas = *MakeCanvas().GetComponent<ui::Canvas>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    engine.screen().Resize(c.width, c.height);
    canvas.matchWidthOrHeight = c.match;
    // No step runs between the change and this read, so the factor has to follow the current
    // screen and match value at once.
    EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f);
  }
}

TEST_F(UiTest, RectanglesArePlacedByAnchorsPivotAndScale) {
  // Position and size are in canvas units, while min and max are the expected screen pixels.
  struct Case {
    const char* name;
    int width, height;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    glm::vec2 min, max;
  };
  // At 540 x 960 a canvas unit is half a pixel; at 1080 x 1080 three quarters.
  const Case cases[] = {
      {"centred", 540, 960, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1, {220, 455}, {320, 505}},
      {"bottom left", 540, 960, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}, 1, {5, 10}, {55, 60}},
      {"top right", 540, 960, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 1, {485, 925}, {535, 950}},
      {"stretched with margins", 540, 960, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 1, {10, 10}, {530, 950}},
      {"top bar", 540, 960, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, 1, {0, 860}, {540, 960}},
      {"scaled about its pivot",
       540,
       960,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 100},
       2,
       {270, 480},
       {370, 580}},
      {"square screen",
       1080,
       1080,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       1,
       {465, 502.5f},
       {615, 577.5f}},
  };
  GameObject& canvas = MakeCanvas();
  GameObject& object = Make("rect", &canvas);
  auto& rect = object.AddComponent<RectTransform>();
  // Each row sets every input again, so nothing carries over from the row before. In the "centred"
  // row 200 x 100 units become 100 x 50 pixels around (270, 480), which gives 220 to 320 and 455
  // to 505. In "stretched with margins" the size of -40 units takes 20 pixels off the full screen,
  // 10 on each side.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.screen().Resize(c.width, c.height);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    object.transform().SetLocalScale(glm::vec3(c.scale));
    ExpectRect(rect.PixelRect(), c.min, c.max);
  }

  // A child stretched over a scaled parent covers the parent exactly.
  engine.screen().Resize(540, 960);
  // The parent still has the values of the last row, 200 x 100 units about its centre. At half a
  // pixel per unit and scale 2 it covers 200 x 100 pixels.
  object.transform().SetLocalScale(glm::vec3(2));
  GameObject& child = Make("child", &object);
  auto& inner = child.AddComponent<RectTransform>();
  inner.Stretch();
  ExpectRect(inner.PixelRect(), rect.PixelRect().min, rect.PixelRect().max);
  EXPECT_EQ(inner.PixelScale(), glm::vec2(1.0f)) << "half a pixel per unit, doubled by the parent";
}

TEST_F(UiTest, TheScalerReachesChildrenOfACanvasWithoutARectangle) {
  engine.screen().Resize(540, 960);
  GameObject& canvas = Make("bare canvas");
  canvas.AddComponent<ui::Canvas>();
  GameObject& object = Make("rect", &canvas);
  auto& rect = object.AddComponent<RectTransform>();
  // Only the size is set, so the expected rectangle also depends on the default anchors and pivot
  // being centred. The numbers are those of the "centred" row above.
  rect.sizeDelta = {200, 100};
  ExpectRect(rect.PixelRect(), {220, 455}, {320, 505});
}

// At 1080 x 1920 one unit is one pixel, so the points can be read directly against the image
// corners. "below" covers 0 to 400 and "above" 100 to 500 on both axes, and the later sibling wins
// where they overlap.
TEST_F(UiTest, RaycastFindsTheTopmostTarget) {
  GameObject& canvas = MakeCanvas();
  engine.screen().Resize(1080, 1920);
  GameObject& below = MakeImage("below", canvas, {0, 0}, {400, 400});
  GameObject& above = MakeImage("above", canvas, {100, 100}, {400, 400});
  GameObject& label = MakeImage("label", above, {0, 0}, {50, 50});
  label.GetComponent<ui::Image>()->raycastTarget = false;
  Make("text", &above).AddComponent<RectTransform>().Stretch();
  engine.FindByName("text")->AddComponent<ui::Text>();  // texts catch no rays by default

  EXPECT_EQ(ui().Raycast({50, 50}), &below);
  EXPECT_EQ(ui().Raycast({150, 150}), &above);
  EXPECT_EQ(ui().Raycast({450, 450}), &above);
  EXPECT_EQ(ui().Raycast({700, 700}), nullptr);
  // Switching off the image component and deactivating the whole object are tried separately, as
  // either must take the target out of the ray's way.
  above.GetComponent<ui::Image>()->enabled = false;
  EXPECT_EQ(ui().Raycast({150, 150}), &below);
  above.GetComponent<ui::Image>()->enabled = true;
  above.SetActive(false);
  EXPECT_EQ(ui().Raycast({150, 150}), &below);
  above.SetActive(true);

  // A canvas with a higher sorting order is on top, even when made earlier.
  GameObject& overlay = MakeCanvas(-1);
  GameObject& cover = MakeImage("cover", overlay, {0, 0}, {1080, 1920});
  // The overlay was made last, yet its order of -1 against 0 puts it underneath.
  EXPECT_EQ(ui().Raycast({150, 150}), &above);
  overlay.GetComponent<ui::Canvas>()->sortingOrder = 1;
  EXPECT_EQ(ui().Raycast({150, 150}), &cover);
  overlay.SetActive(false);
  EXPECT_EQ(ui().Raycast({150, 150}), &above);
}

TEST_F(UiTest, APressAndReleaseOverTheSameButtonClicksIt) {
  struct Case {
    const char* name;
    glm::vec2 down, up;
    bool interactable, touch;
    int clicks;
  };
  const glm::vec2 on(150, 150), onIcon(110, 110), off(700, 700), other(650, 150);
  // The icon is a child image covering 100 to 120, so a ray at (110, 110) meets the icon first and
  // the click has to reach the button that contains it. The point "off" misses both buttons, and
  // "other" lies on the second one.
  const Case cases[] = {
      {"mouse on the button", on, on, true, false, 1},           {"touch on the button", on, on, true, true, 1},
      {"on its icon", onIcon, onIcon, true, false, 1},           {"released elsewhere", on, off, true, false, 0},
      {"released on another button", on, other, true, false, 0}, {"pressed elsewhere", off, on, true, false, 0},
      {"touch released elsewhere", on, off, true, true, 0},      {"not interactable", on, on, false, false, 0},
      {"not interactable, touch", on, on, false, true, 0},
  };
  GameObject& canvas = MakeCanvas();
  engine.screen().Resize(1080, 1920);
  int clicks = 0, otherClicks = 0;
  GameObject& object = MakeButton("button", canvas, {100, 100}, {200, 200}, clicks);
  MakeImage("icon", object, {0, 0}, {20, 20});
  MakeButton("other", canvas, {600, 100}, {200, 200}, otherClicks);
  auto& button = *object.GetComponent<ui::Button>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = otherClicks = 0;
    button.interactable = c.interactable;
    if (c.touch) {
      engine.input().SetTouches({{.fingerId = 0, .position = c.down, .phase = TouchPhase::Began}});
      Step();
      // The held state is checked between the two phases, because after the release it is false
      // whether or not the press was accepted.
      EXPECT_EQ(button.IsPressed(), c.interactable && c.down == on);
      engine.input().SetTouches({{.fingerId = 0, .position = c.up, .phase = TouchPhase::Ended}});
      Step();
      // Empties the touch list, so the closing step runs without the ended finger.
      engine.input().SetTouches({});
    } else {
      MousePress(c.down);
      MouseRelease(c.up);
    }
    Step();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(button.IsPressed());
  }

  // A cancelled touch clicks nothing.
  clicks = 0;
  button.interactable = true;
  engine.input().SetTouches({{.fingerId = 0, .position = on, .phase = TouchPhase::Began}});
  Step();
  // The finger is still over the button, so only the phase tells this from the touch case that
  // does click.
  engine.input().SetTouches({{.fingerId = 0, .position = on, .phase = TouchPhase::Canceled}});
  Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, GridLayoutPlacesActiveChildrenInRows) {
  GameObject& canvas = MakeCanvas();
  GameObject& grid = Make("grid", &canvas);
  grid.AddComponent<RectTransform>();
  auto& layout = grid.AddComponent<ui::GridLayoutGroup>();
  layout.cellSize = {100, 50};
  layout.spacing = {10, 20};
  layout.columns = 3;
  std::vector<RectTransform*> cells;
  // The cells are kept as pointers while more are added, so the test relies on components keeping
  // their address.
  for (int i = 0; i < 6; ++i) cells.push_back(&Make("cell", &grid).AddComponent<RectTransform>());
  cells[2]->gameObject().SetActive(false);
  // This child has no rectangle and must not take up a slot.
  Make("not a cell", &grid);
  layout.Layout();

  // Five cells: 3 + 2, the grid of 320 x 120 centred.
  const glm::vec2 expected[] = {{-110, 35}, {0, 35}, {0, 0}, {110, 35}, {-110, -35}, {0, -35}};
  for (int i = 0; i < 6; ++i) {
    // The inactive cell gets no slot: cell 3 moves up into the first row at (110, 35). The entry
    // for index 2 only keeps the array aligned with the cells.
    if (i == 2) continue;
    SCOPED_TRACE(i);
    // Width is 3 * 100 + 2 * 10 = 320, so the first centre is at -160 + 50 = -110. Height is 2 *
    // 50 + 20 = 120, which puts the rows at 35 and -35. The short second row starts at the left
    // column and is not centred by itself.
    EXPECT_EQ(cells[i]->anchoredPosition, expected[i]);
    EXPECT_EQ(cells[i]->sizeDelta, glm::vec2(100, 50));
  }

  // Fewer cells than columns: one row, centred.
  for (int i = 2; i < 6; ++i) cells[i]->gameObject().SetActive(false);
  layout.Layout();
  // The width now counts the two cells in use, not the three columns: 2 * 100 + 10 = 210, so the
  // centres are at -105 + 50 = -55 and at 55.
  EXPECT_EQ(cells[0]->anchoredPosition, glm::vec2(-55, 0));
  EXPECT_EQ(cells[1]->anchoredPosition, glm::vec2(55, 0));
}

TEST_F(UiTest, SafeAreaKeepsItsRectangleOnTheSafePart) {
  engine.screen().Resize(1080, 1920);
  engine.screen().safeArea = {{0, 80}, {1080, 1800}};
  GameObject& canvas = MakeCanvas();
  GameObject& safe = Make("safe", &canvas);
  auto& rect = safe.AddComponent<RectTransform>();
  safe.AddComponent<ui::SafeArea>();
  // Read before any step has run, so adding the component must already have fitted the rectangle
  // to the area.
  ExpectRect(rect.PixelRect(), {0, 80}, {1080, 1800});

  // A new screen is picked up on the next update.
  engine.screen().Resize(540, 960);
  engine.screen().safeArea = {{20, 0}, {520, 900}};
  Step();
  // The area is in screen pixels, not canvas units: the same numbers come back although a unit is
  // half a pixel here.
  ExpectRect(rect.PixelRect(), {20, 0}, {520, 900});
}

}  // namespace
}  // namespace engine::core_test
