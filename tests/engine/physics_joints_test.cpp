// Joints: a configurable joint's spring drives (soft, stiff, changed at run time), fixed joints, and
// joints whose bodies come and go.
#include "tests/engine/physics_scene.h"

namespace engine::test {
namespace {

JointDrive Drive(float spring, float damper, float maximumForce = std::numeric_limits<float>::infinity()) {
  JointDrive d;
  d.positionSpring = spring;
  d.positionDamper = damper;
  d.maximumForce = maximumForce;
  return d;
}

// A standing dart: a kinematic tail on the desk and a dynamic tip a metre above it, held by a
// configurable joint anchored at the tail.
class PhysicsSwingTest : public PhysicsTest {
 protected:
  void SetUp() override {
    MakeDesk();
    tail = &Make("Tail", {0.0f, 0.1f, 0.0f});
    tail->AddComponent<BoxCollider>().size = glm::vec3(0.2f);
    tailBody = &tail->AddComponent<Rigidbody>();
    tailBody->isKinematic = true;
    tip = &Make("Tip", {0.0f, 1.1f, 0.0f});
    auto& shaft = tip->AddComponent<CapsuleCollider>();
    shaft.radius = 0.05f;
    shaft.height = 0.6f;
    tipBody = &tip->AddComponent<Rigidbody>();
    tipBody->mass = 0.2f;
    joint = &tip->AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(tailBody);
    joint->anchor = {0.0f, -1.0f, 0.0f};
  }
  void SetDrives(JointDrive linear, JointDrive angular) {
    joint->xDrive = joint->yDrive = joint->zDrive = linear;
    joint->angularXDrive = joint->angularYZDrive = angular;
  }
  float Tilt() const { return AngleDegrees(tip->transform().Rotation(), glm::quat(1, 0, 0, 0)); }
  // Pushes the tip sideways, then returns the largest tilt over `seconds`.
  float PushAndWatch(float seconds) {
    tipBody->AddForce({0.6f, 0.0f, 0.3f}, ForceMode::Impulse);
    float most = 0.0f;
    for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
      Step();
      most = std::max(most, Tilt());
    }
    return most;
  }

