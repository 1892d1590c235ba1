// Rigid bodies: falling, resting, tumbling, kinematic and dynamic moves, forces, run-time changes.
#include <glm/gtx/quaternion.hpp>

#include "tests/engine/physics_scene.h"

namespace engine::test {
namespace {

using PhysicsBodiesTest = PhysicsTest;

TEST_F(PhysicsBodiesTest, BodyDroppedOntoABoxComesToRestOnIt) {
  MakeDesk();
  Rigidbody& ball = MakeBody<SphereCollider>("Ball", {1.0f, 3.0f, -1.0f});
  Rigidbody& crate = MakeBody<BoxCollider>("Crate", {-2.0f, 2.0f, 1.0f});
  StepSeconds(4.0f);

  const glm::vec3 b = ball.transform().Position();
  // Ball and crate both reach half a unit from centre to underside, so 0.5 puts them on a desk top
  // at y = 0. The sideways limits are tighter, because a straight drop gives no reason to drift.
  EXPECT_NEAR(b.y, 0.5f, 0.02f);
  EXPECT_NEAR(b.x, 1.0f, 1e-3f);
  EXPECT_NEAR(b.z, -1.0f, 1e-3f);
  EXPECT_LT(glm::length(ball.velocity()), 0.05f);
  const glm::vec3 c = crate.transform().Position();
  EXPECT_NEAR(c.y, 0.5f, 0.02f);
  // glm takes w first, so this quaternion is the identity: the crate must land without tipping.
  EXPECT_LT(AngleDegrees(crate.transform().Rotation(), glm::quat(1, 0, 0, 0)), 1.0f);
  EXPECT_TRUE(crate.IsSleeping());
}

TEST_F(PhysicsBodiesTest, SpinningBodyTumblesAndSettlesFlat) {
  MakeDesk({20.0f, 1.0f, 20.0f});
  GameObject& brick = Make("Brick", {0.0f, 2.0f, 0.0f});
  brick.AddComponent<BoxCollider>().size = {1.0f, 0.4f, 2.0f};
  Rigidbody& body = brick.AddComponent<Rigidbody>();
  body.SetAngularVelocity({4.0f, 6.0f, 3.0f});
  EXPECT_EQ(body.angularVelocity(), glm::vec3(4.0f, 6.0f, 3.0f));

  // The largest angle seen is kept, because the brick may settle close to its starting rotation
  // and the final pose alone would not prove that it tumbled.
  float turned = 0.0f;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    Step();
    turned = std::max(turned, AngleDegrees(brick.transform().Rotation(), glm::quat(1, 0, 0, 0)));
  }
  EXPECT_GT(turned, 60.0f);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
  EXPECT_LT(glm::length(body.angularVelocity()), 0.05f);
  // At rest on a face: one of its axes is vertical, and its centre is half that edge above the desk.
  const glm::quat r = brick.transform().Rotation();
  // Half of each edge of the size (1, 0.4, 2), indexed by the axis that ends up vertical.
  const float halves[3] = {0.5f, 0.2f, 1.0f};
  int upright = -1;
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 local(0.0f);
    local[axis] = 1.0f;
    // The dot product is the cosine of the angle to vertical, so 0.999 allows about 2.6 degrees.
    // The absolute value accepts a brick lying on the opposite face.
    if (std::abs(glm::dot(r * local, glm::vec3(0, 1, 0))) > 0.999f) upright = axis;
  }
  // This must end the test on failure: with no upright axis the index below would be -1.
  ASSERT_GE(upright, 0);
  EXPECT_NEAR(brick.transform().Position().y, halves[upright], 0.02f);
}

TEST_F(PhysicsBodiesTest, TimeScaleZeroFreezesBodies) {
  Rigidbody& ball = MakeBody("Ball", {0.0f, 10.0f, 0.0f});
  Step(10);
  const glm::vec3 position = ball.transform().Position();
  const glm::vec3 velocity = ball.velocity();
  // Ten steps of gravity give about -9.81 * 10 / 60 = -1.6, so the frozen state checked next is
  // that of a moving body.
  EXPECT_LT(velocity.y, -1.0f);

  engine.time().timeScale = 0.0f;
  Step(30);
  // Exact equality is intended: with no scaled time passing, nothing may be integrated, not even
  // by a rounding error.
  EXPECT_EQ(ball.transform().Position(), position);
  EXPECT_EQ(ball.velocity(), velocity);

  engine.time().timeScale = 1.0f;
  Step();
  // One step is enough because the downward velocity survived the freeze.
  EXPECT_LT(ball.transform().Position().y, position.y);
}

