// Routines: when waits resume, how they stop, and errors inside them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <variant>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

using Wait = std::variant<NextFrame, Seconds, RealSeconds>;

// Frame numbers are written when the routine starts and after each of its waits.
Routine WaitOnce(Wait wait, Engine* engine, std::vector<int64_t>* frames) {
  frames->push_back(engine->time().frameCount);
  // The variant holds one alternative, so just one of these three waits runs. `wait` is a by-value
  // parameter and lives in the coroutine's frame, which keeps `s` valid while the routine is
  // suspended.
  if (auto* s = std::get_if<Seconds>(&wait)) co_await *s;
  if (auto* s = std::get_if<RealSeconds>(&wait)) co_await *s;
  if (std::holds_alternative<NextFrame>(wait)) co_await NextFrame();
  frames->push_back(engine->time().frameCount);
}

// Has no end of its own and runs until it is stopped. The count is one for the start plus one for
// each frame it resumes on, and `count` must outlive the routine.
Routine EveryFrame(int* count) {
  while (true) {
    ++*count;
    co_await NextFrame();
  }
}

// Starts what `make` gives it on the frame `frame`, during its update.
class Starter : public Component {
 public:
  int64_t frame = 1;
  std::function<Routine()> make;
  RoutineId id = 0;
  void Update() override {
    // Equality starts the routine once, since the frame count goes up by one a frame. `frame` has
    // to be set ahead of time: a frame already past starts nothing.
    if (engine().time().frameCount == frame) id = StartRoutine(make());
  }
};

using RoutinesTest = EngineTest;

