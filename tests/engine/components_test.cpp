// Component callbacks: when create, start and update run, and in which order.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// Reads at create time a field its builder sets after adding it.
class Configured : public Component {
 public:
  int value = 0;
  // -1 stands for not created yet; it differs from the values set below and from the initial 0.
  int seenAtCreate = -1;
  void OnCreate() override { seenAtCreate = value; }
};

using ComponentsTest = EngineTest;

// On an active object Create runs inside AddComponent, before any frame. Start and the first
// update wait for the next step, and switching the object off and on again repeats neither Create
// nor Start.
TEST_F(ComponentsTest, CreateRunsOnceWhenAddedToAnActiveObject) {
  GameObject& object = Make("a");
  object.AddComponent<Probe>(journal, "a");
  EXPECT_EQ(Take(), (Journal{"a:Create"}));
  Step();
  object.SetActive(false);
  object.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:Late", "a:Update", "a:Late"}));
}

// What counts is whether the object and all its parents are active: child is on itself but waits
// for parent, and hidden stays off even after parent comes on.
TEST_F(ComponentsTest, CreateWaitsUntilTheObjectFirstBecomesActive) {
  GameObject& parent = Make("parent");
  parent.SetActive(false);
  GameObject& child = Make("child", &parent);
  child.AddComponent<Probe>(journal, "child");
  GameObject& hidden = Make("hidden", &child);
  hidden.SetActive(false);
  hidden.AddComponent<Probe>(journal, "hidden");
  Step(2);
  EXPECT_TRUE(Take().empty());

  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"child:Create"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"child:Start", "child:Update", "child:Late"}));

  // Deactivated before its start: it starts when it is back, once.
  hidden.SetActive(true);
  // Create came with the activation just before. Start needs a frame in which the object is
  // active, so it is still owed.
  hidden.SetActive(false);
  Step();
  hidden.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Journal{"hidden:Create", "child:Update", "child:Late", "hidden:Start", "child:Update",
                             "hidden:Update", "child:Late", "hidden:Late"}));
}

TEST_F(ComponentsTest, CreateCallbacksMayAddComponentsAndChildren) {
  // Two components and two children, so that the lists grow while the activation still has more to walk.
  GameObject& object = Make("object");
  object.SetActive(false);
  Probe& maker = object.AddComponent<Probe>(journal, "maker");
  // The object is already active when this runs, so the new component is created at once, in the
  // middle of the walk, and comes before plain although it was added after it.
  maker.onCreate = [&] { object.AddComponent<Probe>(journal, "added"); };
  object.AddComponent<Probe>(journal, "plain");
  Probe& first = Make("first", &object).AddComponent<Probe>(journal, "first");
  first.onCreate = [&] {
    // These children are created inside the callback of first. Left to the walk over the object's
    // children, they would come after second.
    for (int i = 0; i < 8; ++i) Make("more", &object).AddComponent<Probe>(journal, "more" + std::to_string(i));
  };
  Make("second", &object).AddComponent<Probe>(journal, "second");
  object.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"maker:Create", "added:Create", "plain:Create", "first:Create", "more0:Create",
                             "more1:Create", "more2:Create", "more3:Create", "more4:Create", "more5:Create",
                             "more6:Create", "more7:Create", "second:Create"}));
}

TEST_F(ComponentsTest, BuildsCreateWhenComplete) {
  // Between BeginBuild and EndBuild Create is held back, so a builder can add a component and then
  // set its fields. Without this seenAtCreate would be 0, the value at the moment of adding.
  engine.BeginBuild();
  GameObject& a = Make("a");
  auto& first = a.AddComponent<Configured>();
  first.value = 1;
  engine.BeginBuild();  // nested: still waits for the outer end
  auto& second = Make("b").AddComponent<Configured>();
  second.value = 2;
  engine.EndBuild();
  EXPECT_EQ(first.seenAtCreate, -1);
  EXPECT_EQ(second.seenAtCreate, -1);
  engine.EndBuild();
  EXPECT_EQ(first.seenAtCreate, 1);
  EXPECT_EQ(second.seenAtCreate, 2);
  EXPECT_THROW(engine.EndBuild(), std::logic_error);

  // A prefab is one build: created in creation order after it returns.
  GameObject& made = engine.Instantiate([&](Engine&) -> GameObject& {
    GameObject& root = Make("prefab");
    root.AddComponent<Probe>(journal, "root");
    Make("part", &root).AddComponent<Probe>(journal, "part");
    EXPECT_TRUE(journal.empty());
    return root;
  });
  EXPECT_EQ(made.name, "prefab");
  EXPECT_EQ(Take(), (Journal{"root:Create", "part:Create"}));
}

