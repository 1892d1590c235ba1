// Ray casts and capsule overlaps: nearest hits, edges, layers, triggers, and poses as they are right now.
#include <algorithm>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/allocation_counter.h"
#include "tests/engine/physics_scene.h"

namespace engine::test {
namespace {

using PhysicsQueriesTest = PhysicsTest;
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

TEST_F(PhysicsQueriesTest, DownwardRayFindsATurnedDeskAndMissesJustPastItsEdge) {
  // 10 x 6 desk turned 30 degrees; points given in the desk's own axes on its top face.
  GameObject& desk = MakeDesk({10.0f, 1.0f, 6.0f}, 30.0f);
  const glm::quat turn = desk.transform().Rotation();
  const uint32_t deskMask = LayerMask::GetMask({"Desk"});
  // The desk reaches 5 from its centre along its own x and 3 along its own z, so the cases sit
  // close to either side of an edge: x = 4.99 hits and 5.01 misses.
  struct Case {
    glm::vec2 local;
    bool hit;
  } cases[] = {
      {{0.0f, 0.0f}, true},    {{4.95f, 0.0f}, true},   {{5.05f, 0.0f}, false}, {{0.0f, 2.95f}, true},
      {{0.0f, -3.05f}, false}, {{-4.95f, 2.95f}, true}, {{-5.05f, 2.9f}, false}, {{4.9f, -3.05f}, false},
      {{4.99f, 1.0f}, true},   {{5.01f, 1.0f}, false},  {{-2.0f, 2.99f}, true}, {{-2.0f, 3.01f}, false},
  };
  for (const Case& c : cases) {
    // The desk's centre is on the world's y axis, so turning the local point is enough to place it
    // in the world; no offset is needed. The top face is at y = 0, and the ray starts 1 above it,
    // hence the distance of 1 below.
    const glm::vec3 top = turn * glm::vec3(c.local.x, 0.0f, c.local.y);
    const auto hit = physics().Raycast(top + glm::vec3(0, 1, 0), kDown, PhysicsWorld::kInfinity, deskMask);
    // ASSERT ends the test on a mismatch, so past this line a hit is present exactly when the case
    // expects one, and the next line skips the expected misses before hit is dereferenced.
    ASSERT_EQ(hit.has_value(), c.hit) << c.local.x << ", " << c.local.y;
    if (!hit) continue;
    EXPECT_EQ(hit->collider, desk.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(glm::vec2(hit->point.x, hit->point.z), glm::vec2(top.x, top.z)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit->normal, glm::vec3(0, 1, 0)), 1.0f, 1e-3f);
  }
  // The same ray against other layers finds nothing.
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, kDown, PhysicsWorld::kInfinity, LayerMask::GetMask({"Dart", "Trap"})));
}