TEST_F(PhysicsBodiesTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  MakeDesk();
  Rigidbody& ball = MakeBody("Ball", {0.0f, 0.5f, 0.0f});
  GameObject& pusher = Make("Pusher", {-3.0f, 0.5f, 0.0f});
  pusher.AddComponent<BoxCollider>();
  pusher.AddComponent<Rigidbody>().isKinematic = true;
  Step(30);
  glm::vec3 expected = pusher.transform().Position();
  for (int frame = 0; frame < 60; ++frame) {
    // Sixty moves of 0.05 take the pusher's centre from -3 to 0. Its face meets the ball when the
    // centre is near -1, so the last third of the run pushes.
    pusher.transform().Translate({0.05f, 0.0f, 0.0f});
    // Adding the same float step by step rounds just as the Translate calls do, which allows the
    // exact comparison below; -3 + 60 * 0.05 in one go might differ in the last bits.
    expected.x += 0.05f;
    Step();
    EXPECT_EQ(pusher.transform().Position(), expected);
    EXPECT_EQ(pusher.transform().Rotation(), glm::quat(1, 0, 0, 0));
  }
  // The pusher's face ends at x = 0.5; the ball in front of it.
  EXPECT_GT(ball.transform().Position().x, 0.9f);
}

TEST_F(PhysicsBodiesTest, SettingADynamicBodysTransformTeleportsIt) {
  MakeDesk();
  Rigidbody& ball = MakeBody("Ball", {0.0f, 0.5f, 0.0f});
  // A second on the desk lets the ball come to rest first, so the move must also set a resting
  // body falling again.
  Step(60);
  ball.transform().SetPosition({3.0f, 2.0f, 1.0f});
  Step();
  const glm::vec3 p = ball.transform().Position();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.z, 1.0f, 1e-4f);
  // The new position is taken before the step integrates, so the ball has already dropped a little
  // from 2 in the same step.
  EXPECT_LT(p.y, 2.0f);
  // The remaining fall of about 1.5 takes roughly 0.55 s; the rest of the time is for settling.
  StepSeconds(2.0f);
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.transform().Position().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsBodiesTest, ForceModesChangeVelocityAsDocumented) {
  // Force and Impulse are divided by the mass, while Force and Acceleration are multiplied by the
  // step of 1/60 s. A push of 3 on 2 kg thus gives 0.025, 0.05, 1.5 and 3 in the order listed.
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step from rest, for a push of 3 on a 2 kg body
  } cases[] = {
      {ForceMode::Force, 3.0f / 2.0f / 60.0f},
      {ForceMode::Acceleration, 3.0f / 60.0f},
      {ForceMode::Impulse, 3.0f / 2.0f},
      {ForceMode::VelocityChange, 3.0f},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    Rigidbody& body = MakeBody("Body", {x += 10.0f, 0.0f, 0.0f}, 2.0f);
    body.useGravity = false;
    body.AddForce({3.0f, 0.0f, 0.0f}, c.mode);
    Step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    // A force acts for one step only.
    Step();
    // The expected value is unchanged after a second step: a push left in the accumulator would
    // have doubled it.
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    engine.Destroy(body.gameObject());
  }
}

TEST_F(PhysicsBodiesTest, FrozenAxesNeitherMoveNorTurn) {
  MakeDesk();
  Rigidbody& crate = MakeBody<BoxCollider>("Crate", {0.0f, 2.0f, 0.0f});
  crate.transform().SetEulerAngles({0.0f, 0.0f, 45.0f});  // falls onto an edge
  crate.freezeRotation = glm::bvec3(true);
  // Only x is held in place, so the crate can still fall and slide along z. The x velocity and the
  // spin set below must have no effect.
  crate.freezePosition.x = true;
  crate.SetVelocity({3.0f, 0.0f, 1.0f});
  crate.SetAngularVelocity({1.0f, 2.0f, 3.0f});
  StepSeconds(2.0f);
  const glm::vec3 p = crate.transform().Position();
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  // Falling from 2 to about 0.71 takes some 0.51 s, so at 1 m/s the crate covers about half a
  // metre before it touches the desk, and sliding adds to that.
  EXPECT_GT(p.z, 0.5f);
  // The half diagonal of a unit square is sqrt(0.5), about 0.707. With rotation frozen the crate
  // cannot tip off its edge.
  EXPECT_NEAR(p.y, std::sqrt(0.5f), 0.02f);  // balanced on the edge
  EXPECT_LT(AngleDegrees(crate.transform().Rotation(), Euler({0.0f, 0.0f, 45.0f})), 0.1f);
}