  GameObject* tail = nullptr;
  GameObject* tip = nullptr;
  Rigidbody* tailBody = nullptr;
  Rigidbody* tipBody = nullptr;
  ConfigurableJoint* joint = nullptr;
};

TEST_F(PhysicsSwingTest, SoftDrivesSwingVisiblyAfterAPushAndSettle) {
  SetDrives(Drive(60.0f, 2.0f), Drive(10.0f, 1.0f));
  Step(30);
  EXPECT_LT(Tilt(), 0.5f);
  EXPECT_GT(PushAndWatch(1.0f), 10.0f);
  StepSeconds(6.0f);
  EXPECT_LT(Tilt(), 1.0f);
  EXPECT_LT(glm::length(tipBody->angularVelocity()), 0.05f);
  EXPECT_NEAR(tip->transform().Position().y, 1.1f, 0.05f);
}

TEST_F(PhysicsSwingTest, StiffDrivesHoldItUpright) {
  SetDrives(Drive(1024.0f, 0.0f), Drive(1024.0f, 0.0f));
  Step(30);
  EXPECT_LT(PushAndWatch(2.0f), 3.0f);
  EXPECT_LT(Tilt(), 1.0f);
  EXPECT_NEAR(glm::distance(tip->transform().Position(), glm::vec3(0.0f, 1.1f, 0.0f)), 0.0f, 0.02f);
}

TEST_F(PhysicsSwingTest, DrivesChangedAfterTheJointHoldTakeEffect) {
  SetDrives(Drive(60.0f, 2.0f), Drive(10.0f, 1.0f));
  StepSeconds(1.0f);
  SetDrives(Drive(1024.0f, 0.0f), Drive(1024.0f, 0.0f));
  EXPECT_LT(PushAndWatch(2.0f), 3.0f);
  SetDrives(Drive(60.0f, 2.0f), Drive(10.0f, 1.0f));
  StepSeconds(3.0f);
  EXPECT_GT(PushAndWatch(1.0f), 10.0f);
}

TEST_F(PhysicsSwingTest, ForceLimitedDriveGivesWay) {
  // Gravity pulls the tilted tip over once the angular drive may push back with at most 0.01 N m.
  SetDrives(Drive(1024.0f, 10.0f), Drive(1024.0f, 10.0f, 0.01f));
  tip->transform().SetEulerAngles({0.0f, 0.0f, 20.0f});
  StepSeconds(2.0f);
  EXPECT_GT(Tilt(), 40.0f);
}

TEST_F(PhysicsSwingTest, JointActivatedAtRunTimeCatchesTheTip) {
  // As a dart lands: the joint's object is inactive until then and the tip kinematic.
  engine.Destroy(*joint);
  Step();
  GameObject& swing = Make("SwingJoint", {0.0f, 0.0f, 0.0f}, tip);
  swing.SetActive(false);
  auto& late = swing.AddComponent<ConfigurableJoint>();
  late.SetConnectedBody(tailBody);
  late.anchor = {0.0f, -1.0f, 0.0f};
  late.xMotion = late.yMotion = late.zMotion = JointMotion::Locked;
  late.angularXDrive = late.angularYZDrive = Drive(50.0f, 1.0f);
  tipBody->isKinematic = true;
  StepSeconds(1.0f);
  EXPECT_EQ(physics().JointCount(), 0u);

  swing.SetActive(true);
  tipBody->isKinematic = false;
  StepSeconds(2.0f);
  EXPECT_EQ(physics().JointCount(), 1u);
  EXPECT_NEAR(tip->transform().Position().y, 1.1f, 0.02f);
  EXPECT_LT(Tilt(), 1.0f);
}

using PhysicsJointsTest = PhysicsTest;

TEST_F(PhysicsJointsTest, FixedJointKeepsTwoBodiesTogetherWhileTheLowerOneMoves) {
  GameObject& lower = Make("Lower", {0.0f, 1.0f, 0.0f});
  lower.AddComponent<BoxCollider>();
  Rigidbody& lowerBody = lower.AddComponent<Rigidbody>();
  lowerBody.isKinematic = true;
  GameObject& upper = Make("Upper", {0.0f, 2.2f, 0.0f});
  upper.AddComponent<BoxCollider>();
  upper.AddComponent<Rigidbody>().mass = 0.5f;
  auto& joint = upper.AddComponent<FixedJoint>();
  joint.SetConnectedBody(&lowerBody);
  Step();
  for (int frame = 0; frame < 120; ++frame) {
    lower.transform().Translate({0.03f, 0.0f, 0.01f});
    lower.transform().Rotate({0, 1, 0}, 1.0f);
    Step();
    const glm::vec3 offset = lower.transform().InverseTransformPoint(upper.transform().Position());
    EXPECT_NEAR(glm::distance(offset, glm::vec3(0.0f, 1.2f, 0.0f)), 0.0f, 0.02f) << frame;
    EXPECT_LT(AngleDegrees(upper.transform().Rotation(), lower.transform().Rotation()), 1.5f) << frame;
  }

  // Without its connected body the joint holds nothing: the upper body falls.
  engine.Destroy(lower);
  Step();
  EXPECT_TRUE(joint.connectionLost());
  EXPECT_EQ(joint.connectedBody(), nullptr);
  const float height = upper.transform().Position().y;
  StepSeconds(0.5f);
  EXPECT_LT(upper.transform().Position().y, height - 0.5f);
}

TEST_F(PhysicsJointsTest, JointWithoutAConnectedBodyHoldsToTheWorld) {
  Rigidbody& hanging = MakeBody<BoxCollider>("Hanging", {1.0f, 3.0f, 0.0f});
  hanging.gameObject().AddComponent<FixedJoint>();
  StepSeconds(2.0f);
  EXPECT_NEAR(glm::distance(hanging.transform().Position(), glm::vec3(1.0f, 3.0f, 0.0f)), 0.0f, 0.01f);
}

TEST_F(PhysicsJointsTest, JointedBodiesDoNotCollideWithEachOther) {
  // Two overlapping boxes held together fall as one, without pushing each other apart.
  Rigidbody& a = MakeBody<BoxCollider>("A", {0.0f, 2.0f, 0.0f});
  Rigidbody& b = MakeBody<BoxCollider>("B", {0.5f, 2.0f, 0.0f});
  b.gameObject().AddComponent<FixedJoint>().SetConnectedBody(&a);
  StepSeconds(0.5f);
  EXPECT_NEAR(glm::distance(a.transform().Position(), b.transform().Position()), 0.5f, 0.01f);
  EXPECT_LT(a.transform().Position().y, 1.0f);
}

}  // namespace
}  // namespace engine::test
