// Collision and trigger callbacks: once per pair until it separates, to every component of both objects,
// never from a destroyed body.
#include "tests/engine/allocation_counter.h"
#include "tests/engine/physics_scene.h"

namespace engine::test {
namespace {

class PhysicsEventsTest : public PhysicsTest {
 protected:
  Rigidbody& Ball(std::string name, glm::vec3 at, std::string tag = "Ball") {
    Rigidbody& body = MakeBody(std::move(name), at);
    body.gameObject().tag = std::move(tag);
    return body;
  }
};

TEST_F(PhysicsEventsTest, CollisionEnterFiresOnceWithTheOtherObjectsTag) {
  auto& deskLog = MakeDesk().AddComponent<ContactRecorder>();
  Rigidbody& ball = Ball("Ball", {1.0f, 2.0f, 0.0f});
  auto& ballLog = ball.gameObject().AddComponent<ContactRecorder>();
  StepSeconds(4.0f);  // falls, lands, rests, sleeps

  ASSERT_EQ(ballLog.entries.size(), 1u);
  const auto& hit = ballLog.entries.front();
  EXPECT_FALSE(hit.trigger);
  EXPECT_EQ(hit.otherTag, "Desk");
  EXPECT_EQ(hit.other, deskLog.gameObject().GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.point.x, 1.0f, 0.01f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
  EXPECT_NEAR(glm::dot(hit.normal, glm::vec3(0, 1, 0)), 1.0f, 1e-3f);  // from the desk towards the ball
  ASSERT_EQ(deskLog.entries.size(), 1u);
  EXPECT_EQ(deskLog.entries.front().otherTag, "Ball");
  EXPECT_NEAR(glm::dot(deskLog.entries.front().normal, glm::vec3(0, -1, 0)), 1.0f, 1e-3f);
}

TEST_F(PhysicsEventsTest, APairReportsAgainOnlyAfterItSeparates) {
  MakeDesk();
  Rigidbody& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
  auto& log = ball.gameObject().AddComponent<ContactRecorder>();
  StepSeconds(1.0f);
  EXPECT_EQ(log.Count(false), 1);
  ball.AddForce({0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);  // a hop of 20 cm
  StepSeconds(0.1f);
  EXPECT_EQ(log.Count(false), 1);
  StepSeconds(2.0f);
  EXPECT_EQ(log.Count(false), 2);
}

TEST_F(PhysicsEventsTest, TriggerFiresOnceForAColliderThatEntersIt) {
  GameObject& zone = Make("Zone", {0.0f, 0.0f, 0.0f});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  GameObject& carried = Make("Carried", {-3.0f, 0.0f, 0.0f});
  carried.AddComponent<SphereCollider>().radius = 0.2f;
  carried.AddComponent<Rigidbody>().isKinematic = true;
  auto& carriedLog = carried.AddComponent<ContactRecorder>();
  auto sweep = [&](float dx) {
    for (int i = 0; i < 60; ++i) {
      carried.transform().Translate({dx, 0.0f, 0.0f});
      Step();
    }
  };
  sweep(0.1f);  // through the zone and out
  ASSERT_EQ(zoneLog.entries.size(), 1u);
  EXPECT_TRUE(zoneLog.entries.front().trigger);
  EXPECT_EQ(zoneLog.entries.front().otherObject, "Carried");
  ASSERT_EQ(carriedLog.entries.size(), 1u);
  EXPECT_EQ(carriedLog.entries.front().otherObject, "Zone");
  sweep(-0.1f);  // and back
  EXPECT_EQ(zoneLog.Count(true), 2);
  EXPECT_EQ(zoneLog.Count(false), 0);
}

TEST_F(PhysicsEventsTest, FallingBodyPassesThroughATriggerAndReportsIt) {
  MakeDesk();
  GameObject& balloon = Make("Balloon", {0.0f, 2.0f, 0.0f});
  balloon.AddComponent<SphereCollider>().isTrigger = true;
  auto& log = balloon.AddComponent<ContactRecorder>();
  Rigidbody& dart = Ball("Dart", {0.0f, 4.0f, 0.0f}, "Dart");
  StepSeconds(3.0f);
  EXPECT_NEAR(dart.transform().Position().y, 0.5f, 0.02f);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries.front().otherTag, "Dart");
}

// A thrown dart in play is moved by its Transform and has no body of its own; its trigger still reports
// the coin it passes.
TEST_F(PhysicsEventsTest, StaticColliderMovedIntoATriggerReports) {
  GameObject& coin = Make("Coin", {2.0f, 0.0f, 0.0f});
  coin.AddComponent<CylinderCollider>().isTrigger = true;
  auto& coinLog = coin.AddComponent<ContactRecorder>();
  GameObject& dart = Make("Dart", {0.0f, 0.0f, 0.0f});
  dart.tag = "Dart";
  dart.AddComponent<CapsuleCollider>().isTrigger = true;
  auto& dartLog = dart.AddComponent<ContactRecorder>();
  Step();
  EXPECT_TRUE(coinLog.entries.empty());
  dart.transform().SetPosition({1.8f, 0.0f, 0.0f});
  Step();
  ASSERT_EQ(coinLog.entries.size(), 1u);
  EXPECT_EQ(coinLog.entries.front().otherTag, "Dart");
  EXPECT_EQ(dartLog.entries.size(), 1u);
}

TEST_F(PhysicsEventsTest, EveryComponentOfBothObjectsHearsIncludingTheBodysObjectAndDisabledOnes) {
  MakeDesk();
  GameObject& root = Make("Root", {0.0f, 1.0f, 0.0f});
  root.AddComponent<Rigidbody>();
  auto& rootLog = root.AddComponent<ContactRecorder>();
  auto& rootOff = root.AddComponent<ContactRecorder>();
  rootOff.enabled = false;
  GameObject& foot = Make("Foot", {0.0f, -0.5f, 0.0f}, &root);
  auto& footCollider = foot.AddComponent<BoxCollider>();
  footCollider.size = glm::vec3(0.4f);
  auto& footLog = foot.AddComponent<ContactRecorder>();
  StepSeconds(2.0f);
  EXPECT_EQ(rootLog.Count(false), 1);
  EXPECT_EQ(rootOff.Count(false), 1);
  EXPECT_EQ(footLog.Count(false), 1);
}

TEST_F(PhysicsEventsTest, TriggerOnABodyRidesWithItAndIgnoresItsOwnBody) {
  MakeDesk();
  Rigidbody& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});
  auto& ballLog = ball.gameObject().AddComponent<ContactRecorder>();
  GameObject& sensor = Make("Sensor", {0.0f, 0.0f, 0.0f}, &ball.gameObject());
  auto& field = sensor.AddComponent<SphereCollider>();
  field.radius = 1.0f;
  field.isTrigger = true;
  auto& sensorLog = sensor.AddComponent<ContactRecorder>();
  float sensedAt = 0.0f;
  sensorLog.onTrigger = [&](Collider&) { sensedAt = ball.transform().Position().y; };
  StepSeconds(3.0f);
  // The sensor felt the desk a metre out, before the ball touched it; it never reports its own ball.
  ASSERT_EQ(sensorLog.Count(true), 1);
  EXPECT_EQ(sensorLog.entries.front().otherObject, "Desk");
  EXPECT_GT(sensedAt, 0.8f);
  EXPECT_EQ(ballLog.Count(true), 1);   // the body's object hears its trigger too
  EXPECT_EQ(ballLog.Count(false), 1);  // and its own landing
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsEventsTest, HandlersMayChangeTheSceneWhileEventsAreHandedOut) {
  MakeDesk();
  Rigidbody& ball = Ball("Ball", {0.0f, 0.6f, 0.0f});
  auto& first = ball.gameObject().AddComponent<ContactRecorder>();
  auto& second = ball.gameObject().AddComponent<ContactRecorder>();
  ContactRecorder* added = nullptr;
  first.onCollision = [&](const Collision&) {
    added = &ball.gameObject().AddComponent<ContactRecorder>();  // joins from the next event on
    ball.gameObject().SetActive(false);                          // the rest of this object hears nothing
  };
  StepSeconds(1.0f);
  EXPECT_EQ(first.Count(false), 1);
  EXPECT_EQ(second.Count(false), 0);
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->entries.empty());
}

