/*
 * Plays scripted frames of touch or mouse state into the helper and compares the callbacks it
 * fires with an expected list of strings. A frame sets the clock, then the engine's input, then
 * calls the helper's poll by hand, so the timestamps and positions the helper reads are those the
 * test chose. The recorders append to one shared list, and Take empties it, so a check covers just
 * the callbacks since the previous one.
 */
#include "core/input_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::TouchPhase;
using QuillfenGames::InputHelper;
using Events = std::vector<std::string>;

constexpr int64_t kStartMs = 1773489600000;  // 2026-03-14 12:00 UTC

// The owner's side of the helper: records every callback, and plays frames of touch or mouse state at set
// wall-clock times. Pixels left of x = 100 are over the interface.
class InputHelperTest : public ::testing::Test {
 protected:
  // The comparison is strict, so x = 100 itself belongs to the playfield. kButton at x = 50 is
  // over the interface and kField at x = 200 is not.
  InputHelperTest() {
    engine.input().SetPointerOverUITest([](glm::vec2 p) { return p.x < 100.0f; });
    helper.OnTouchDown = Recorder("down");
    helper.OnTouchMove = Recorder("move");
    helper.OnTouchUp = Recorder("up");
    helper.OnClick = Recorder("click");
  }

  // The lambda holds this and appends to events when it is called. Coordinates are cut to whole
  // numbers, so a down at (200, 300, 0) reads "down 200,300,0".
  InputHelper::TouchOperation Recorder(std::string kind) {
    return [this, kind](glm::vec3 p) {
      events.push_back(kind + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," +
                       std::to_string(int(p.z)));
    };
  }
  // One frame with touch 0 (and any further fingers) in `phase`, `ms` after the start.
  void Touch(TouchPhase phase, glm::vec2 at, int64_t ms, std::vector<engine::Touch> more = {}) {
    engine.clock().Set(kStartMs + ms);
    // Touch 0 goes in first and any further fingers after it, since the helper is expected to
    // follow only the first entry.
    std::vector<engine::Touch> touches{{0, at, phase, 0.5f}};
    touches.insert(touches.end(), more.begin(), more.end());
    engine.input().SetTouches(touches);
    helper.TouchInput();
  }
  void Mouse(glm::vec2 at, bool held, int64_t ms) {
    engine.clock().Set(kStartMs + ms);
    // The engine's frame is opened before the new mouse state is set, so each call counts as a
    // frame of its own.
    engine.input().BeginFrame();
    engine.input().SetMouse(at, held);
    helper.MouseInput();
  }
  Events Take() { return std::exchange(events, {}); }

  // Declared before the helper, so it is built first and destroyed last.
  engine::Engine engine{{}};
  InputHelper helper;
  Events events;
};

const glm::vec2 kField{200, 300};
const glm::vec2 kButton{50, 300};

// The limit is checked on both sides: 100 ms still gives a click after the up, 101 ms gives only
// down and up.
TEST_F(InputHelperTest, ATapIsAClickUpToOneHundredMillisecondsInclusive) {
  struct Case {
    int64_t heldMs;
    bool click;
  } cases[] = {{0, true}, {100, true}, {101, false}, {400, false}};
  // Cases start 10 s apart, so the fourth and last one begins at 30000, the down time checked
  // after the loop.
  int64_t at = 0;
  for (const Case& c : cases) {
    Touch(TouchPhase::Began, kField, at);
    Touch(TouchPhase::Ended, kField, at + c.heldMs);
    Events expected{"down 200,300,0", "up 200,300,0"};
    if (c.click) expected.push_back("click 200,300,0");
    EXPECT_EQ(Take(), expected) << c.heldMs << " ms";
    EXPECT_EQ(helper.TouchUpTime - helper.TouchDownTime, c.heldMs);
    at += 10000;
  }
  EXPECT_EQ(helper.TouchDownTime, kStartMs + 30000);
}

// Nothing is reported while the finger stays at x = 50. Moves begin with the first frame on the
// playfield, and a stationary finger there gives a move as well.
TEST_F(InputHelperTest, ATouchBegunOverTheInterfaceGivesMovesAndAnUpOnceItSlidesOff) {
  Touch(TouchPhase::Began, kButton, 0);
  Touch(TouchPhase::Moved, kButton, 16);
  EXPECT_TRUE(Take().empty());
  Touch(TouchPhase::Moved, kField, 33);
  Touch(TouchPhase::Stationary, kField, 50);
  Touch(TouchPhase::Ended, kField, 66);
  // No down was accepted, so the click test compares with the last accepted one and fails.
  EXPECT_EQ(Take(), (Events{"move 200,300,0", "move 200,300,0", "up 200,300,0"}));
}