TEST_F(PhysicsQueriesTest, RayReportsTheNearestHitWithinItsLength) {
  GameObject& low = Make("Low", {0.0f, 0.0f, 0.0f});
  low.AddComponent<BoxCollider>();
  GameObject& high = Make("High", {0.0f, 3.0f, 0.0f});
  high.AddComponent<BoxCollider>();

  // The distance comes back in world units, not in multiples of the direction: from y = 10 to the
  // top of High at 3.5 is 6.5, though the direction is 5 long and a multiple would be 1.3.
  auto hit = physics().Raycast({0.0f, 10.0f, 0.0f}, kDown * 5.0f);  // direction need not be a unit vector
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &high);
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  // The nearest surface is 6.5 away, so a length of 6.4 stops just short of it.
  EXPECT_FALSE(physics().Raycast({0.0f, 10.0f, 0.0f}, kDown, 6.4f));
  // This ray starts between the boxes, under High's bottom at 2.5 and over Low's top at 0.5, so
  // High is behind it and must not be reported.
  hit = physics().Raycast({0.0f, 2.0f, 0.0f}, kDown);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &low);
  // Sideways, into the side of the high box.
  hit = physics().Raycast({-4.0f, 3.2f, 0.0f}, {1.0f, 0.0f, 0.0f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(glm::dot(hit->normal, glm::vec3(-1, 0, 0)), 1.0f, 1e-3f);
  // A zero direction cannot be normalised; the query must answer with no hit.
  EXPECT_FALSE(physics().Raycast({0.0f, 10.0f, 0.0f}, glm::vec3(0.0f)));
}

// The shapes stand 3 apart along x, so each downward ray can meet one shape only and a wrong name
// points at the shape that failed.
TEST_F(PhysicsQueriesTest, RayDistancesAreExactForEveryShape) {
  Make("sphere", {0, 0, 0}).AddComponent<SphereCollider>();
  auto& capsule = Make("capsule", {3, 0, 0}).AddComponent<CapsuleCollider>();
  capsule.radius = 0.25f;
  auto& cylinder = Make("cylinder", {6, 0, 0}).AddComponent<CylinderCollider>();
  cylinder.height = 1.0f;
  auto& lying = Make("lying cylinder", {9, 0, 0}).AddComponent<CylinderCollider>();
  // Direction 2 lays the axis along z, so the ends are at z = -1 and 1 and the curved side faces
  // up.
  lying.direction = 2;
  auto& hull = Make("hull", {12, 0, 0}).AddComponent<ConvexHullCollider>();
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) hull.points.push_back({x, y, z});
  GameObject& diamond = Make("diamond", {15, 0, 0});
  diamond.transform().SetEulerAngles({0, 0, 45});
  diamond.AddComponent<BoxCollider>();
  GameObject& big = Make("scaled", {18, 0, 0});
  big.transform().SetLocalScale({2, 3, 2});
  big.AddComponent<SphereCollider>().center = {0, 0.5f, 0};

  // Expected distances follow from the geometry. The sphere ray is 0.3 off centre with radius 0.5,
  // so it meets the surface at height sqrt(0.25 - 0.09) = 0.4 and travels 5 - 0.4 = 4.6. The
  // capsule ray is 0.2 off the axis: its cap centre is at 0.75, plus sqrt(0.0625 - 0.04) = 0.15,
  // gives 0.9 and a distance of 4.1.
  const struct {
    glm::vec3 from, direction;
    const char* expected;
    float distance;
    // The hull gets a wider tolerance than the other shapes: 4.495 give or take 0.01 still takes
    // in 4.5, the distance to the flat top of its cube of points.
    float tolerance;
  } cases[] = {
      {{0.3f, 5, 0}, kDown, "sphere", 4.6f, 1e-4f},
      {{3.2f, 5, 0}, kDown, "capsule", 4.1f, 1e-4f},
      {{3, 0.5f, -5}, {0, 0, 1}, "capsule", 4.75f, 1e-4f},
      {{6.3f, 5, 0}, kDown, "cylinder", 4.5f, 1e-4f},
      {{4.8f, 0.2f, 0}, {1, 0, 0}, "cylinder", 0.7f, 1e-4f},
      {{9, 5, 0.9f}, kDown, "lying cylinder", 4.5f, 1e-4f},
      {{9, 0, 5}, {0, 0, -1}, "lying cylinder", 4.0f, 1e-4f},
      {{12.2f, 5, 0.1f}, kDown, "hull", 4.495f, 0.01f},
      {{15, 5, 0}, kDown, "diamond", 5.0f - std::sqrt(0.5f), 1e-4f},
      {{18, 5, 0}, kDown, "scaled", 5.0f - 1.5f - 1.5f, 1e-4f},  // radius 0.5 x 3, centre 1.5 up
      {{0, 0, 0}, {0, 1, 0}, "none", 0.0f, 0.0f},                 // starts inside
      {{0.51f, 5, 0}, kDown, "none", 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    const auto hit = physics().Raycast(c.from, c.direction);
    EXPECT_EQ(hit ? hit->collider->gameObject().name : "none", c.expected) << c.from.x << " " << c.from.y;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, c.tolerance) << c.expected;
    }
  }
}