TEST_F(PhysicsEventsTest, DestroyedBodyLeavesNoCallbacksBehind) {
  auto& deskLog = MakeDesk().AddComponent<ContactRecorder>();
  Rigidbody& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});
  while (ball.transform().Position().y > 0.6f) Step();  // a frame from landing
  engine.Destroy(ball.gameObject());
  StepSeconds(1.0f);
  EXPECT_TRUE(deskLog.entries.empty());
  EXPECT_EQ(physics().BodyCount(), 0u);
  EXPECT_EQ(physics().ColliderCount(), 1u);

  // A body that destroys itself on its first contact is heard once, and never again.
  Rigidbody& other = Ball("Other", {0.0f, 1.0f, 0.0f});
  auto& log = other.gameObject().AddComponent<ContactRecorder>();
  log.onCollision = [&](const Collision&) { engine.Destroy(other.gameObject()); };
  StepSeconds(2.0f);
  EXPECT_EQ(deskLog.entries.size(), 1u);
  EXPECT_EQ(engine.FindByName("Other"), nullptr);
  EXPECT_EQ(physics().BodyCount(), 0u);
}

// As a balloon does: the first dart in destroys it, but it is gone only at the end of the frame, so a
// second dart entering in the same step is still reported (and finds the balloon used).
TEST_F(PhysicsEventsTest, ObjectDestroyedByAHandlerStillHearsTheRestOfThatStep) {
  GameObject& balloon = Make("Balloon", {0.0f, 0.0f, 0.0f});
  balloon.AddComponent<SphereCollider>().isTrigger = true;
  int heard = 0;
  balloon.AddComponent<ContactRecorder>().onTrigger = [&](Collider&) {
    ++heard;
    engine.Destroy(balloon);
  };
  std::vector<GameObject*> darts;
  for (float x : {-1.0f, 1.0f}) {
    darts.push_back(&Make("Dart", {x, 0.0f, 0.0f}));
    darts.back()->AddComponent<SphereCollider>().radius = 0.1f;
    darts.back()->AddComponent<Rigidbody>().isKinematic = true;
  }
  Step();
  EXPECT_EQ(heard, 0);
  // Kinematic bodies move to where their Transforms say during the next step.
  for (GameObject* dart : darts) dart->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Step(2);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(engine.FindByName("Balloon"), nullptr);
  EXPECT_EQ(physics().ColliderCount(), 2u);
  Step(10);
  EXPECT_EQ(heard, 2);
}

