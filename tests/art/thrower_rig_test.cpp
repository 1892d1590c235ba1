/*
 * Builds the thrower and spectator rigs in a real engine, ticks it at 60 frames per second and
 * judges the result by bone positions, animator states and animation events. The fixture holds one
 * engine and one rig: a test fills the rig with a builder, and the motion tests then take one step
 * to settle in Idle before they set a trigger and step on. Bones are found by name from the rig's
 * root, so no lookup works until a builder has run.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "art/thrower_clips.h"
#include "art/thrower_rig.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"
#include "tests/art/mesh_checks.h"

namespace art {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Depth-first search that tries the object itself before its children, so if two bones shared a
// name the first one met would win. Gives null when no name matches.
engine::GameObject* FindBone(engine::GameObject& object, const std::string& name) {
  if (object.name == name) return &object;
  for (engine::Transform* child : object.transform().Children())
    if (auto* found = FindBone(child->gameObject(), name)) return found;
  return nullptr;
}

class RigTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under an integer
  // loses none: 0.6 s is 36 frames, 1.5 s is 90.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // The lookup result is dereferenced unchecked, so the bone must exist in the rig built last.
  glm::vec3 At(const char* bone) { return FindBone(*rig.root, bone)->transform().Position(); }

  engine::Engine engine{{}};
  CharacterRig rig;
};

TEST_F(RigTest, ThrowerHasEveryNamedPartWithGoodMeshes) {
  rig = BuildThrowerRig(engine, {}, "Thrower");
  for (const char* bone :
       {bones::kHips, bones::kSpine, bones::kHead, bones::kUpperArmR, bones::kForearmR, bones::kHandR,
        bones::kUpperArmL, bones::kForearmL, bones::kHandL, bones::kLegR, bones::kLegL, bones::kDartHolder})
    EXPECT_NE(FindBone(*rig.root, bone), nullptr) << bone;
  // Asserted, not just expected, because the next line dereferences it.
  ASSERT_NE(rig.body, nullptr);
  EXPECT_EQ(rig.body->gameObject().name, bones::kSpine);
  EXPECT_EQ(rig.head, FindBone(*rig.root, bones::kHead));
  ASSERT_NE(rig.dartHolder, nullptr);
  EXPECT_EQ(rig.dartHolder->transform().Parent(), &rig.handR->transform());
  EXPECT_EQ(rig.animator, rig.root->GetComponent<engine::Animator>());

  std::vector<engine::MeshRenderer*> renderers;
  rig.root->GetComponentsInChildren(renderers, true);
  EXPECT_GE(renderers.size(), 8u);
  for (auto* r : renderers) {
    ASSERT_TRUE(r->mesh);
    test::ExpectGoodMesh(*r->mesh, r->gameObject().name);
    // Colours live in the vertices, so a swapped material only tints or fades.
    EXPECT_EQ(r->material.color, glm::vec4(1.0f));
  }
}

TEST_F(RigTest, SpectatorIsSmallerAndHoldsNoDart) {
  rig = BuildSpectatorRig(engine, {}, "Fan");
  EXPECT_EQ(rig.dartHolder, nullptr);
  EXPECT_EQ(FindBone(*rig.root, bones::kDartHolder), nullptr);
  EXPECT_NEAR(rig.root->transform().LocalScale().x, 0.8f, 1e-6f);
  Step();
  EXPECT_TRUE(rig.animator->IsInState("Idle"));
}

TEST_F(RigTest, EveryTriggerReachesItsState) {
  struct Case {
    bool thrower;
    const char* trigger;
    bool loops;
  };
  const Case cases[] = {{true, "ThrowA", false},  {true, "PrepareThrow", false}, {true, "Carrying", false},
                        {true, "Dance", true},    {true, "Sad", false},          {false, "Cheering", false},
                        {false, "Clapping", true}};
  // Every case builds its own rig and destroys it at the end, so no animator state carries over to
  // the next trigger.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    rig = c.thrower ? BuildThrowerRig(engine, {}, "Thrower") : BuildSpectatorRig(engine, {}, "Fan");
    Step();
    ASSERT_TRUE(rig.animator->IsInState("Idle"));
    rig.animator->SetTrigger(c.trigger);
    Step();
    EXPECT_TRUE(rig.animator->IsInState(c.trigger));
    // Three seconds must outlast the one-shot clips: by then ThrowA and Cheering are back in Idle,
    // while PrepareThrow, Carrying and Sad stay put and report that they are finished.
    StepSeconds(3.0f);
    // One-shot clips either hold their last pose or go back to idle; loops keep playing.
    const bool backToIdle = std::string(c.trigger) == "ThrowA" || std::string(c.trigger) == "Cheering";
    EXPECT_TRUE(rig.animator->IsInState(backToIdle ? "Idle" : c.trigger));
    if (!c.loops && !backToIdle) {
      EXPECT_TRUE(rig.animator->StateFinished());
    }
    engine.Destroy(*rig.root);
    Step();
  }
}

TEST_F(RigTest, ThrowReleasesTheDartOnceAtItsReleaseFrame) {
  const auto& events = ThrowerClipSet().throwA->events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, kThrowDartEvent);
  EXPECT_NEAR(events[0].time, 0.35f, 0.05f);

  rig = BuildThrowerRig(engine, {}, "Thrower");
  auto& listener = rig.root->AddComponent<engine::Component>();
  std::vector<int64_t> heard;
  glm::vec3 handAtRelease{0.0f};
  rig.animator->Subscribe(listener, [&](const std::string& name) {
    if (name != kThrowDartEvent) return;
    // Frame and hand position are captured inside the callback because the rig is already back in
    // Idle when the checks below run.
    heard.push_back(engine.time().frameCount);
    handAtRelease = rig.handR->transform().Position();
  });
  Step();
  rig.animator->SetTrigger("ThrowA");
  // The clip counts from the tick after the trigger is set. An event at 0.35 s is then due about
  // 21 frames after start, and two frames either way are accepted.
  const int64_t start = engine.time().frameCount + 1;
  StepSeconds(1.5f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(static_cast<float>(heard[0] - start) * kFrame, events[0].time, 2.0f * kFrame);
  // Let go with the hand out in front of the face, not behind the head.
  EXPECT_GT(handAtRelease.z, At(bones::kHead).z + 0.5f);
  EXPECT_TRUE(rig.animator->IsInState("Idle"));
}

TEST_F(RigTest, PosesPointTheRightWay) {
  rig = BuildThrowerRig(engine, {}, "Thrower");
  Step();
  // Idle: the dart held up by the face, point forward (+z), flights back.
  const glm::vec3 holder = rig.dartHolder->transform().Position();
  EXPECT_GT(holder.z, 0.4f);
  EXPECT_GT(holder.y, At(bones::kUpperArmR).y);
  // Up is a unit vector, so a z below -0.8 keeps the holder's axis within about 37 degrees of
  // straight back.
  EXPECT_LT(rig.dartHolder->transform().Up().z, -0.8f);
  // Kept as the reference for both later poses: the carried dart's height and the slumped head are
  // measured against it.
  const float idleHead = At(bones::kHead).y;

  // Carrying: the dart in front of the eyes for the first-person view.
  rig.animator->SetTrigger("Carrying");
  StepSeconds(0.6f);
  const glm::vec3 carried = rig.dartHolder->transform().Position();
  EXPECT_GT(carried.z, At(bones::kHead).z + 0.6f);
  EXPECT_NEAR(carried.y, idleHead + 0.7f, 1.0f);

  // Sad: slumped, head down.
  rig.animator->SetTrigger("Sad");
  StepSeconds(1.5f);
  EXPECT_LT(At(bones::kHead).y, idleHead - 0.05f);
  EXPECT_GT(At(bones::kHead).z, 0.3f);
}

TEST_F(RigTest, ClappingBringsTheHandsTogether) {
  rig = BuildSpectatorRig(engine, {}, "Fan");
  Step();
  rig.animator->SetTrigger("Clapping");
  Step();
  float closest = 1e9f, widest = 0.0f;
  // Thirty frames are half a second of clapping, sampled on every frame so that neither the
  // meeting nor the parting of the hands is missed.
  for (int i = 0; i < 30; ++i) {
    Step();
    const float d = glm::distance(At(bones::kHandR), At(bones::kHandL));
    closest = std::min(closest, d);
    widest = std::max(widest, d);
    // In front of the chest all the while.
    EXPECT_GT(At(bones::kHandR).z, 0.3f);
  }
  EXPECT_LT(closest, 0.5f);
  // Hands held together all the time would pass the check above, so the gap must also open by more
  // than 0.4.
  EXPECT_GT(widest, closest + 0.4f);
}

}  // namespace
}  // namespace art
