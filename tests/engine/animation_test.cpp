/*
 * Tests how an animator poses a rig's bones from keyed clips, changes state on triggers and raises
 * clip events to subscribers. The fixture builds the rig with its listener and BuildGraph fills
 * the animator with states and transitions; the tests then set triggers, tick the engine and read
 * back the state, its time, the bones and the events heard. Tests that set triggers tick once
 * beforehand, so that the entry state is already running and the next step handles the trigger.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "tests/engine/allocation_counter.h"

namespace engine {
namespace {

using deskdarts::testing::AllocationCounter;

struct Heard {
  std::string name;
  int64_t frame;
};

// A thrower's rig: Rig > Body > Arm > Hand, an animator on Rig with idle, a throw that releases at 0.5 s
// and returns to idle, a looping dance from any state, a sad pose that holds, and a prepare pose reached
// from idle only. A listener on the rig records every event with its frame.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeRig(); }

  // A fresh rig in place of the last one; the engine and its frame count carry on.
  void MakeRig() {
    // Destroyed objects go away during a tick, so one runs here before the replacement is built.
    // The list is cleared after it, which drops anything the old rig still raised.
    if (rig) {
      engine.Destroy(*rig);
      engine.Tick(1.0f / 60.0f);
    }
    heard.clear();
    rig = &engine.CreateObject("Rig");
    GameObject& body = engine.CreateObject("Body", &rig->transform());
    arm = &engine.CreateObject("Arm", &body.transform());
    hand = &engine.CreateObject("Hand", &arm->transform());
    animator = &rig->AddComponent<Animator>();
    listener = &rig->AddComponent<Component>();
    animator->Subscribe(*listener, [this](const std::string& name) {
      heard.push_back({name, engine.time().frameCount});
    });
  }

  // releaseAt places the throw's one event, in seconds of clip time. It has to lie within the
  // clip's 1 s, because a later event is refused with an exception.
  void BuildGraph(float releaseAt = 0.5f) {
    auto idle = std::make_shared<AnimationClip>("Idle", 2.0f, true);
    idle->EulerKey("Arm", 0.0f, {0, 0, 0}).EulerKey("Arm", 1.0f, {10, 0, 0}).EulerKey("Arm", 2.0f, {0, 0, 0});
    auto throwClip = std::make_shared<AnimationClip>("Throw", 1.0f, false);
    throwClip->PositionKey("Hand", 0.0f, {0, 0, 0})
        .PositionKey("Hand", 1.0f, {0, 2, 0})
        .EulerKey("Arm", 0.0f, {0, 0, 0})
        .EulerKey("Arm", 1.0f, {0, 90, 0})
        .Event(releaseAt, "OnThrowDart");
    auto dance = std::make_shared<AnimationClip>("Dance", 0.4f, true);
    dance->PositionKey("Body", 0.0f, {0, 0, 0})
        .PositionKey("Body", 0.2f, {0, 0.5f, 0})
        .PositionKey("Body", 0.4f, {0, 0, 0});
    auto sad = std::make_shared<AnimationClip>("Sad", 0.5f, false);
    sad->ScaleKey("Body", 0.0f, {1, 1, 1}).ScaleKey("Body", 0.5f, {1, 0.8f, 1});
    auto prepare = std::make_shared<AnimationClip>("Prepare", 0.3f, false);
    prepare->PositionKey("Hand", 0.3f, {0, 1, -1});

    // The state added first is the one the animator starts in, so Idle has to stay ahead of the
    // others.
    animator->AddState("Idle", idle);
    // The third argument names the state to enter when the clip ends. A state without one holds
    // its last pose, or goes round if its clip loops.
    animator->AddState("Throw", throwClip, "Idle");
    animator->AddState("Dance", dance);
    animator->AddState("Sad", sad);
    animator->AddState("Prepare", prepare);
    // The fields are source state, trigger and target state. An empty source matches any state,
    // the target included, so ThrowA during a throw starts it again from 0.
    animator->AddTransition({"", "ThrowA", "Throw"});
    animator->AddTransition({"", "Dance", "Dance"});
    animator->AddTransition({"", "Sad", "Sad"});
    animator->AddTransition({"Idle", "PrepareThrow", "Prepare"});
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& h : heard) names.push_back(h.name);
    return names;
  }

  Engine engine{{}};
  GameObject* rig = nullptr;
  GameObject* arm = nullptr;
  GameObject* hand = nullptr;
  Animator* animator = nullptr;
  Component* listener = nullptr;
  std::vector<Heard> heard;
};

TEST_F(AnimatorTest, EventFiresOnTheFrameTheClipReachesItAtAnyFrameRate) {
  struct Case {
    int fps;
    float eventTime;
  };
  const Case cases[] = {{30, 0.5f}, {60, 0.5f}, {144, 0.5f}, {30, 0.51f}, {60, 0.0f}, {144, 0.2f}, {60, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, event at " << c.eventTime << " s");
    MakeRig();
    BuildGraph(c.eventTime);
    const float dt = 1.0f / static_cast<float>(c.fps);
    engine.Tick(dt);  // enters idle
    animator->SetTrigger("ThrowA");
    const int64_t triggerFrame = engine.time().frameCount + 1;
    for (int i = 0; i < 2 * c.fps; ++i) engine.Tick(dt);
    // Counting the trigger's frame as the first, the event comes on frame ceil(time x fps), or at once.
    const int64_t frames = static_cast<int64_t>(std::ceil(c.eventTime * static_cast<float>(c.fps) - 1e-3f));
    // The trigger's own frame already moves the clip by one step, hence the minus one. An event at
    // 0.51 s at 30 fps gives 15.3, rounded up to 16, so it comes 15 frames after the trigger's. An
    // event at 0 gives 0 frames, and the max holds it at the trigger's frame. The 1e-3 taken off
    // above keeps a product that rounding left just over a whole number from costing an extra
    // frame.
    const int64_t expected = triggerFrame + std::max<int64_t>(0, frames - 1);
    ASSERT_EQ(heard.size(), 1u) << "exactly once";
    EXPECT_EQ(heard[0].name, "OnThrowDart");
    EXPECT_EQ(heard[0].frame, expected);
    EXPECT_EQ(animator->CurrentState(), "Idle");
  }
}

TEST_F(AnimatorTest, TriggersStartTheirClipsAndTheThrowReturnsToIdle) {
  BuildGraph();
  EXPECT_EQ(animator->CurrentState(), "Idle") << "before the first step: the state it starts in";
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Idle");

  animator->SetTrigger("ThrowA");
  EXPECT_TRUE(animator->IsTriggerSet("ThrowA"));
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Throw");
  EXPECT_FALSE(animator->IsTriggerSet("ThrowA")) << "the transition used it up";
  // With the step that took the trigger these make 59 frames, 0.983 s into the clip and one short
  // of its end.
  for (int i = 0; i < 58; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Throw");
  engine.Tick(1.0f / 60.0f);  // the 60th frame of the 1 s clip
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_NEAR(animator->StateTime(), 0.0f, 1e-5f);

  // Dance comes from any state; a second Dance restarts it.
  animator->SetTrigger("Dance");
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Dance");
  for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Dance") << "a looping clip plays on";
  // 31 frames have passed since the trigger, 0.517 s, which is 0.117 s into the second pass of the
  // 0.4 s loop.
  EXPECT_NEAR(animator->StateTime(), std::fmod(31.0f / 60.0f, 0.4f), 1e-4f);

  // PrepareThrow leads only from idle: while dancing it waits, set, until it can be used or is reset.
  animator->SetTrigger("PrepareThrow");
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Dance");
  EXPECT_TRUE(animator->IsTriggerSet("PrepareThrow"));
  animator->ResetTrigger("PrepareThrow");
  EXPECT_FALSE(animator->IsTriggerSet("PrepareThrow"));

  // Sad has no next state: it holds its last pose.
  animator->SetTrigger("Sad");
  for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Sad");
  EXPECT_TRUE(animator->StateFinished());
  EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-6f);
  EXPECT_NEAR(rig->transform().Find("Body")->LocalScale().y, 0.8f, 1e-6f);

  // Play goes straight to a state at the next step.
  animator->Play("Idle");
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

// An event at time 0 is raised by the step that enters its state. Play before the first step
// replaces the entry state altogether, so the second rig must not raise IdleStart even once.
TEST_F(AnimatorTest, EntryStateRaisesItsStartEventUnlessPlayChoseAnother) {
  auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
  idle->Event(0.0f, "IdleStart");
  auto wave = std::make_shared<AnimationClip>("Wave", 1.0f, false);
  wave->Event(0.0f, "WaveStart");
  animator->AddState("Idle", idle);
  animator->AddState("Wave", wave);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(Names(), std::vector<std::string>{"IdleStart"});

  MakeRig();
  animator->AddState("Idle", idle);
  animator->AddState("Wave", wave);
  animator->Play("Wave");
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentState(), "Wave");
  EXPECT_EQ(Names(), std::vector<std::string>{"WaveStart"});
}

TEST_F(AnimatorTest, SpeedScalesClipTimeAndTheRestOfTheStepGoesOnInTheNextState) {
  // AddState returns the state it made, so its speed can be set in place. At speed 2 the first
  // step of 0.3 s covers 0.6 s of the clip.
  animator->AddState("Fast", std::make_shared<AnimationClip>("Fast", 1.0f, false), "Slow").speed = 2.0f;
  animator->AddState("Slow", std::make_shared<AnimationClip>("Slow", 10.0f, true)).speed = 0.5f;
  engine.Tick(0.3f);
  EXPECT_NEAR(animator->StateTime(), 0.6f, 1e-5f);
  // 0.2 s finish the fast clip; the other 0.1 s run at half speed.
  engine.Tick(0.3f);
  EXPECT_EQ(animator->CurrentState(), "Slow");
  EXPECT_NEAR(animator->StateTime(), 0.05f, 1e-5f);
}

TEST_F(AnimatorTest, PosesBonesBetweenKeys) {
  BuildGraph();
  engine.Tick(1.0f / 60.0f);
  animator->SetTrigger("ThrowA");
  for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);  // half a second into the throw
  EXPECT_NEAR(glm::distance(hand->transform().LocalPosition(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  // Slerp: halfway from 0 to 90 degrees about y.
  EXPECT_NEAR(arm->transform().LocalEulerAngles().y, 45.0f, 1e-3f);
  // A channel without keys is left alone.
  EXPECT_EQ(hand->transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(AnimatorTest, LongStepsFireEveryEventTheyPassInOrder) {
  auto clip = std::make_shared<AnimationClip>("Wave", 1.0f, false);
  // Events may be added in any order. They are raised by time, and B and B2, which share 0.2 s, in
  // the order they were added.
  clip->Event(0.25f, "C").Event(0.1f, "A").Event(0.0f, "Start").Event(0.2f, "B").Event(0.2f, "B2");
  auto blink = std::make_shared<AnimationClip>("Blink", 0.1f, true);
  blink->Event(0.0f, "Open").Event(0.05f, "Shut");
  animator->AddState("Idle", nullptr);
  animator->AddState("Wave", clip);
  animator->AddState("Blink", blink);
  animator->AddTransition({"", "Wave", "Wave"});
  animator->AddTransition({"", "Blink", "Blink"});
  engine.Tick(1.0f / 60.0f);

  animator->SetTrigger("Wave");
  engine.Tick(0.3f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Start", "A", "B", "B2", "C"}));

  // A looping clip that wraps several times in one step raises each pass's events.
  heard.clear();
  animator->SetTrigger("Blink");
  engine.Tick(1.0f / 3.0f);
  // The step covers 0.333 s of a 0.1 s clip: Open at 0, 0.1, 0.2 and 0.3, Shut at 0.05, 0.15 and
  // 0.25. The end of one pass and the start of the next are one moment, so the wrap raises Open
  // once.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Open", "Shut", "Open", "Shut", "Open", "Shut", "Open"}));
  heard.clear();
  for (int i = 0; i < 6; ++i) engine.Tick(1.0f / 60.0f);  // from 0.333 to 0.433: 0.35 and the wrap at 0.4
  EXPECT_EQ(Names(), (std::vector<std::string>{"Shut", "Open"}));
}

TEST_F(AnimatorTest, StandsStillWhenInactiveOrPausedUnlessOnRealTime) {
  BuildGraph();
  engine.Tick(1.0f / 60.0f);
  animator->SetTrigger("ThrowA");
  engine.Tick(1.0f / 60.0f);
  const float started = animator->StateTime();

  rig->SetActive(false);
  for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(animator->StateTime(), started);
  EXPECT_TRUE(heard.empty());
  rig->SetActive(true);

  engine.time().timeScale = 0.0f;
  for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(animator->StateTime(), started);
  EXPECT_TRUE(heard.empty());

  animator->unscaledTime = true;
  // timeScale is still 0, so only the switch to real time can move the clip. 30 frames bring it to
  // about 0.517 s, just past the release at 0.5 s, and the event is heard once.
  for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_NEAR(animator->StateTime(), started + 0.5f, 1e-4f);
  ASSERT_EQ(heard.size(), 1u);
}

TEST_F(AnimatorTest, SubscribersGoWithTheirOwners) {
  // The release at 0.1 s falls on the sixth frame, so each run of 10 frames below passes it once,
  // and the throw is still playing when the next trigger restarts it.
  BuildGraph(0.1f);
  GameObject& other = engine.CreateObject("Forwarder");
  auto& owner = other.AddComponent<Component>();
  int forwarded = 0;
  animator->Subscribe(owner, [&](const std::string&) { ++forwarded; });
  engine.Tick(1.0f / 60.0f);
  animator->SetTrigger("ThrowA");
  for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(forwarded, 1);

  // A second subscription by the same owner replaces the first.
  int replaced = 0;
  animator->Subscribe(owner, [&](const std::string&) { ++replaced; });
  animator->SetTrigger("ThrowA");
  for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(forwarded, 1);
  EXPECT_EQ(replaced, 1);

  engine.Destroy(other);
  engine.Tick(1.0f / 60.0f);
  animator->SetTrigger("ThrowA");
  for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(replaced, 1) << "a destroyed owner hears nothing";
  EXPECT_EQ(heard.size(), 3u) << "the rig's own listener heard every throw";

  animator->Unsubscribe(*listener);
  animator->SetTrigger("ThrowA");
  for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AnimatorTest, RegistersWhileItLivesAndStepsWithoutAllocating) {
  BuildGraph();
  EXPECT_EQ(engine.animation().Count(), 1u);
  engine.Tick(1.0f / 60.0f);
  // The throw starts before the measured steps, which then contain neither a transition nor an
  // event: the release is still almost 0.5 s away.
  animator->SetTrigger("ThrowA");
  engine.Tick(1.0f / 60.0f);
  for (int i = 0; i < 3; ++i) {
    AllocationCounter counter;
    // Calls the animation system directly, so that allocations elsewhere in a tick are not
    // counted. Each pass has its own counter, which starts from zero.
    engine.animation().Advance(1.0f / 60.0f);
    if (AllocationCounter::Supported()) {
      EXPECT_EQ(counter.count(), 0u) << "step " << i;
    }
  }
  engine.Destroy(*rig);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(engine.animation().Count(), 0u);
}

TEST_F(AnimatorTest, AGraphNamingAMissingStateIsReported) {
  animator->AddState("Idle", nullptr);
  // AddTransition takes the unknown name without an error. The error comes from the first Advance,
  // and its text has to contain the name.
  animator->AddTransition({"", "Go", "Nowhere"});
  try {
    animator->Advance(0.1f);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
  }
  // Play checks its name at once, and Event refuses a time past the clip's length, here 1.5 s in a
  // 1 s clip.
  EXPECT_THROW(animator->Play("Nowhere"), std::invalid_argument);
  EXPECT_THROW(AnimationClip("Bad", 1.0f, false).Event(1.5f, "Late"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