TEST_F(PhysicsEventsTest, IgnoredLayersPassThroughEachOther) {
  auto& deskLog = MakeDesk().AddComponent<ContactRecorder>();
  Rigidbody& ghost = Ball("Ghost", {0.0f, 2.0f, 0.0f});
  ghost.gameObject().layer = LayerMask::kUI;
  physics().IgnoreLayerCollision(LayerMask::kUI, LayerMask::kDesk);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(LayerMask::kDesk, LayerMask::kUI));
  StepSeconds(1.0f);
  EXPECT_LT(ghost.transform().Position().y, -1.0f);
  EXPECT_TRUE(deskLog.entries.empty());
  // Queries still see both.
  EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, PhysicsWorld::kInfinity, LayerMask::GetMask({"Desk"})));
}

// A running level: a dart wobbling on its joint, bodies resting, and a carried collider passing through a
// trigger again and again, so that pairs form, part and report. Once every path has run, steps allocate
// nothing.
TEST_F(PhysicsEventsTest, SteppingARunningSceneAllocatesNothingOnceWarm) {
  if (!deskdarts::testing::AllocationCounter::Supported()) GTEST_SKIP() << "needs the sanitizer build";
  MakeDesk();
  for (int i = 0; i < 4; ++i) Ball("Ball" + std::to_string(i), {float(i) - 2.0f, 0.5f, 2.0f});
  GameObject& tail = Make("Tail", {0.0f, 0.1f, 0.0f});
  tail.AddComponent<BoxCollider>().size = glm::vec3(0.2f);
  Rigidbody& tailBody = tail.AddComponent<Rigidbody>();
  tailBody.isKinematic = true;
  GameObject& tip = Make("Tip", {0.0f, 1.1f, 0.0f});
  tip.AddComponent<CapsuleCollider>().radius = 0.05f;
  Rigidbody& tipBody = tip.AddComponent<Rigidbody>();
  auto& joint = tip.AddComponent<ConfigurableJoint>();
  joint.SetConnectedBody(&tailBody);
  joint.anchor = {0.0f, -1.0f, 0.0f};
  joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
  joint.angularXDrive.positionSpring = joint.angularYZDrive.positionSpring = 20.0f;
  joint.angularXDrive.positionDamper = joint.angularYZDrive.positionDamper = 0.2f;
  GameObject& zone = Make("Zone", {3.0f, 1.0f, -2.0f});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  zoneLog.entries.reserve(64);
  GameObject& carried = Make("Carried", {0.0f, 1.0f, -2.0f});
  carried.AddComponent<SphereCollider>().radius = 0.2f;
  carried.AddComponent<Rigidbody>().isKinematic = true;
  auto cycle = [&] {
    for (int i = 0; i < 120; ++i) {
      carried.transform().SetPosition({3.0f + 2.0f * std::sin(float(i) * 0.0524f), 1.0f, -2.0f});
      if (i == 0) tipBody.AddForce({0.5f, 0.0f, 0.2f}, ForceMode::Impulse);
      Step();
    }
  };
  cycle();
  cycle();
  const size_t heard = zoneLog.entries.size();
  deskdarts::testing::AllocationCounter counter;
  cycle();
  cycle();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(zoneLog.entries.size(), heard + 4);  // in twice a cycle
}

}  // namespace
}  // namespace engine::test
