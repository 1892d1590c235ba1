// Deferred destruction: queued during the frame, flushed at its end, children with their parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// Counts once as soon as it is started and once more each time a frame resumes it, so ten frames
// after the start the count is 11. It has no end of its own; the pointed-to counter has to outlive
// the routine.
Routine CountFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await NextFrame();
  }
}

long Count(const Journal& journal, const std::string& line) { return std::count(journal.begin(), journal.end(), line); }

using DestroyTest = EngineTest;

// The execution orders set the scene: killer (-1) updates before victim (0), and watcher (1) after
// it. The victim is marked before its own turn comes, so it gets neither Update nor LateUpdate in
// that frame, only OnDestroy at the end.
TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrame) {
  Probe& killer = Make("killer").AddComponent<Probe>(journal, "killer", -1);
  GameObject& victim = Make("victim");
  Probe& probe = victim.AddComponent<Probe>(journal, "victim");
  Probe& watcher = Make("watcher").AddComponent<Probe>(journal, "watcher", 1);
  // Copied up front because the reference to victim may not be used once the flush has removed the
  // object; the last check looks it up by id alone.
  const ObjectId id = victim.Id();
  Step();
  killer.onUpdate = [&] {
    engine.Destroy(victim);
    EXPECT_EQ(engine.Find(id), &victim);
    EXPECT_TRUE(victim.IsDestroying());
  };
  // The late phase follows the updates, so this shows that the object can still be found well
  // after the Destroy call.
  watcher.onLate = [&] { EXPECT_NE(engine.Find(id), nullptr); };
  // OnDestroy still has a usable owner: the callback runs before the object itself goes away.
  probe.onDestroy = [&] { EXPECT_EQ(probe.gameObject().name, "victim"); };
  // Drops the create, start and first-frame lines, so the comparison below covers the second frame
  // only.
  Take();
  Step();
  EXPECT_EQ(Take(), (Journal{"killer:Update", "watcher:Update", "killer:Late", "watcher:Late", "victim:Destroy"}));
  EXPECT_EQ(engine.Find(id), nullptr);
}

// Only the root is queued, and outside a frame. The next Step then runs no update for any of the
// three doomed objects, and at its end their callbacks come from the parent downwards.
TEST_F(DestroyTest, ChildrenGoWithTheirParent) {
  GameObject& root = Make("root");
  root.AddComponent<Probe>(journal, "root");
  GameObject& child = Make("child", &root);
  child.AddComponent<Probe>(journal, "child");
  Make("grandchild", &child).AddComponent<Probe>(journal, "grandchild");
  GameObject& other = Make("other");
  other.AddComponent<Probe>(journal, "other");
  Step();
  Take();
  engine.Destroy(root);
  // The child was never passed to Destroy; it counts as being destroyed because its parent is.
  EXPECT_TRUE(child.IsDestroying());
  Step();
  EXPECT_EQ(Take(), (Journal{"other:Update", "other:Late", "root:Destroy", "child:Destroy", "grandchild:Destroy"}));
  EXPECT_EQ(engine.ObjectCount(), 1u);
  EXPECT_EQ(engine.FindByName("other"), &other);
}

// Queuing the root does not fix the list of its children. A child moved out before the flush
// survives, and an object moved in goes with the root.
TEST_F(DestroyTest, TheSubtreeIsTakenAsItIsAtTheFlush) {
  GameObject& root = Make("root");
  GameObject& leaving = Make("leaving", &root);
  leaving.AddComponent<Probe>(journal, "leaving");
  GameObject& joining = Make("joining");
  joining.AddComponent<Probe>(journal, "joining");
  Step();
  Take();
  engine.Destroy(root);
  leaving.transform().SetParent(nullptr);
  joining.transform().SetParent(&root.transform());
  EXPECT_FALSE(leaving.IsDestroying());
  EXPECT_TRUE(joining.IsDestroying());
  Step();
  // The mark follows the hierarchy during the frame too: leaving updates as usual, while joining,
  // now under a dying parent, is skipped and only gets its OnDestroy.
  EXPECT_EQ(Take(), (Journal{"leaving:Update", "leaving:Late", "joining:Destroy"}));
  EXPECT_EQ(engine.FindByName("leaving"), &leaving);
  EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(DestroyTest, TheFlushSkipsWhatIsAlreadyGone) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject& parent, GameObject& child, Probe& childProbe)> queue;
    // Out of the two objects made per case, parent and child. Destroying just the component
    // removes neither (2), destroying the child leaves the parent (1), and destroying the parent
    // takes both (0).
    size_t objectsLeft;
  };
  const Case cases[] = {
      {"child then parent", [](Engine& e, GameObject& p, GameObject& c, Probe&) { e.Destroy(c), e.Destroy(p); }, 0},
      {"parent then child", [](Engine& e, GameObject& p, GameObject& c, Probe&) { e.Destroy(p), e.Destroy(c); }, 0},
      {"twice", [](Engine& e, GameObject&, GameObject& c, Probe&) { e.Destroy(c), e.Destroy(c); }, 1},
      {"component then object", [](Engine& e, GameObject&, GameObject& c, Probe& k) { e.Destroy(k), e.Destroy(c); }, 1},
      {"object then component", [](Engine& e, GameObject&, GameObject& c, Probe& k) { e.Destroy(c), e.Destroy(k); }, 1},
      {"component twice", [](Engine& e, GameObject&, GameObject&, Probe& k) { e.Destroy(k), e.Destroy(k); }, 2},
      {"component then parent", [](Engine& e, GameObject& p, GameObject&, Probe& k) { e.Destroy(k), e.Destroy(p); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent);
    Probe& probe = child.AddComponent<Probe>(journal, "child");
    Step();
    Take();
    c.queue(engine, parent, child, probe);
    // The second frame would show a callback repeated by a later flush, which a single frame could
    // not.
    Step(2);
    EXPECT_EQ(Count(Take(), "child:Destroy"), 1);
    EXPECT_EQ(engine.ObjectCount(), c.objectsLeft);
    // Clears up for the next case, which uses the same names and expects to count from zero. A
    // surviving child goes with its parent; where the parent is already gone, the lookup gives
    // null and nothing is queued.
    if (GameObject* left = engine.FindByName("parent")) engine.Destroy(*left);
    Step();
  }
}

