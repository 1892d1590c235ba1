// Transforms and the object hierarchy: world values from the parent chain, reparenting, Euler angles,
// active in hierarchy.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// The tolerance is absolute, which suits values that stay below ten; it leaves room for float
// rounding through a chain of turns and scales.
constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps) << "x";
  EXPECT_NEAR(actual.y, expected.y, eps) << "y";
  EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

// Same rotation: the three axes land in the same places (q and -q are equal).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, float eps = kEps) {
  // A rotation is linear, so agreeing on the three unit axes means agreeing on every vector.
  // Comparing the quaternions' components would fail for q against -q.
  for (glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
    ExpectNear(actual * axis, expected * axis, eps);
}

using ObjectsTest = EngineTest;

TEST_F(ObjectsTest, WorldValuesComeFromTheParentChain) {
  GameObject& root = Make("root");
  root.transform().SetLocalPosition({1, 2, 3});
  root.transform().SetLocalEulerAngles({0, 90, 0});
  root.transform().SetLocalScale({2, 2, 2});
  GameObject& child = Make("child", &root);
  child.transform().SetLocalPosition({1, 0, 0});
  child.transform().SetLocalScale({1, 3, 1});
  GameObject& leaf = Make("leaf", &child);
  leaf.transform().SetLocalPosition({0, 1, 0});
  leaf.transform().SetLocalEulerAngles({90, 0, 0});

  // A quarter turn about y takes +x to -z; the root's scale doubles the offset.
  ExpectNear(child.transform().Position(), {1, 2, 1});
  // Traced upwards: the child's y scale of 3 makes the offset (0, 3, 0), and its position gives
  // (1, 3, 0). The root doubles that to (2, 6, 0), turns it to (0, 6, -2) and adds (1, 2, 3),
  // which is (1, 8, 1).
  ExpectNear(leaf.transform().Position(), {1, 8, 1});
  ExpectNear(leaf.transform().LossyScale(), {2, 6, 2});
  // The root's 90 about y is applied after the leaf's 90 about x, the same order Euler uses for
  // these two angles, so the chain equals one triple.
  ExpectSameRotation(leaf.transform().Rotation(), Euler({90, 90, 0}));
  ExpectNear(leaf.transform().Forward(), Euler({90, 90, 0}) * glm::vec3(0, 0, 1));

  const glm::vec3 local(0.5f, -1, 2);
  // The chain has an uneven scale between two turns, so the inverse has to undo each step in
  // reverse order to get the point back.
  ExpectNear(leaf.transform().InverseTransformPoint(leaf.transform().TransformPoint(local)), local);

  // Setting a world position works back through the chain.
  leaf.transform().SetPosition({4, 5, 6});
  ExpectNear(leaf.transform().Position(), {4, 5, 6});
  // The root is still turned 90 about y, so the local rotation has to cancel that turn for the
  // world rotation to come out as asked.
  leaf.transform().SetRotation(Euler({0, 0, 45}));
  ExpectSameRotation(leaf.transform().Rotation(), Euler({0, 0, 45}));
}