TEST_F(PhysicsQueriesTest, QueriesHitTriggersUnlessToldNot) {
  MakeDesk();
  GameObject& zone = Make("Zone", {0.0f, 1.0f, 0.0f});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  // The zone's top at y = 1.5 is nearer than the desk's at 0, so the ray stops at the trigger by
  // default and reaches the desk only when triggers are ignored.
  auto hit = physics().Raycast({0, 5, 0}, kDown);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &zone);
  hit = physics().Raycast({0, 5, 0}, kDown, PhysicsWorld::kInfinity, LayerMask::kEverything, QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Desk");

  std::vector<Collider*> found;
  // The segment runs from y = -0.5, inside the desk, up through the zone, which spans 0.5 to 1.5,
  // so it touches both.
  EXPECT_EQ(physics().OverlapCapsule({0, -0.5f, 0}, {0, 2, 0}, 0.1f, found), 2u);
  EXPECT_EQ(physics().OverlapCapsule({0, -0.5f, 0}, {0, 2, 0}, 0.1f, found, LayerMask::kEverything,
                                     QueryTriggers::Ignore),
            1u);
  EXPECT_EQ(found.front()->gameObject().name, "Desk");
}

TEST_F(PhysicsQueriesTest, QueriesSeeCollidersAsTheyAreAtTheMomentOfTheCall) {
  GameObject& block = Make("Block", {0.0f, 0.0f, 0.0f});
  auto& box = block.AddComponent<BoxCollider>();
  GameObject& carried = Make("Carried", {5.0f, 0.0f, 0.0f});
  carried.AddComponent<BoxCollider>();
  // Block has no Rigidbody and Carried has a kinematic one, so the moves below cover a collider on
  // its own as well as one that belongs to a body.
  carried.AddComponent<Rigidbody>().isKinematic = true;
  auto hitAt = [&](float x) {
    auto hit = physics().Raycast({x, 5.0f, 0.0f}, kDown);
    return hit ? hit->collider->gameObject().name : std::string("none");
  };
  EXPECT_EQ(hitAt(0.0f), "Block");
  EXPECT_EQ(hitAt(5.0f), "Carried");

  // Moved, resized, switched off and on, deactivated, made, destroyed: no step in between.
  block.transform().SetPosition({2.0f, 0.0f, 0.0f});
  carried.transform().SetPosition({-3.0f, 0.0f, 0.0f});
  EXPECT_EQ(hitAt(0.0f), "none");
  EXPECT_EQ(hitAt(2.0f), "Block");
  EXPECT_EQ(hitAt(-3.0f), "Carried");
  EXPECT_EQ(hitAt(5.0f), "none");
  // Block is centred on x = 2, so a width of 5 takes it to 4.5 and covers 4.2; at its former width
  // it ended at 2.5.
  box.size = {5.0f, 1.0f, 1.0f};
  EXPECT_EQ(hitAt(4.2f), "Block");
  box.enabled = false;
  EXPECT_EQ(hitAt(2.0f), "none");
  box.enabled = true;
  EXPECT_EQ(hitAt(2.0f), "Block");
  block.SetActive(false);
  EXPECT_EQ(hitAt(2.0f), "none");
  block.SetActive(true);
  EXPECT_EQ(hitAt(2.0f), "Block");
  Make("New", {8.0f, 0.0f, 0.0f}).AddComponent<SphereCollider>();
  EXPECT_EQ(hitAt(8.0f), "New");
  // Destroy is deferred to the end of a frame, so this change, unlike those above, needs a Step
  // before the ray can miss.
  engine.Destroy(block);
  Step();
  EXPECT_EQ(hitAt(2.0f), "none");
}

