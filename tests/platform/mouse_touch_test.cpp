// The mouse as touch 0: what a script of window events between frames reports, frame by frame.
#include "platform/mouse_touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/key_map.h"

#include <GLFW/glfw3.h>

namespace platform {
namespace {

using engine::TouchPhase;

// Plays window events into a MouseTouch and records what engine::Input then tells a game, one Seen
// for each frame. Script keeps a single mouse and input for all its steps, so a finger pressed in
// one step is still down in the next. Within a step the order is fixed: BeginFrame, the events,
// Report, and only then the reading. A frame without a touch records Canceled as its phase and the
// mouse's position. The last test stands apart and checks the translation of GLFW key codes.
struct Seen {
  int touches;
  TouchPhase phase;
  glm::vec2 position;
  bool held, down, up;
};

// Each step runs its events, then reports one frame.
std::vector<Seen> Script(const std::vector<std::function<void(MouseTouch&)>>& steps) {
  MouseTouch mouse;
  engine::Input input;
  std::vector<Seen> seen;
  for (const auto& step : steps) {
    input.BeginFrame();
    step(mouse);
    mouse.Report(input);
    const bool any = input.touchCount() > 0;
    seen.push_back({input.touchCount(), any ? input.GetTouch(0).phase : TouchPhase::Canceled,
                    any ? input.GetTouch(0).position : input.mousePosition(), input.GetMouseButton(),
                    input.GetMouseButtonDown(), input.GetMouseButtonUp()});
  }
  return seen;
}

// These make steps of one event. The point is captured by value because the step runs later,
// inside Script, when the parameter no longer exists.
const auto press = [](glm::vec2 p) { return [=](MouseTouch& m) { m.Press(p); }; };
const auto release = [](glm::vec2 p) { return [=](MouseTouch& m) { m.Release(p); }; };
const auto move = [](glm::vec2 p) { return [=](MouseTouch& m) { m.Move(p); }; };
const auto nothing = [](MouseTouch&) {};

TEST(MouseTouch, PressDragHoldReleaseIsOneFingerFrameByFrame) {
  // Frame 0 only hovers, frames 1 to 4 carry the finger, and frame 5 shows that it is gone.
  const auto seen = Script({move({5, 5}), press({10, 20}), move({15, 25}), nothing, release({18, 30}), nothing});
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].touches, 0);  // hovering: the mouse only
  EXPECT_EQ(seen[0].position, glm::vec2(5, 5));
  EXPECT_FALSE(seen[0].held);
  // Entry i belongs to frame i + 1. In the frame without events the finger is Stationary and keeps
  // (15, 25).
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
  const glm::vec2 positions[] = {{10, 20}, {15, 25}, {15, 25}, {18, 30}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[static_cast<size_t>(i + 1)].touches, 1) << i;
    EXPECT_EQ(seen[static_cast<size_t>(i + 1)].phase, phases[i]) << i;
    EXPECT_EQ(seen[static_cast<size_t>(i + 1)].position, positions[i]) << i;
  }
  EXPECT_TRUE(seen[1].down && seen[1].held);
  EXPECT_TRUE(seen[3].held && !seen[3].down);
  // In the release frame the touch is still reported, as Ended, but the button no longer counts as
  // held.
  EXPECT_TRUE(seen[4].up && !seen[4].held);
  EXPECT_EQ(seen[5].touches, 0);
}

// A frame reports one phase for the finger, so the release waits: frame 0 says Began at the press
// point (40, 50), and frame 1 says Ended at (42, 50). The move between them gets no frame of its
// own. Without the delay a quick click would lose its beginning or its end.
TEST(MouseTouch, AClickBetweenTwoFramesStillBeginsThenEnds) {
  const auto seen = Script({[](MouseTouch& m) {
                           m.Press({40, 50});
                           m.Move({42, 50});
                           m.Release({42, 50});
                         },
                         nothing, nothing});
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].position, glm::vec2(40, 50));
  EXPECT_TRUE(seen[0].down);
  EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[1].position, glm::vec2(42, 50));
  EXPECT_TRUE(seen[1].up);
  EXPECT_EQ(seen[2].touches, 0);
}

TEST(MouseTouch, LosingFocusCancelsAHeldFingerAndDropsAnUnreportedPress) {
  const auto held = Script({press({1, 1}), [](MouseTouch& m) { m.Cancel(); }, release({1, 1}), nothing});
  EXPECT_EQ(held[1].phase, TouchPhase::Canceled);
  EXPECT_EQ(held[2].touches, 0) << "a release after the cancel is not a second end";
  EXPECT_EQ(held[3].touches, 0);

  // Here the press is cancelled before any Report, so the engine never saw it begin and must not
  // be told that it ended.
  const auto unreported = Script({[](MouseTouch& m) {
                                 m.Press({1, 1});
                                 m.Cancel();
                               },
                               nothing});
  EXPECT_EQ(unreported[0].touches, 0);
  EXPECT_EQ(unreported[1].touches, 0);
}

TEST(MouseTouch, ReleaseWithoutPressAndSecondPressAreIgnored) {
  // The stray release leaves no touch behind, and the press after it begins normally. The press at
  // (9, 9) must not give a second Began, since the finger from (4, 4) is still down.
  const auto seen = Script({release({3, 3}), press({4, 4}), press({9, 9}), release({5, 5})});
  EXPECT_EQ(seen[0].touches, 0);
  EXPECT_EQ(seen[1].phase, TouchPhase::Began);
  EXPECT_EQ(seen[2].phase, TouchPhase::Moved) << "a second press only moves the finger";
  EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
}

// Letters, digits and signs become their character codes, keypad digits become the same codes as
// the main row, and both Enter keys share one code. Keys without an engine code give -1.
TEST(KeyMap, GlfwKeysBecomeTheEngineCodes) {
  const struct {
    int glfw, engine;
  } cases[] = {
      {GLFW_KEY_A, 'A'},           {GLFW_KEY_Z, 'Z'},           {GLFW_KEY_0, '0'},
      {GLFW_KEY_SPACE, ' '},       {GLFW_KEY_MINUS, '-'},       {GLFW_KEY_KP_7, '7'},
      {GLFW_KEY_ESCAPE, engine::key::Escape}, {GLFW_KEY_ENTER, engine::key::Enter},
      {GLFW_KEY_KP_ENTER, engine::key::Enter}, {GLFW_KEY_BACKSPACE, engine::key::Backspace},
      {GLFW_KEY_TAB, engine::key::Tab},       {GLFW_KEY_LEFT, engine::key::Left},
      {GLFW_KEY_RIGHT, engine::key::Right},   {GLFW_KEY_UP, engine::key::Up},
      {GLFW_KEY_DOWN, engine::key::Down},     {GLFW_KEY_F1, -1},
      {GLFW_KEY_LEFT_SHIFT, -1},              {GLFW_KEY_UNKNOWN, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(EngineKey(c.glfw), c.engine) << "GLFW key " << c.glfw;
}

}  // namespace
}  // namespace platform