TEST_F(RoutinesTest, WaitsResumeOnTheExpectedFrame) {
  constexpr int64_t kNever = -1;
  struct Case {
    const char* name;
    Wait wait;
    float timeScale;
    int64_t framesLater;
  };
  // At 60 frames a second, one second at double speed takes 1 / (2/60) = 30 frames, and half a
  // second at half speed takes 0.5 / (0.5/60) = 60. Real seconds ignore the scale, and a wait of
  // zero still costs one frame.
  const Case cases[] = {
      {"next frame", NextFrame{}, 1, 1},
      {"zero seconds", Seconds{0}, 1, 1},
      {"zero real seconds", RealSeconds{0}, 1, 1},
      {"one second", Seconds{1}, 1, 60},
      {"a tenth", Seconds{0.1f}, 1, 6},
      {"half a second at half speed", Seconds{0.5f}, 0.5f, 60},
      {"one second at double speed", Seconds{1}, 2, 30},
      {"one real second at double speed", RealSeconds{1}, 2, 60},
      {"one real second while paused", RealSeconds{1}, 0, 60},
      {"one second while paused", Seconds{1}, 0, kNever},
      {"next frame while paused", NextFrame{}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int64_t> frames;
    Starter& starter = Make("starter").AddComponent<Starter>();
    // Two frames ahead, so that Step(2) ends on the frame whose Update starts the routine.
    starter.frame = Frame() + 2;
    starter.make = [&] { return WaitOnce(c.wait, &engine, &frames); };
    engine.time().timeScale = c.timeScale;
    Step(2);
    ASSERT_EQ(frames.size(), 1u) << "runs at once up to its first wait";
    const int64_t started = frames[0];
    // Well past the longest expected wait of 60 frames, so a routine still waiting here counts as
    // never resuming.
    Step(200);
    if (c.framesLater == kNever) {
      EXPECT_EQ(frames.size(), 1u);
    } else {
      ASSERT_EQ(frames.size(), 2u);
      EXPECT_EQ(frames[1] - started, c.framesLater);
    }
    // In the paused case the routine is still suspended and holds a pointer to `frames`, so its
    // owner goes before `frames` leaves scope.
    engine.Destroy(starter.gameObject());
    engine.time().timeScale = 1;
    Step();
  }
}

TEST_F(RoutinesTest, ARoutineStopsWithItsOwner) {
  enum class Action { DestroyObject, DestroyComponent, Deactivate, DeactivateParent, StopAll };
  for (Action action : {Action::DestroyObject, Action::DestroyComponent, Action::Deactivate, Action::DeactivateParent,
                        Action::StopAll}) {
    SCOPED_TRACE(static_cast<int>(action));
    GameObject& parent = Make("parent");
    GameObject& object = Make("object", &parent);
    Probe& owner = object.AddComponent<Probe>(journal, "owner");
    int count = 0;
    owner.StartRoutine(EveryFrame(&count));
    Step(3);
    // One count from running at once to the first wait, plus three resumes.
    ASSERT_EQ(count, 4);
    switch (action) {
      case Action::DestroyObject:
        engine.Destroy(object);
        break;
      case Action::DestroyComponent:
        engine.Destroy(owner);
        break;
      case Action::Deactivate:
        object.SetActive(false);
        break;
      case Action::DeactivateParent:
        parent.SetActive(false);
        break;
      case Action::StopAll:
        owner.StopAllRoutines();
        break;
    }
    Step(3);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(engine.RoutineCount(), 0u);
    if (action == Action::Deactivate || action == Action::DeactivateParent) {
      // Coming back does not restart it.
      parent.SetActive(true);
      object.SetActive(true);
      Step();
      EXPECT_EQ(count, 4);
    }
    engine.Destroy(parent);
    Step();
  }
}

TEST_F(RoutinesTest, ARoutineDoesNotStartOnAnInactiveObject) {
  GameObject& object = Make("object");
  Probe& owner = object.AddComponent<Probe>(journal, "owner");
  object.SetActive(false);
  int count = 0;
  // Id 0 means that nothing was started. The count stays 0, so calling EveryFrame does not run its
  // body; that waits for StartRoutine to accept it.
  EXPECT_EQ(owner.StartRoutine(EveryFrame(&count)), 0u);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutinesTest, StopRoutineStopsOnlyThatOne) {
  Probe& owner = Make("object").AddComponent<Probe>(journal, "owner");
  int first = 0, second = 0;
  const RoutineId a = owner.StartRoutine(EveryFrame(&first));
  const RoutineId b = owner.StartRoutine(EveryFrame(&second));
  ASSERT_NE(a, b);
  Step();
  owner.StopRoutine(a);
  owner.StopRoutine(a);  // a second stop is harmless
  Step(5);
  // The first counts its start and one step, 1 + 1 = 2. The second goes on through all six steps,
  // 1 + 6 = 7.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 7);
  EXPECT_EQ(engine.RoutineCount(), 1u);
}

// The id comes by pointer because it is not known until StartRoutine returns, and the body already
// runs to its first wait before that. The opening wait gives the caller time to store it.
Routine StopsItself(Component* owner, const RoutineId* id, int* before, int* after) {
  co_await NextFrame();
  ++*before;
  owner->StopRoutine(*id);
  // Stopping does not cut off code that is running: the routine goes on to this wait and is not
  // resumed from it.
  co_await NextFrame();
  ++*after;
}

TEST_F(RoutinesTest, ARoutineCanStopItself) {
  Probe& owner = Make("object").AddComponent<Probe>(journal, "owner");
  RoutineId id = 0;
  int before = 0, after = 0;
  id = owner.StartRoutine(StopsItself(&owner, &id, &before, &after));
  Step(5);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

Routine Inner(std::vector<std::string>* log, std::function<void()> first) {
  log->push_back("inner starts");
  // An empty function counts as false, so passing nullptr skips the call.
  if (first) first();
  co_await NextFrame();
  log->push_back("inner resumes");
}

Routine Outer(Component* owner, std::vector<std::string>* log, std::function<void()> innerFirst) {
  co_await NextFrame();
  log->push_back("outer starts inner");
  // The inner routine runs to its first wait inside this call, so "inner starts" is logged before
  // "outer goes on".
  owner->StartRoutine(Inner(log, std::move(innerFirst)));
  log->push_back("outer goes on");
  co_await NextFrame();
  log->push_back("outer resumes");
}

TEST_F(RoutinesTest, ARoutineCanStartAnother) {
  Probe& owner = Make("object").AddComponent<Probe>(journal, "owner");
  std::vector<std::string> log;
  owner.StartRoutine(Outer(&owner, &log, nullptr));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer starts inner", "inner starts", "outer goes on"}));
  Step();
  // Three entries so far plus one resume from each routine. Checking the size leaves the order of
  // the two resumes open.
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutinesTest, AStartedRoutineMayStopTheOneThatStartedIt) {
  // The inner routine deactivates the object, which stops both while both are running.
  GameObject& object = Make("object");
  Probe& owner = object.AddComponent<Probe>(journal, "owner");
  std::vector<std::string> log;
  owner.StartRoutine(Outer(&owner, &log, [&] { object.SetActive(false); }));
  // The first step runs both routines into the deactivation; the other two show that neither is
  // resumed. "outer goes on" is still logged, since the outer routine runs on to its next wait.
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer starts inner", "inner starts", "outer goes on"}));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

// The error comes before or after the first wait, which decides whether it leaves through
// StartRoutine or through a later frame.
Routine Throws(bool atOnce) {
  if (!atOnce) co_await NextFrame();
  throw std::runtime_error("routine failed");
}

TEST_F(RoutinesTest, AnErrorInsideARoutineLeavesThroughTick) {
  Probe& owner = Make("object").AddComponent<Probe>(journal, "owner");
  EXPECT_THROW(owner.StartRoutine(Throws(true)), std::runtime_error);
  owner.StartRoutine(Throws(false));
  EXPECT_THROW(Step(), std::runtime_error);
  // The failed routine is gone, so its error is not raised again on later frames.
  EXPECT_NO_THROW(Step(2));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

}  // namespace
}  // namespace engine::core_test