// The interface is tested only until a down is accepted; after that x = 50 no longer blocks
// anything. The press lasts 300 ms, so no click follows the up.
TEST_F(InputHelperTest, ATouchBegunOnThePlayfieldKeepsItsMovesAndUpOverTheInterface) {
  Touch(TouchPhase::Began, kField, 0);
  Touch(TouchPhase::Moved, kButton, 200);
  Touch(TouchPhase::Ended, kButton, 300);
  EXPECT_EQ(Take(), (Events{"down 200,300,0", "move 50,300,0", "up 50,300,0"}));
}

TEST_F(InputHelperTest, AHeldFingerMovesOncePerFrameAndOnlyTheFirstTouchCounts) {
  Touch(TouchPhase::Began, kField, 0);
  Touch(TouchPhase::Stationary, kField, 16);
  // The second finger begins on the playfield, yet it gives no down, and its 1.0 does not replace
  // the 0.5 of touch 0 in Pressure.
  Touch(TouchPhase::Stationary, kField, 33, {{1, {400, 400}, TouchPhase::Began, 1.0f}});
  Touch(TouchPhase::Stationary, kField, 50);
  EXPECT_EQ(Take(), (Events{"down 200,300,0", "move 200,300,0", "move 200,300,0", "move 200,300,0"}));
  EXPECT_EQ(helper.Pressure, 0.5f);
}

// The first ended frame closes the press. The later ended and stationary frames must then give
// nothing, even though the finger is on the playfield.
TEST_F(InputHelperTest, TwoEndedFramesInARowGiveOneUp) {
  Touch(TouchPhase::Began, kField, 0);
  Touch(TouchPhase::Ended, kField, 500);
  Touch(TouchPhase::Ended, kField, 516);
  Touch(TouchPhase::Stationary, kField, 533);
  EXPECT_EQ(Take(), (Events{"down 200,300,0", "up 200,300,0"}));
}

TEST_F(InputHelperTest, ACancelledTouchGivesNoUpAndLeavesItsPressOpen) {
  Touch(TouchPhase::Began, kField, 0);
  Touch(TouchPhase::Canceled, kField, 16);
  EXPECT_EQ(Take(), (Events{"down 200,300,0"}));
  // The cancelled press still counts as in progress, so the interface does not hold the next touch back.
  Touch(TouchPhase::Began, kButton, 1000);
  // The click time runs from the second down: 1050 - 1000 = 50 ms. Measured from the cancelled
  // press at 0 it would be 1050 ms and no click.
  Touch(TouchPhase::Ended, kButton, 1050);
  EXPECT_EQ(Take(), (Events{"down 50,300,0", "up 50,300,0", "click 50,300,0"}));
}

TEST_F(InputHelperTest, NoTouchNoCallbacks) {
  engine.input().SetTouches({});
  helper.TouchInput();
  EXPECT_TRUE(Take().empty());
}

// Each frame gives one kind of event: no move on the press frame, none on the release frame. Down
// at 0 and up at 50 ms also make a click.
TEST_F(InputHelperTest, TheMousePressFrameGivesADownAndTheReleaseFrameAnUp) {
  Mouse(kField, true, 0);
  Mouse({210, 300}, true, 16);
  Mouse({220, 300}, true, 33);
  Mouse({230, 300}, false, 50);
  EXPECT_EQ(Take(), (Events{"down 200,300,0", "move 210,300,0", "move 220,300,0", "up 230,300,0",
                            "click 230,300,0"}));
  EXPECT_FALSE(helper.FixMouseBegan);
}

// Unlike a touch, a mouse press begun over the interface stays ignored after it slides onto the
// playfield, and its release gives no up.
TEST_F(InputHelperTest, AMousePressOverTheInterfaceIsIgnoredToItsRelease) {
  Mouse(kButton, true, 0);
  Mouse(kField, true, 16);
  Mouse(kField, false, 33);
  EXPECT_TRUE(Take().empty());
}

TEST_F(InputHelperTest, MissingCallbacksAreSkipped) {
  InputHelper bare;
  engine.input().SetTouches({{0, kField, TouchPhase::Began, 1.0f}});
  bare.TouchInput();
  engine.input().SetTouches({{0, kField, TouchPhase::Ended, 1.0f}});
  bare.TouchInput();
  bare.OnUserClick({1, 2, 0});
  bare.OnUserTouchMove({1, 2, 0});
  // The same direct call on the helper that has recorders does reach its callback, so the silence
  // of the bare one comes from its unset callbacks.
  helper.OnUserClick({1, 2, 0});
  EXPECT_EQ(Take(), (Events{"click 1,2,0"}));
}

}  // namespace
