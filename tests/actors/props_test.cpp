/*
 * Exercises aim circle, throw arrow, mark adders, mark label, game camera and arena crowd as
 * components on a real engine. Each test builds its objects by hand, sets the components' public
 * fields, then either calls a method directly or steps frames of 1/60 second and reads the results
 * back. The camera and the crowd are driven by notifications through the shared EventManager
 * instead of direct calls. Expected values follow from the numbers set in the test, so changing a
 * limit, a position or a step count means working them out again.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "actors/aim.h"
#include "actors/arena_stair.h"
#include "actors/arrow.h"
#include "actors/game_camera.h"
#include "actors/mark_adder_container.h"
#include "actors/mark_label.h"
#include "core/event_manager.h"
#include "core/event_message.h"
#include "core/game_status.h"
#include "core/message_system_events.h"
#include "tests/support/harness.h"

using deskdarts::testing::Harness;

namespace {

// GoogleTest builds a new fixture for each test, so no object carries over from one to the next.
// `h` must stay declared before `e`, because members are initialised in that order and `e` refers
// to the engine inside `h`.
struct PropsTest : ::testing::Test {
  Harness h;
  engine::Engine& e = h.engine();
};

// CircleSize holds the radius at progress 0 and at progress 1, so with these numbers the radius is
// 0.5 + progress: 0.5 at rest, 1.5 at the top. The ring sits on the same object as the aim.
Aim& MakeAim(engine::Engine& e) {
  auto& object = e.CreateObject("Aim");
  auto& aim = object.AddComponent<Aim>();
  aim.Circle = &object.AddComponent<engine::RingRenderer>();
  aim.CircleSize = {0.5f, 1.5f};
  return aim;
}

TEST_F(PropsTest, AimOffsetIsZeroWithoutDynamicOrRadius) {
  Aim& aim = MakeAim(e);
  aim.EnableDynamic = false;
  EXPECT_EQ(aim.GetOffset(), glm::vec3(0.0f));
  aim.EnableDynamic = true;
  aim.Circle->SetRadius(0.0f);
  EXPECT_EQ(glm::length(aim.GetOffset()), 0.0f);
  aim.Circle->SetRadius(1.0f);
  // One sample could pass by luck, so 200 are checked: each must lie flat at y = 0 and within the
  // radius of 1, with a little room for rounding.
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 offset = aim.GetOffset();
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_LE(glm::length(offset), 1.0f + 1e-5f);
  }
}

TEST_F(PropsTest, AimPulseTurnsAtBothEndsAndResumesWhereItStopped) {
  Aim& aim = MakeAim(e);
  aim.StartCircleAni();
  float highest = 0.0f;
  bool shrankAfterTop = false;
  for (int i = 0; i < 90; ++i) {
    const float before = aim.CircleAniProgress;
    h.Step();
    highest = std::max(highest, aim.CircleAniProgress);
    // A fall counts only when the step began at or past 1, which proves that the pulse turned at
    // the top. Progress may overshoot 1 within a frame, hence the comparisons with >= and not with
    // an exact 1.
    if (before >= 1.0f && aim.CircleAniProgress < before) shrankAfterTop = true;
  }
  EXPECT_GE(highest, 1.0f);
  EXPECT_TRUE(shrankAfterTop);
  aim.StopCircleAni();
  const float stopped = aim.CircleAniProgress;
  const float radius = aim.Circle->Radius();
  h.Step(5);
  EXPECT_EQ(aim.CircleAniProgress, stopped);
  EXPECT_EQ(aim.Circle->Radius(), radius);
  // Starting again must neither reset the progress nor carry on shrinking: whatever the direction
  // was at the stop, the next frame grows.
  aim.StartCircleAni();
  h.Step();
  EXPECT_GT(aim.CircleAniProgress, stopped) << "a new pulse grows from where the last one stopped";
}

TEST_F(PropsTest, AimPulseSpeedFollowsTheRule) {
  Aim& aim = MakeAim(e);
  aim.StartCircleAni();  // first step runs at once with the frame time so far (0)
  h.Step();
  // From progress 0: +2 * dt * (2 * 1 + 1) = 6 per second.
  EXPECT_NEAR(aim.CircleAniProgress, 6.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(aim.Circle->Radius(), 0.5f + aim.CircleAniProgress * 1.0f, 1e-5f);
}

// Length rises with the value while width falls, so a longer arrow is thinner. At 0.5 the length
// is 1 + 0.5 * 4 = 3 and the width 0.6 - 0.5 * 0.4 = 0.4. The body is placed at half its length
// (1.5) and the head at the full length (3), which keeps the tail at the root.
TEST_F(PropsTest, ArrowValueSetsLengthAndWidth) {
  auto& root = e.CreateObject("Arrow");
  auto& arrow = root.AddComponent<Arrow>();
  arrow.ArrowBody = &e.CreateObject("Body", &root.transform());
  arrow.ArrowHead = &e.CreateObject("Head", &root.transform());
  arrow.ArrowLengthLimit = {1.0f, 5.0f};
  arrow.ArrowWidthLimit = {0.2f, 0.6f};
  struct Case {
    float value, length, width;
  };
  for (Case c : {Case{0.0f, 1.0f, 0.6f}, Case{1.0f, 5.0f, 0.2f}, Case{0.5f, 3.0f, 0.4f}}) {
    arrow.SetValue(c.value);
    const glm::vec3 scale = arrow.ArrowBody->transform().LocalScale();
    EXPECT_NEAR(scale.z, c.length, 1e-5f);
    EXPECT_NEAR(scale.x, c.width, 1e-5f);
    EXPECT_NEAR(arrow.ArrowHead->transform().LocalPosition().z, c.length, 1e-5f);
    EXPECT_NEAR(arrow.ArrowBody->transform().LocalPosition().z, c.length / 2, 1e-5f);
  }
}

TEST_F(PropsTest, MarkAdderContainerShowsTheForcedOrARandomChild) {
  // 6 forces the last of the seven variants, whose mark is 10 * 7 = 70. With -1 the container
  // picks one itself and writes the chosen index back, so the field is no longer negative after
  // the step.
  for (int forced : {6, -1}) {
    auto& root = e.CreateObject("Container");
    auto& container = root.AddComponent<MarkAdderContainer>();
    container.ForceMarkAdderIndex = forced;
    for (int i = 0; i < 7; ++i) {
      auto& variant = e.CreateObject("Variant", &root.transform());
      variant.AddComponent<MarkAdder>().Mark = 10 * (i + 1);
      variant.SetActive(false);
    }
    h.Step();
    ASSERT_NE(container.CurrentMarkAdder, nullptr);
    int active = 0;
    // All variants start inactive, so a sum of 1 means that exactly one was switched on.
    for (auto* child : root.transform().Children()) active += child->gameObject().ActiveSelf();
    EXPECT_EQ(active, 1);
    EXPECT_GE(container.ForceMarkAdderIndex, 0);
    if (forced == 6) {
      EXPECT_EQ(container.CurrentMarkAdder->Mark, 70);
    }
    EXPECT_TRUE(container.CurrentMarkAdder->gameObject().ActiveSelf());
  }
}

TEST_F(PropsTest, MarkLabelFollowsAndFacesTheCamera) {
  auto& camera = e.CreateObject("Camera");
  camera.AddComponent<engine::Camera>();
  auto& point = e.CreateObject("Point");
  point.transform().SetPosition({1, 2, 3});
  auto& label = e.CreateObject("Label").AddComponent<MarkLabel>();
  label.FollowObj = &point;
  struct Case {
    float cameraZ, yaw;
  };
  // The camera stands one unit to the side of the label, yet the yaw must be exactly 0 or 180.
  // Turning straight at the camera's position would give about 4 degrees in the first case, so the
  // sideways distance must not count.
  for (Case c : {Case{-10.0f, 0.0f}, Case{10.0f, 180.0f}}) {
    camera.transform().SetPosition({0, 5, c.cameraZ});
    h.Step();
    EXPECT_EQ(label.transform().Position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(label.transform().EulerAnglesWorld().y, c.yaw, 1e-3f);
  }
}

TEST_F(PropsTest, CameraFieldOfViewEasesToOffsetsFromTheStart) {
  auto& object = e.CreateObject("MainCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  object.AddComponent<GameCamera>();
  h.Step();
  EventManager::Instance().Notify(MessageSystemEvents::Game::SetFieldOfViewOffset, EventMessage(10.0f));
  h.Step(6);  // 50 degrees per second: 5 degrees in 6 frames
  EXPECT_NEAR(camera.fieldOfView, 65.0f, 1e-3f);
  h.Step(30);
  EXPECT_EQ(camera.fieldOfView, 70.0f);
  // The target is 60 + 5 = 65, so the view has to narrow from 70; adding to the current view would
  // give 75.
  EventManager::Instance().Notify(MessageSystemEvents::Game::SetFieldOfViewOffset, EventMessage(5.0f));
  h.Step(60);
  EXPECT_EQ(camera.fieldOfView, 65.0f) << "offsets are taken from the starting view, not added up";
}

TEST_F(PropsTest, CameraRidesAlongWithItsObject) {
  auto& cam = e.CreateObject("MainCamera");
  cam.AddComponent<engine::Camera>();
  cam.AddComponent<GameCamera>();
  cam.transform().SetPosition({0, 10, -10});
  auto& target = e.CreateObject("Target");
  target.transform().SetPosition({1, 0, 0});
  h.Step();
  EventManager::Instance().Notify(MessageSystemEvents::Game::MakeCameraFollowObj, EventMessage(&target));
  // The target moves after the notification but before the next step, so the distance must be the
  // one from when it stood at (1, 0, 0). That is (-1, 10, -10), and added to (3, 1, 2) it gives
  // (2, 11, -8).
  target.transform().SetPosition({3, 1, 2});
  h.Step();
  EXPECT_EQ(cam.transform().Position(), glm::vec3(2, 11, -8));
  // Without an object in the message the camera stops following and stays where it is.
  EventManager::Instance().Notify(MessageSystemEvents::Game::MakeCameraFollowObj);
  target.transform().SetPosition({9, 9, 9});
  h.Step();
  EXPECT_EQ(cam.transform().Position(), glm::vec3(2, 11, -8));
}

TEST_F(PropsTest, CrowdFillsTheStepsAndClapsOnlyAtAWin) {
  auto& stairs = e.CreateObject("Stairs");
  auto& steps = e.CreateObject("Steps", &stairs.transform());
  e.CreateObject("Step0", &steps.transform());
  e.CreateObject("Step1", &steps.transform());
  auto& stair = stairs.AddComponent<ArenaStair>();
  stair.StepPositions = &steps;
  stair.AudienceTemplate = [](engine::Engine& engine) -> engine::GameObject& {
    auto& spectator = engine.CreateObject("Spectator");
    spectator.AddComponent<Audience>();
    auto& model = engine.CreateObject("Model", &spectator.transform());
    model.SetActive(false);
    model.AddComponent<engine::Animator>();
    return spectator;
  };
  h.Step(3);
  // Rows from x = -50 to 50 with gaps of 12 to 36: 3 to 9 spectators a row.
  EXPECT_GE(stair.Audiences.size(), 6u);
  // Two steps give two rows, hence 2 * 3 = 6 to 2 * 9 = 18 spectators.
  EXPECT_LE(stair.Audiences.size(), 18u);
  h.Step(2);
  // The statuses that must not cause clapping come before the win, as a trigger set by the win
  // could still be set when they are checked.
  for (auto status : {GameStatus::Fail, GameStatus::Playing}) {
    EventManager::Instance().Notify(MessageSystemEvents::Game::ChangeGameStatus, EventMessage(status));
    for (Audience* a : stair.Audiences) EXPECT_FALSE(a->AnimatorRef->IsTriggerSet("Clapping"));
  }
  EventManager::Instance().Notify(MessageSystemEvents::Game::ChangeGameStatus, EventMessage(GameStatus::Win));
  for (Audience* a : stair.Audiences) EXPECT_TRUE(a->AnimatorRef->IsTriggerSet("Clapping"));
}

}  // namespace