TEST_F(ObjectsTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  for (bool worldStays : {true, false}) {
    SCOPED_TRACE(worldStays ? "world pose stays" : "local pose stays");
    GameObject& parent = Make("parent");
    parent.transform().SetLocalPosition({5, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& object = Make("object");
    object.transform().SetLocalPosition({1, 1, 0});
    object.transform().SetLocalEulerAngles({30, 0, 0});
    object.transform().SetLocalScale({1, 2, 3});

    object.transform().SetParent(&parent.transform(), worldStays);
    // The checks below depend on the new link, so a failure here ends the test. Both directions
    // are checked: the parent pointer and the child list.
    ASSERT_EQ(object.transform().Parent(), &parent.transform());
    ASSERT_EQ(parent.transform().GetChild(0), &object.transform());
    if (worldStays) {
      ExpectNear(object.transform().Position(), {1, 1, 0});
      ExpectSameRotation(object.transform().Rotation(), Euler({30, 0, 0}));
      // With the parent scaled by 2, an unchanged world scale means the local scale has become
      // (0.5, 1, 1.5).
      ExpectNear(object.transform().LossyScale(), {1, 2, 3});
    } else {
      ExpectNear(object.transform().LocalPosition(), {1, 1, 0});
      // The parent doubles (1, 1, 0) to (2, 2, 0), the quarter turn about z makes it (-2, 2, 0),
      // and adding (5, 0, 0) gives (3, 2, 0).
      ExpectNear(object.transform().Position(), {3, 2, 0});
    }

    // Back to the root keeps the pose it has now.
    const glm::vec3 world = object.transform().Position();
    object.transform().SetParent(nullptr);
    EXPECT_EQ(parent.transform().ChildCount(), 0);
    ExpectNear(object.transform().LocalPosition(), world);
  }
}

TEST_F(ObjectsTest, SetParentRefusesACycle) {
  GameObject& a = Make("a");
  GameObject& b = Make("b", &a);
  GameObject& c = Make("c", &b);
  // Two refused links: under its own grandchild, then under itself. Either would make a walk up
  // the parents endless.
  a.transform().SetParent(&c.transform());
  a.transform().SetParent(&a.transform());
  EXPECT_EQ(a.transform().Parent(), nullptr);
  // The refusals must leave the existing links alone; c reaches a through b, so an indirect
  // ancestor counts.
  EXPECT_TRUE(c.transform().IsChildOf(a.transform()));
}

TEST(EulerTest, AnglesApplyZThenXThenY) {
  // x then y: +y tips to +z, then turns to +x. The other order would leave it at +z.
  ExpectNear(Euler({90, 90, 0}) * glm::vec3(0, 1, 0), {1, 0, 0});
  // z then x: +x turns to +y, then tips to +z.
  ExpectNear(Euler({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST(EulerTest, RoundTripGivesTheSameRotation) {
  // The cases include angles below 0 and above 360, and x close to or exactly at 90 and -90, where
  // the y and z turns share one axis and many triples give the same rotation.
  const glm::vec3 cases[] = {
      {0, 0, 0},       {30, 45, 60}, {-30, 200, 370}, {10, -90, 5},     {120, 10, 20}, {179, 30, 20}, {89, 30, 20},
      {89.5f, 30, 20}, {90, 30, 20}, {90, 0, 0},      {-89.5f, 30, 20}, {-90, 30, 20}, {270, 15, 0},  {45, 180, 180},
  };
  for (glm::vec3 degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
    const glm::quat q = Euler(degrees);
    const glm::vec3 back = EulerAngles(q);
    // The angles themselves may differ from the input: {120, 10, 20} is the same rotation as {60,
    // 190, 200}. So the range is checked here and the rotation afterwards. The upper bound is
    // strict: in float, adding 360 to a tiny negative angle can round to 360 exactly.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    ExpectSameRotation(Euler(back), q);
  }
}

TEST_F(ObjectsTest, LookAtTurnsForwardTowardsTheTarget) {
  GameObject& parent = Make("parent");
  parent.transform().SetLocalEulerAngles({0, 70, 0});
  GameObject& eye = Make("eye", &parent);
  eye.transform().SetPosition({1, 1, 1});
  // The direction is (3, 4, 0) with length 5, hence (0.6, 0.8, 0). The parent's 70 degree turn
  // would show if the world rotation were stored as the local one.
  eye.transform().LookAt({4, 5, 1});
  ExpectNear(eye.transform().Forward(), {0.6f, 0.8f, 0});
  // Forward alone leaves the roll about it free; this rules out an upside-down result.
  EXPECT_GT(eye.transform().Up().y, 0.0f);
}

TEST_F(ObjectsTest, ActiveInHierarchyNeedsEveryAncestor) {
  struct Case {
    bool root, middle, leaf, expected;
  };
  // One flag is off at a time, so each level is shown to be enough to deactivate the leaf by
  // itself.
  const Case cases[] = {
      {true, true, true, true},
      {false, true, true, false},
      {true, false, true, false},
      {true, true, false, false},
  };
  for (const Case& c : cases) {
    GameObject& root = Make("root");
    GameObject& middle = Make("middle", &root);
    GameObject& leaf = Make("leaf", &middle);
    root.SetActive(c.root);
    middle.SetActive(c.middle);
    leaf.SetActive(c.leaf);
    EXPECT_EQ(leaf.ActiveInHierarchy(), c.expected) << c.root << c.middle << c.leaf;
    // The object's own flag is kept apart from the result for the chain, so an ancestor switched
    // off must not change it.
    EXPECT_EQ(leaf.ActiveSelf(), c.leaf);
  }

  // Moving under an inactive parent deactivates; moving out again reactivates.
  GameObject& hidden = Make("hidden");
  hidden.SetActive(false);
  GameObject& object = Make("object");
  object.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(object.ActiveInHierarchy());
  EXPECT_TRUE(object.ActiveSelf());
  object.transform().SetParent(nullptr);
  EXPECT_TRUE(object.ActiveInHierarchy());
}

TEST_F(ObjectsTest, FindByNameSkipsInactiveAndDestroyedObjects) {
  GameObject& first = Make("twin");
  GameObject& second = Make("twin");
  EXPECT_EQ(engine.FindByName("twin"), &first);
  first.SetActive(false);
  EXPECT_EQ(engine.FindByName("twin"), &second);
  engine.Destroy(second);
  // No frame runs after Destroy, so the lookup must skip a destroyed object at once; the other
  // twin is still inactive.
  EXPECT_EQ(engine.FindByName("twin"), nullptr);
  EXPECT_EQ(first.transform().Find("nothing"), nullptr);
}

}  // namespace
}  // namespace engine::core_test