// Second and third are still alive during the frame, so they update normally, and both are then
// destroyed in the flush that is already under way rather than one frame later. Third is passed as
// a component, so its object stays and is the one left in the count.
TEST_F(DestroyTest, DestroyCallbacksMayDestroyMoreInTheSameFlush) {
  GameObject& first = Make("first");
  Probe& firstProbe = first.AddComponent<Probe>(journal, "first");
  GameObject& second = Make("second");
  second.AddComponent<Probe>(journal, "second");
  Probe& third = Make("third").AddComponent<Probe>(journal, "third");
  firstProbe.onDestroy = [&] {
    engine.Destroy(second);
    engine.Destroy(third);
  };
  Step();
  Take();
  engine.Destroy(first);
  Step();
  EXPECT_EQ(Take(), (Journal{"second:Update", "third:Update", "second:Late", "third:Late", "first:Destroy",
                             "second:Destroy", "third:Destroy"}));
  EXPECT_EQ(engine.ObjectCount(), 1u);
}

// A component and a child added from OnDestroy join the flush in progress. They get OnCreate at
// once and OnDestroy in the same flush, after the components that were there before, and never
// reach Start or Update.
TEST_F(DestroyTest, DestroyCallbacksMayAddToTheDyingObject) {
  GameObject& object = Make("object");
  Probe& dying = object.AddComponent<Probe>(journal, "dying");
  object.AddComponent<Probe>(journal, "plain");  // a second one, so the list grows while it is walked
  dying.onDestroy = [&] {
    object.AddComponent<Probe>(journal, "late component");
    Make("late child", &object).AddComponent<Probe>(journal, "late child");
  };
  Step();
  Take();
  engine.Destroy(object);
  Step();
  EXPECT_EQ(Take(), (Journal{"dying:Destroy", "late component:Create", "late child:Create", "plain:Destroy",
                             "late component:Destroy", "late child:Destroy"}));
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(DestroyTest, RoutinesAndTweensOfTheDestroyedObjectStop) {
  GameObject& object = Make("object");
  Probe& probe = object.AddComponent<Probe>(journal, "object");
  int frames = 0, updates = 0;
  bool completed = false;
  probe.StartRoutine(CountFrames(&frames));
  // The tween runs for 1 s, which is 60 frames, so it is far from complete when the object is
  // destroyed after ten.
  engine.tweens().Value(object, 0.0f, 1.0f, 1.0f).OnUpdate([&](float) { ++updates; }).OnComplete([&] {
    completed = true;
  });
  engine.tweens().Move(object, {1, 0, 0}, 1.0f);
  Step(10);
  // One count at the start plus one for each of the ten frames; the tween has no such extra call
  // and stands at 10.
  ASSERT_EQ(frames, 11);
  ASSERT_EQ(updates, 10);
  engine.Destroy(object);
  // Two seconds, past the end of both tweens, so a survivor would have completed by now.
  Step(120);
  EXPECT_EQ(frames, 11);
  EXPECT_EQ(updates, 10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.RoutineCount(), 0u);
  EXPECT_EQ(engine.tweens().Count(), 0u);
}

// Uses no fixture because the test has to end the engine itself. The journal and the counter are
// declared before the engine, since its shutdown still writes to the journal.
TEST(DestroyAtShutdownTest, PendingDestroysStillGetTheirCallbacks) {
  Journal journal;
  int frames = 0;
  auto engine = std::make_unique<Engine>(Engine::Options{});
  GameObject& first = engine->CreateObject("first");
  first.AddComponent<Probe>(journal, "first");
  GameObject& second = engine->CreateObject("second");
  second.AddComponent<Probe>(journal, "second").StartRoutine(CountFrames(&frames));
  engine->Tick(kFrame);
  // No Tick follows, so the flush that would handle this request does not come; shutdown has to
  // destroy the object, and do so once.
  engine->Destroy(second);
  engine.reset();
  EXPECT_EQ(Count(journal, "first:Destroy"), 1);
  EXPECT_EQ(Count(journal, "second:Destroy"), 1);
  // The ended engine no longer counts as the current one, which leaves room for the next test's
  // engine.
  EXPECT_FALSE(Engine::HasCurrent());
}

}  // namespace
}  // namespace engine::core_test