TEST_F(PhysicsBodiesTest, KinematicBodyMadeDynamicStartsAtRestAndTakesAPushAtOnce) {
  GameObject& tip = Make("Tip", {0.0f, 5.0f, 0.0f});
  tip.AddComponent<SphereCollider>().radius = 0.1f;
  Rigidbody& body = tip.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  for (int frame = 0; frame < 10; ++frame) {
    // At 60 steps a second this is 30 m/s, so any velocity carried over from the kinematic motion
    // would be plain in the x check.
    tip.transform().Translate({0.5f, 0.0f, 0.0f});  // carried fast, as a dart in flight
    Step();
  }
  body.AddForce({1.0f, 0.0f, 0.0f});  // ignored while kinematic
  body.isKinematic = false;
  // On a body of mass 1, a force of 60 for 1/60 s adds 1 m/s, and it must count in the very next
  // step after the switch.
  body.AddForce({0.0f, 0.0f, 60.0f}, ForceMode::Force);
  Step();
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(body.velocity().z, 1.0f, 1e-5f);
}

TEST_F(PhysicsBodiesTest, ChildCollidersMoveWithTheirAncestorsBody) {
  MakeDesk();
  GameObject& root = Make("Root", {0.0f, 2.0f, 0.0f});
  // The body exists before any collider does; the boxes added to the children afterwards have to
  // find it by looking up the hierarchy.
  Rigidbody& body = root.AddComponent<Rigidbody>();
  GameObject& left = Make("Left", {-1.0f, 0.0f, 0.0f}, &root);
  GameObject& right = Make("Right", {1.0f, 0.0f, 0.0f}, &root);
  left.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
  right.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
  StepSeconds(3.0f);
  // Two feet a metre either side: the body rests on both, level.
  EXPECT_NEAR(root.transform().Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(left.transform().Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(right.transform().Position().y, 0.25f, 0.02f);
  // The feet keep their distance of 2 because they are parts of one rigid body, not two bodies
  // that could drift apart.
  EXPECT_NEAR(glm::distance(left.transform().Position(), right.transform().Position()), 2.0f, 1e-3f);
  EXPECT_EQ(left.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
  // The desk has a collider but no body, so the root's is the one counted.
  EXPECT_EQ(physics().BodyCount(), 1u);
}

// A thrown dart in play: a trigger collider on its root, kinematic tip and tail bodies. When it falls it
// loses both bodies, gains one on the root, and its collider turns solid.
TEST_F(PhysicsBodiesTest, BodiesAndCollidersCanBeReplacedWhileRunning) {
  MakeDesk({20.0f, 1.0f, 20.0f});
  GameObject& dart = Make("Dart", {0.0f, 3.0f, 0.0f});
  dart.tag = "Dart";
  dart.layer = LayerMask::kDart;
  auto& collider = dart.AddComponent<CapsuleCollider>();
  collider.radius = 0.1f;
  collider.height = 1.0f;
  collider.isTrigger = true;
  auto& recorder = dart.AddComponent<ContactRecorder>();
  GameObject& tip = Make("Tip", {0.0f, 0.5f, 0.0f}, &dart);
  GameObject& tail = Make("Tail", {0.0f, -0.5f, 0.0f}, &dart);
  for (GameObject* part : {&tip, &tail}) {
    part->AddComponent<SphereCollider>().radius = 0.05f;
    part->AddComponent<Rigidbody>().isKinematic = true;
  }
  Step(10);
  EXPECT_EQ(physics().BodyCount(), 2u);
  // The root has no body yet, so gravity must not move it, though its children have kinematic
  // ones.
  EXPECT_EQ(dart.transform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));

  Rigidbody* fall = nullptr;
  // All the changes happen within a single frame, so the physics world has to take in two
  // removals, one new body and a collider turned solid together.
  StepWith([&] {
    engine.Destroy(*tip.GetComponent<Rigidbody>());
    engine.Destroy(*tail.GetComponent<Rigidbody>());
    fall = &dart.AddComponent<Rigidbody>();
    fall->SetAngularVelocity({2.0f, -3.0f, 5.0f});
    collider.isTrigger = false;
  });
  EXPECT_EQ(physics().BodyCount(), 1u);
  Step();
  // With its own body gone, the tip's collider must attach to the nearest one above it, the
  // root's.
  EXPECT_EQ(tip.GetComponent<SphereCollider>()->attachedRigidbody(), fall);
  // One step from rest updates velocity first and then position, so the drop is 9.81 / 3600, about
  // 0.0027; the frame of the swap added none. The spin does not shift the root, since the parts
  // lie evenly around it.
  EXPECT_EQ(dart.transform().Position(), glm::vec3(0.0f, 3.0f, 0.0f) + glm::vec3(0.0f, -9.81f, 0.0f) / 3600.0f);

  StepSeconds(4.0f);
  // Standing upright, the capsule of height 1 would have its centre near 0.5, so this also shows
  // that it toppled.
  EXPECT_LT(dart.transform().Position().y, 0.3f);
  EXPECT_NEAR(glm::distance(tip.transform().Position(), tail.transform().Position()), 1.0f, 1e-3f);
  // Without at least one solid contact the loop below would pass without checking anything.
  ASSERT_GE(recorder.Count(false), 1);
  for (const auto& e : recorder.entries) {
    // Trigger entries are skipped because the collider began as a trigger. A solid contact with
    // the dart's own tip or tail would show up as a tag other than the desk's.
    if (!e.trigger) {
      EXPECT_EQ(e.otherTag, "Desk") << e.otherObject;
    }
  }
}

TEST_F(PhysicsBodiesTest, DisabledOrInactiveBodyTakesNoPartWithItsColliders) {
  MakeDesk();
  Rigidbody& ball = MakeBody("Ball", {0.0f, 3.0f, 0.0f});
  ball.enabled = false;
  Step(60);
  EXPECT_EQ(ball.transform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));
  // The ray is long enough to reach the desk as well; the mask admits layer 0 alone, so a miss
  // speaks for the ball.
  EXPECT_FALSE(physics().Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, LayerMask::Bit(0)));

  ball.enabled = true;
  // No step runs in between: a query must see the enabled body at once.
  EXPECT_TRUE(physics().Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, LayerMask::Bit(0)));
  Step(30);
  EXPECT_LT(ball.transform().Position().y, 3.0f);

  ball.gameObject().SetActive(false);
  const glm::vec3 held = ball.transform().Position();
  Step(30);
  EXPECT_EQ(ball.transform().Position(), held);

  // Its collider destroyed while it is out: back in play it has nothing to stand on the desk with.
  engine.Destroy(*ball.gameObject().GetComponent<SphereCollider>());
  // This step lets the destruction finish while the object is still inactive, before it returns to
  // play.
  Step();
  ball.gameObject().SetActive(true);
  StepSeconds(1.0f);
  // One second of free fall covers about 4.9, far more than the height left above the desk, so the
  // body must have passed through it.
  EXPECT_LT(ball.transform().Position().y, -1.0f);
}