TEST_F(PhysicsQueriesTest, RayNamesTheChildColliderItHitOnABody) {
  GameObject& root = Make("Root", {0.0f, 0.0f, 0.0f});
  root.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& top = Make("Top", {0.0f, 1.0f, 0.0f}, &root);
  // The two children share the root's body but have different layers, so the masked ray below must
  // filter by each collider's own object and not by the body.
  top.layer = LayerMask::kDart;
  top.AddComponent<SphereCollider>().radius = 0.2f;
  GameObject& bottom = Make("Bottom", {0.0f, -1.0f, 0.0f}, &root);
  bottom.layer = LayerMask::kTrap;
  bottom.AddComponent<SphereCollider>().radius = 0.2f;
  auto hit = physics().Raycast({0, 5, 0}, kDown);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &top);
  EXPECT_NEAR(hit->point.y, 1.2f, 1e-3f);
  // With only Trap in the mask the ray passes through Top and stops at the upper side of Bottom:
  // -1 + 0.2 = -0.8.
  hit = physics().Raycast({0, 5, 0}, kDown, PhysicsWorld::kInfinity, LayerMask::GetMask({"Trap"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &bottom);
  EXPECT_NEAR(hit->point.y, -0.8f, 1e-3f);
  // A child collider moved within its body is found where it now is.
  top.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  hit = physics().Raycast({0, 5, 0}, kDown);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.2f, 1e-3f);
}

// Colliders around a vertical segment from y = -4 to y = 4 through the origin; names say how far each
// one's surface is from the segment.
class PhysicsCapsuleOverlapTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // The centre is 0.2 from the segment and the radius 0.25, so the ball reaches across the
    // segment and even a query of radius 0 finds it.
    Ball("ball-0.2-inside", {0.2f, 1.0f, 0.0f});
    Ball("ball-0.35", {0.0f, -2.0f, 0.6f});
    // This ball lies beyond the segment's end, so the distance is measured from the end point: 4.5
    // - 4 - 0.25 = 0.25. It covers the rounded cap of the query.
    Ball("ball-0.25-above-top", {0.0f, 4.5f, 0.0f});
    Ball("ball-0.85", {-0.6f, 3.0f, 0.7778f});
    Ball("ball-1.75", {2.0f, 0.0f, 0.0f});
    Ball("ball-2.75", {0.0f, 0.0f, -3.0f});
    GameObject& box = Make("box-1.25", {-1.5f, -3.0f, 0.0f});
    box.layer = LayerMask::kTrap;
    // Half the size is 0.25, so the near face is 1.5 - 0.25 = 1.25 from the segment.
    box.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
    GameObject& rod = Make("capsule-0.8", {0.0f, 0.5f, 0.9f});
    rod.layer = LayerMask::kTrap;
    auto& capsule = rod.AddComponent<CapsuleCollider>();
    capsule.radius = 0.1f;
    capsule.height = 3.0f;
    // Direction 0 lays the rod along x, so it crosses the segment at right angles, 0.9 away in z,
    // and its surface is 0.9 - 0.1 = 0.8 from it.
    capsule.direction = 0;
  }
  void Ball(std::string name, glm::vec3 at) {
    GameObject& o = Make(std::move(name), at);
    o.layer = LayerMask::kDart;
    o.AddComponent<SphereCollider>().radius = 0.25f;
  }
  // Runs the query along the fixed segment and returns names as a set, because the tests compare
  // which colliders are found and not their order.
  std::set<std::string> Found(float radius, uint32_t mask = LayerMask::kEverything,
                              QueryTriggers triggers = QueryTriggers::Collide) {
    std::vector<Collider*> found{nullptr};  // replaced, not appended to
    physics().OverlapCapsule({0, 4, 0}, {0, -4, 0}, radius, found, mask, triggers);
    std::set<std::string> names;
    for (Collider* c : found) {
      // A set would silently swallow a collider reported twice, so the result of insert is checked
      // for each name.
      EXPECT_TRUE(names.insert(c->gameObject().name).second) << "reported twice: " << c->gameObject().name;
    }
    return names;
  }
};