TEST_F(ComponentsTest, StartRunsAfterEverythingOfTheLoadWasCreated) {
  engine.scenes().Register("Level", [this](Engine&) {
    for (const char* name : {"a", "b", "c"}) Make(name).AddComponent<Probe>(journal, name);
  });
  engine.scenes().LoadScene("Level");
  // LoadScene only asks for the load. This step carries it out and creates the objects, and their
  // starts fall in the next frame.
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Create", "b:Create", "c:Create"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update", "a:Late", "b:Late",
                             "c:Late"}));
}

// Lower numbers run first and equal ones keep the order of creation. The starts of a frame come
// before its first update, so an update can count on them being done.
TEST_F(ComponentsTest, StartAndUpdateRunByExecutionOrderThenCreationOrder) {
  const std::pair<const char*, int> made[] = {{"late1", 5}, {"early1", -1}, {"plain", 0}, {"early2", -1}, {"late2", 5}};
  for (auto [name, order] : made) Make(name).AddComponent<Probe>(journal, name, order);
  Take();
  Step();
  EXPECT_EQ(Take(), (Journal{"early1:Start", "early2:Start", "plain:Start", "late1:Start", "late2:Start",
                             "early1:Update", "early2:Update", "plain:Update", "late1:Update", "late2:Update",
                             "early1:Late", "early2:Late", "plain:Late", "late1:Late", "late2:Late"}));
}

TEST_F(ComponentsTest, ComponentsAddedDuringUpdateStartNextFrame) {
  GameObject& object = Make("a");
  Probe& a = object.AddComponent<Probe>(journal, "a");
  a.onUpdate = [&] {
    // Frame 2 is the second Step. b is created at once but sits out the rest of that frame, late
    // update included. From the next frame on its order of -10 puts it ahead of a.
    if (Frame() == 2) object.AddComponent<Probe>(journal, "b", -10);
  };
  Step();
  Take();
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Update", "b:Create", "a:Late"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"b:Start", "b:Update", "a:Update", "b:Late", "a:Late"}));
}

TEST_F(ComponentsTest, DestroyedComponentIsSkippedForTheRestOfTheFrame) {
  enum class Target { Component, Object, Parent };
  for (Target target : {Target::Component, Target::Object, Target::Parent}) {
    SCOPED_TRACE(static_cast<int>(target));
    GameObject& parent = Make("parent");
    GameObject& object = Make("object", &parent);
    Probe& killer = Make("killer").AddComponent<Probe>(journal, "killer", -1);
    Probe& victim = object.AddComponent<Probe>(journal, "victim");
    Step();
    // The killer's order is -1, so the victim's update and late update are still to come when this
    // runs. Neither may happen, and the victim's Destroy follows only after the late updates,
    // whether the component, its object or the parent was destroyed.
    killer.onUpdate = [&, target] {
      if (target == Target::Component) engine.Destroy(victim);
      if (target == Target::Object) engine.Destroy(object);
      if (target == Target::Parent) engine.Destroy(parent);
    };
    Take();
    Step();
    EXPECT_EQ(Take(), (Journal{"killer:Update", "killer:Late", "victim:Destroy"}));
    // Cleared before the next step, because the callback refers to this pass's objects and must
    // not destroy them again.
    killer.onUpdate = nullptr;
    engine.Destroy(killer.gameObject());
    if (target == Target::Component) engine.Destroy(parent);
    Step();
    Take();
  }
}

TEST_F(ComponentsTest, DisabledComponentsWaitToStart) {
  Probe& probe = Make("a").AddComponent<Probe>(journal, "a");
  // Create has already run inside AddComponent; enabled holds back only Start and the updates.
  probe.enabled = false;
  Step(2);
  EXPECT_EQ(Take(), (Journal{"a:Create"}));
  probe.enabled = true;
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:Late"}));
}

TEST_F(ComponentsTest, FindComponentSeesActiveObjectsOnly) {
  GameObject& hidden = Make("hidden");
  hidden.AddComponent<Configured>();
  hidden.SetActive(false);
  EXPECT_EQ(engine.FindComponent<Configured>(), nullptr);
  auto& shown = Make("shown").AddComponent<Configured>();
  EXPECT_EQ(engine.FindComponent<Configured>(), &shown);
  EXPECT_EQ(hidden.GetComponentInChildren<Configured>(), nullptr);
  // The search includes the object itself, and true makes it take in inactive objects as well.
  EXPECT_NE(hidden.GetComponentInChildren<Configured>(true), nullptr);
}

}  // namespace
}  // namespace engine::core_test
