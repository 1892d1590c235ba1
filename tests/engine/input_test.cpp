// Per-frame input: mouse button edges, keys that went down, and the pointer over the interface.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// What components see during their update.
class InputReader : public Component {
 public:
  // A copy of the state for each frame, since the edges are gone by the time the test looks at
  // them.
  struct Seen {
    bool down, held, up, key;
  };
  std::vector<Seen> frames;
  void Update() override {
    const Input& in = engine().input();
    frames.push_back({in.GetMouseButtonDown(), in.GetMouseButton(), in.GetMouseButtonUp(), in.GetKeyDown('A')});
  }
};

class InputTest : public EngineTest {
 protected:
  // The base class is built first, so the engine and Make are ready for these initialisers.
  InputReader& reader = Make("reader").AddComponent<InputReader>();
  Input& input = engine.input();
};

TEST_F(InputTest, MouseButtonEdgesLastOneFrame) {
  // What the backend reports before each frame: held or released, or nothing new.
  enum Report { Nothing, Press, Release };
  struct Case {
    Report report;
    bool down, held, up;
  };
  // One row per frame. With nothing reported, the button stays as it was; a repeated press gives
  // no second down edge, and a release while already up gives no up edge.
  const Case frames[] = {
      {Nothing, false, false, false}, {Press, true, true, false},    {Nothing, false, true, false},
      {Press, false, true, false},    {Release, false, false, true}, {Nothing, false, false, false},
      {Release, false, false, false}, {Press, true, true, false},
  };
  for (const Case& c : frames) {
    // Nothing means that SetMouse is not called at all, which differs from reporting the same
    // state again.
    if (c.report != Nothing) input.SetMouse({10, 20}, c.report == Press);
    Step();
  }
  ASSERT_EQ(reader.frames.size(), std::size(frames));
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reader.frames[i].down, frames[i].down);
    EXPECT_EQ(reader.frames[i].held, frames[i].held);
    EXPECT_EQ(reader.frames[i].up, frames[i].up);
  }
  EXPECT_EQ(input.mousePosition(), glm::vec2(10, 20));
}

TEST_F(InputTest, ReportsWithinOneFrameAddUp) {
  // A backend may report the button more than once per frame: an edge is not lost.
  input.SetMouse({1, 1}, true);
  input.SetMouse({2, 2}, true);
  Step();
  // The button is held from the first frame. Up, down and up again within one frame must leave
  // both edges set and the button released, while the position is that of the last report.
  input.SetMouse({3, 3}, false);
  input.SetMouse({4, 4}, true);
  input.SetMouse({5, 5}, false);
  Step();
  ASSERT_EQ(reader.frames.size(), 2u);
  EXPECT_TRUE(reader.frames[0].down);
  EXPECT_TRUE(reader.frames[0].held);
  EXPECT_TRUE(reader.frames[1].up);
  EXPECT_TRUE(reader.frames[1].down) << "a click within one frame shows both edges";
  EXPECT_FALSE(reader.frames[1].held);
  EXPECT_EQ(input.mousePosition(), glm::vec2(5, 5));
}

TEST_F(InputTest, KeysAreClearedEachFrame) {
  input.PressKey('A');
  // The two values just outside the valid range, -1 and Count, are ignored when pressed and read
  // as not down.
  input.PressKey(-1);
  input.PressKey(key::Count);
  // The key is reported once, so the first frame sees it and the second shows that it was cleared.
  Step(2);
  ASSERT_EQ(reader.frames.size(), 2u);
  EXPECT_TRUE(reader.frames[0].key);
  EXPECT_FALSE(reader.frames[1].key);
  EXPECT_FALSE(input.GetKeyDown(-1));
  EXPECT_FALSE(input.GetKeyDown(key::Count));
}

TEST_F(InputTest, PointerOverTheInterfaceAsksTheCanvas) {
  GameObject& canvas = Make("canvas");
  canvas.AddComponent<ui::Canvas>().referenceResolution = {540, 960};
  canvas.AddComponent<ui::RectTransform>();
  GameObject& panel = Make("panel", &canvas);
  panel.AddComponent<ui::RectTransform>().sizeDelta = {100, 100};  // 220..320 x 430..530
  auto& image = panel.AddComponent<ui::Image>();

  input.SetMouse({270, 480}, false);
  // No frame is stepped in this test: the answers follow the reported positions directly. Finger 3
  // is outside the panel and finger 5 inside; the id -1 asks about the mouse.
  input.SetTouches({{.fingerId = 3, .position = {10, 10}}, {.fingerId = 5, .position = {300, 500}}});
  EXPECT_TRUE(input.IsPointerOverUI(-1));
  EXPECT_FALSE(input.IsPointerOverUI(3));
  EXPECT_TRUE(input.IsPointerOverUI(5));
  EXPECT_FALSE(input.IsPointerOverUI(9)) << "no such finger";
  // x = 400 is beyond the panel's right edge at 320.
  input.SetMouse({400, 480}, false);
  EXPECT_FALSE(input.IsPointerOverUI(-1));

  // The image is what catches the pointer: switching off its raycastTarget, or hiding its object,
  // lets the same touch through.
  image.raycastTarget = false;
  EXPECT_FALSE(input.IsPointerOverUI(5));
  image.raycastTarget = true;
  panel.SetActive(false);
  EXPECT_FALSE(input.IsPointerOverUI(5));
}

}  // namespace
}  // namespace engine::core_test