TEST_F(PhysicsCapsuleOverlapTest, FindsExactlyTheCollidersWithinItsRadiusOfTheSegment) {
  using Names = std::set<std::string>;
  const Names r0 = {"ball-0.2-inside"};
  // Each larger radius must keep what the smaller one found, so each set starts as a copy of the
  // one before.
  Names r05 = r0;
  r05.insert({"ball-0.35", "ball-0.25-above-top"});
  Names r1 = r05;
  r1.insert({"ball-0.85", "capsule-0.8"});
  Names r2 = r1;
  r2.insert({"ball-1.75", "box-1.25"});
  const struct {
    float radius;
    // Radius 0.2 expects the same set as 0, because the next nearest surface is 0.25 away.
    Names expected;
  } cases[] = {{0.0f, r0}, {0.2f, r0}, {0.5f, r05}, {1.0f, r1}, {2.0f, r2}};
  for (const auto& c : cases) EXPECT_EQ(Found(c.radius), c.expected) << "radius " << c.radius;
}

TEST_F(PhysicsCapsuleOverlapTest, FiltersByLayerAndTriggers) {
  EXPECT_EQ(Found(2.0f, LayerMask::GetMask({"Trap"})), (std::set<std::string>{"box-1.25", "capsule-0.8"}));
  // The Trap colliders begin at 0.8 and no Desk object exists here, so a radius of 0.5 finds
  // nothing although three balls are in reach.
  EXPECT_EQ(Found(0.5f, LayerMask::GetMask({"Trap", "Desk"})), std::set<std::string>{});
  EXPECT_EQ(Found(0.5f, LayerMask::GetMask({"Dart"})).size(), 3u);
  // No Step follows, so the next queries must pick up the changed flag by themselves.
  engine.FindByName("ball-0.35")->GetComponent<SphereCollider>()->isTrigger = true;
  EXPECT_EQ(Found(0.5f, LayerMask::GetMask({"Dart"})).size(), 3u);
  EXPECT_EQ(Found(0.5f, LayerMask::GetMask({"Dart"}), QueryTriggers::Ignore),
            (std::set<std::string>{"ball-0.2-inside", "ball-0.25-above-top"}));
}

TEST_F(PhysicsCapsuleOverlapTest, ZeroLengthCapsuleIsABall) {
  std::vector<Collider*> found;
  // The ball has radius 0.25 and the query 0.4, so they touch while their centres are within 0.65:
  // 0.6 is a hit, and 0.7 below is a miss.
  EXPECT_EQ(physics().OverlapCapsule({2.0f, 0.6f, 0.0f}, {2.0f, 0.6f, 0.0f}, 0.4f, found), 1u);
  EXPECT_EQ(found.front()->gameObject().name, "ball-1.75");
  EXPECT_EQ(physics().OverlapCapsule({2.0f, 0.7f, 0.0f}, {2.0f, 0.7f, 0.0f}, 0.4f, found), 0u);
}

TEST_F(PhysicsCapsuleOverlapTest, QueriesAllocateNothingOnceWarm) {
  if (!deskdarts::testing::AllocationCounter::Supported()) GTEST_SKIP() << "needs the sanitizer build";
  std::vector<Collider*> found;
  // The query finds seven colliders at radius 2, so with room for 16 the vector never grows and
  // adds no allocation of its own to the count.
  found.reserve(16);
  // One call of each query runs before the counter is made, so that first-use allocations are left
  // out.
  physics().OverlapCapsule({0, 4, 0}, {0, -4, 0}, 2.0f, found);
  physics().Raycast({0, 10, 0}, kDown);
  deskdarts::testing::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    physics().OverlapCapsule({0, 4, 0}, {0, -4, 0}, 2.0f, found);
    // The start moves from x = 0 to 0.9, so the rays are not all repeats of the warm-up ray.
    physics().Raycast({0.1f * float(i), 10, 0}, kDown);
  }
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace engine::test