// Two runs of the same scene give the same poses, bit for bit.
std::vector<glm::vec3> RunPile() {
  // Each run builds its own engine, so nothing carries over from the run before.
  Engine engine({});
  GameObject& desk = engine.CreateObject("Desk");
  desk.transform().SetPosition({0.0f, -0.5f, 0.0f});
  desk.AddComponent<BoxCollider>().size = {10.0f, 1.0f, 10.0f};
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = engine.CreateObject("Body" + std::to_string(i));
    // The vertical spacing of 1.1 keeps the unit-sized shapes apart at the start, and the small
    // sideways offsets make the pile collapse unevenly. Body 5 starts at (0.6, 6.5, 0.2).
    o.transform().SetPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 4)});
    if (i % 2)
      o.AddComponent<BoxCollider>();
    else
      o.AddComponent<SphereCollider>();
    bodies.push_back(&o.AddComponent<Rigidbody>());
    // The spin differs from body to body, for example (4, 1, -2) for body 4, so the contacts are
    // varied.
    bodies.back()->SetAngularVelocity({float(i), 1.0f, -float(i) * 0.5f});
  }
  for (int frame = 0; frame < 240; ++frame) engine.Tick(1.0f / 60.0f);
  std::vector<glm::vec3> poses;
  for (Rigidbody* b : bodies) {
    poses.push_back(b->transform().Position());
    poses.push_back(EulerAngles(b->transform().Rotation()));
  }
  return poses;
}

TEST(PhysicsDeterminismTest, SameSceneGivesTheSamePosesEveryRun) {
  const std::vector<glm::vec3> first = RunPile();
  const std::vector<glm::vec3> second = RunPile();
  // Equal lengths must be certain before the loop indexes both lists; each holds a position and a
  // set of angles per body.
  ASSERT_EQ(first.size(), second.size());
  // No tolerance here: in a pile, a difference in the last bit grows with each contact, so near
  // equality would hide a run that has started to diverge.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace engine::test
