// Tweens: targets at the duration, easing curves, callbacks, delay, speed, pause, cancel and lifetime.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// Runs tweens frame by frame, 60 to the second, and checks values, callbacks and lifetime at exact
// frames. A tween is started on an object, set up through the reference it returns, and advanced
// by Step; it is followed by its id, by its object or by the number still running. Many tests stop
// one frame short of the expected end and then take one more step, which catches a tween that ends
// too early as well as one that ends too late. Easing curves are also checked by themselves,
// without an engine.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class TweensTest : public EngineTest {
 protected:
  Tweens& tweens() { return engine.tweens(); }
};

TEST_F(TweensTest, TweensReachTheirTargetsAtTheDuration) {
  // The sine and cosine of 45 degrees, for the directions halfway through a quarter turn.
  const float s = std::sqrt(0.5f);
  glm::vec3 value{0};  // what a value tween reported last
  struct Case {
    const char* name;
    std::function<TweenRef(Tweens&, GameObject&)> start;
    std::function<glm::vec3(GameObject&)> read;
    glm::vec3 half, target;
  };
  const auto position = [](GameObject& o) { return o.transform().Position(); };
  const auto forward = [](GameObject& o) { return o.transform().Forward(); };
  // Each case gives the value at half the time and at the end. With the parent at x = 10 and scale
  // 2, the object starts at world (10, 0, 0), so moving to world (12, 4, 0) passes (11, 2, 0),
  // while the local move runs from 0 to (1, 2, 0).
  const Case cases[] = {
      {"move",
       [](Tweens& t, GameObject& o) {
         return t.Move(o, {12, 4, 0}, 1);
       },
       position,
       {11, 2, 0},
       {12, 4, 0}},
      {"move local",
       [](Tweens& t, GameObject& o) {
         return t.MoveLocal(o, {1, 2, 0}, 1);
       },
       [](GameObject& o) { return o.transform().LocalPosition(); },
       {0.5f, 1, 0},
       {1, 2, 0}},
      {"scale",
       [](Tweens& t, GameObject& o) {
         return t.Scale(o, {3, 3, 1}, 1);
       },
       [](GameObject& o) { return o.transform().LocalScale(); },
       {2, 2, 1},
       {3, 3, 1}},
      {"rotate",
       [](Tweens& t, GameObject& o) {
         // A quarter turn about y takes forward from +z to +x, with (s, 0, s) at 45 degrees.
         return t.RotateLocal(o, {0, 90, 0}, 1);
       },
       forward,
       {s, 0, s},
       {1, 0, 0}},
      {"rotate around",
       [](Tweens& t, GameObject& o) {
         // 450 degrees is a full turn and a quarter. Halfway is 225 degrees, which faces (-s, 0,
         // -s); a turn shortened to 90 degrees would face (s, 0, s) there and end in the same
         // place.
         return t.RotateAround(o, {0, 1, 0}, 450, 1);
       },
       forward,
       {-s, 0, -s},
       {1, 0, 0}},
      {"float",
       [&](Tweens& t, GameObject& o) {
         return t.Value(o, 2.0f, 4.0f, 1).OnUpdate([&](float v) { value = {v, 0, 0}; });
       },
       [&](GameObject&) { return value; },
       {3, 0, 0},
       {4, 0, 0}},
      {"vector 2",
       [&](Tweens& t, GameObject& o) {
         return t.Value(o, glm::vec2(0, 2), glm::vec2(2, 0), 1).OnUpdate([&](glm::vec2 v) { value = {v, 0}; });
       },
       [&](GameObject&) { return value; },
       {1, 1, 0},
       {2, 0, 0}},
      {"vector 3",
       [&](Tweens& t, GameObject& o) {
         return t.Value(o, glm::vec3(1), glm::vec3(-1, 3, 1), 1).OnUpdate([&](glm::vec3 v) { value = v; });
       },
       [&](GameObject&) { return value; },
       {0, 2, 1},
       {-1, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Under a moved, scaled parent, so that world and local values differ.
    GameObject& parent = Make("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& object = Make("object", &parent);
    int completions = 0;
    const TweenId id = c.start(tweens(), object).OnComplete([&] { ++completions; }).Id();
    Step(30);
    ExpectNear(c.read(object), c.half);
    // 30 + 29 = 59 frames, one short of the full second.
    Step(29);
    EXPECT_TRUE(tweens().IsTweening(id));
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_FALSE(tweens().IsTweening(id)) << "done on the 60th frame";
    EXPECT_EQ(completions, 1);
    // A tighter tolerance than at the halfway point, since a finished tween should sit on its
    // target.
    ExpectNear(c.read(object), c.target, 1e-5f);
    engine.Destroy(parent);
    Step();
  }
}

TEST(EaseTest, CurvesHaveTheStandardShapes) {
  struct Case {
    Ease ease;
    const char* name;
    float quarter, half, threeQuarters;
  };
  // In quad at a quarter is 0.25 squared, 0.0625; out quad is 1 - 0.75 squared, 0.4375. The back
  // curves leave the range 0 to 1 on the way, so results must not be clamped. For the in-out
  // curves the quarter and three-quarter values add up to 1.
  const Case cases[] = {
      {Ease::Linear, "linear", 0.25f, 0.5f, 0.75f},
      {Ease::InQuad, "in quad", 0.0625f, 0.25f, 0.5625f},
      {Ease::OutQuad, "out quad", 0.4375f, 0.75f, 0.9375f},
      {Ease::InOutQuad, "in-out quad", 0.125f, 0.5f, 0.875f},
      {Ease::InOutSine, "in-out sine", 0.1464466f, 0.5f, 0.8535534f},
      {Ease::OutBack, "out back", 0.8174097f, 1.0876975f, 1.0641366f},
      {Ease::InOutBack, "in-out back", -0.0996818f, 0.5f, 1.0996818f},
      {Ease::InOutElastic, "in-out elastic", 0.0119694f, 0.5f, 0.9880306f},
      {Ease::InOutBounce, "in-out bounce", 0.1171875f, 0.5f, 0.8828125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ApplyEase(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(ApplyEase(c.ease, 1), 1, 1e-6f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.75f), c.threeQuarters, 1e-5f);
    // Outside 0..1 the curve holds its ends.
    EXPECT_NEAR(ApplyEase(c.ease, -0.5f), 0, 1e-6f);
    EXPECT_NEAR(ApplyEase(c.ease, 1.5f), 1, 1e-6f);
  }
}

TEST_F(TweensTest, EasingShapesTheTween) {
  GameObject& object = Make("object");
  float value = 0;
  tweens().Value(object, 0.0f, 10.0f, 1).SetEase(Ease::InQuad).OnUpdate([&](float v) { value = v; });
  Step(30);
  // Half the time squared is 0.25, and 0.25 of the way from 0 to 10 is 2.5.
  EXPECT_NEAR(value, 2.5f, 1e-3f);
}

TEST_F(TweensTest, UpdatesComeBeforeTheOneCompletion) {
  GameObject& object = Make("object");
  std::vector<std::string> calls;
  tweens()
      .Value(object, 0.0f, 3.0f, 3 * kFrame)
      .OnUpdate([&](float v) { calls.push_back(std::to_string(static_cast<int>(std::lround(v)))); })
      .OnComplete([&] {
        calls.push_back("done");
        // A completion may start the next tween: it runs from the next frame.
        tweens().Value(object, 0.0f, 1.0f, kFrame).OnComplete([&] { calls.push_back("next done"); });
      });
  Step(3);
  // The value grows by 1 a frame and is rounded for the comparison. The last update and "done"
  // fall in the same frame, in that order.
  EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "3", "done"}));
  Step(3);
  EXPECT_EQ(calls.back(), "next done");
  // The four calls from before plus "next done": the spare frames bring no repeated completion.
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweensTest, DelayHoldsTheStart) {
  GameObject& object = Make("object");
  // Half a second of delay and half a second of movement take 30 frames each, so the tween ends on
  // frame 60.
  tweens().MoveLocal(object, {1, 0, 0}, 0.5f).SetDelay(0.5f);
  Step(29);
  ExpectNear(object.transform().LocalPosition(), {0, 0, 0});
  // Frame 45 is 15 frames into the movement, which is half of it.
  Step(16);
  ExpectNear(object.transform().LocalPosition(), {0.5f, 0, 0}, 1e-3f);
  Step(14);
  EXPECT_EQ(tweens().Count(), 1u);
  Step();
  EXPECT_EQ(tweens().Count(), 0u) << "done after delay plus duration";
  ExpectNear(object.transform().LocalPosition(), {1, 0, 0}, 1e-5f);
}

TEST_F(TweensTest, SpeedGivesTheDurationFromTheDistance) {
  struct Case {
    const char* name;
    std::function<TweenRef(Tweens&, GameObject&)> start;
    int frames;
  };
  // The speed replaces the duration given at the start. The move covers a distance of 5, the
  // length of (3, 4, 0), so at 10 a second it takes 0.5 seconds or 30 frames, not the 10 seconds
  // passed in. Turning 90 degrees at 45 a second takes 2 seconds, or 120 frames.
  const Case cases[] = {
      {"move 5 units at 10",
       [](Tweens& t, GameObject& o) {
         return t.MoveLocal(o, {3, 4, 0}, 10).SetSpeed(10);
       },
       30},
      {"value 90 at 180", [](Tweens& t, GameObject& o) { return t.Value(o, 0.0f, 90.0f, 1).SetSpeed(180); }, 30},
      {"turn 90 degrees at 45",
       [](Tweens& t, GameObject& o) {
         return t.RotateLocal(o, {0, 90, 0}, 1).SetSpeed(45);
       },
       120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = Make("object");
    const TweenId id = c.start(tweens(), object).Id();
    Step(c.frames - 1);
    EXPECT_TRUE(tweens().IsTweening(id));
    Step();
    EXPECT_FALSE(tweens().IsTweening(id));
    engine.Destroy(object);
  }
}

TEST_F(TweensTest, TweensRunInGameTime) {
  GameObject& object = Make("object");
  tweens().MoveLocal(object, {1, 0, 0}, 1);
  engine.time().timeScale = 0;
  Step(30);
  EXPECT_EQ(object.transform().LocalPosition().x, 0.0f);
  engine.time().timeScale = 2;
  // At double speed the second of game time lasts 30 frames, and the 30 paused frames before it
  // count for nothing.
  Step(29);
  EXPECT_EQ(tweens().Count(), 1u);
  Step();
  EXPECT_EQ(tweens().Count(), 0u);
  // Compared exactly, so the end must be the target itself and not a sum of small steps.
  EXPECT_EQ(object.transform().LocalPosition().x, 1.0f);
}

TEST_F(TweensTest, PauseAndResumeGoByObject) {
  GameObject& paused = Make("paused");
  GameObject& running = Make("running");
  tweens().MoveLocal(paused, {1, 0, 0}, 1);
  tweens().Value(paused, 0.0f, 1.0f, 1);
  tweens().MoveLocal(running, {1, 0, 0}, 1);
  Step(15);
  tweens().Pause(paused);
  // The paused object stays at 15/60 = 0.25, while the other reaches 45/60 = 0.75.
  Step(30);
  EXPECT_NEAR(paused.transform().LocalPosition().x, 0.25f, 1e-4f);
  EXPECT_NEAR(running.transform().LocalPosition().x, 0.75f, 1e-4f);
  // A paused tween still counts as tweening.
  EXPECT_TRUE(tweens().IsTweening(paused));
  tweens().Resume(paused);
  Step(15);
  EXPECT_FALSE(tweens().IsTweening(running));
  EXPECT_NEAR(paused.transform().LocalPosition().x, 0.5f, 1e-4f);
  // 15 + 15 + 30 = 60 frames of running time. Both tweens of the object must have been paused and
  // resumed together for this to hold.
  Step(30);
  EXPECT_FALSE(tweens().IsTweening(paused));
}

TEST_F(TweensTest, CancelledTweensStopWithoutCompleting) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  int completions = 0;
  const auto complete = [&] { ++completions; };
  tweens().MoveLocal(a, {1, 0, 0}, 1).OnComplete(complete);
  tweens().Value(a, 0.0f, 1.0f, 1).OnComplete(complete);
  const TweenId one = tweens().MoveLocal(b, {1, 0, 0}, 1).OnComplete(complete).Id();
  const TweenId other = tweens().Scale(b, {2, 2, 2}, 1).OnComplete(complete).Id();
  Step(30);
  // By object this removes both tweens of `a`; by id it removes one tween of `b` and leaves the
  // scaling to finish, which is the single completion counted below.
  tweens().Cancel(a);
  tweens().Cancel(one);
  Step(60);
  EXPECT_EQ(completions, 1);
  // Cancelling leaves the object where it was, neither moved to the target nor put back.
  EXPECT_NEAR(a.transform().LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.transform().LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_FALSE(tweens().IsTweening(other));
  EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweensTest, TweensDieWithTheirObjectWithoutCompleting) {
  // The object is destroyed during the update of the frame its tween would complete on.
  GameObject& object = Make("object");
  Probe& probe = object.AddComponent<Probe>(journal, "probe");
  bool completed = false;
  tweens().MoveLocal(object, {1, 0, 0}, 1).OnComplete([&] { completed = true; });
  probe.onUpdate = [&] {
    // The tween starts before the first frame and would complete on frame 60. Destroying the
    // object in that frame's Update has to take effect before the tween is advanced, or
    // `completed` would be set.
    if (Frame() == 60) engine.Destroy(object);
  };
  Step(61);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens().Count(), 0u);
}

}  // namespace
}  // namespace engine::core_test
