/*
 * Checks that event handlers live exactly as long as the components that registered them.
 * Components register in OnCreate with the shared EventManager, NotifyAll raises the test events,
 * and each handler that runs leaves a line in g_calls. Destroying an object or component takes
 * effect at the next Tick, so the tests notify both before and after it. After each test no
 * handler may remain under the test names, because the registry would carry it into the next one.
 */
#include "core/message_system_behaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Names of their own: the registry outlives every engine and every test.
constexpr std::string_view kThrow = "Test.Behaviour.Throw";
constexpr std::string_view kTurn = "Test.Behaviour.Turn";
constexpr std::string_view kTap = "Test.Behaviour.Tap";

// Kept outside the components so that the record outlives them.
std::vector<std::string> g_calls;

// Registers one handler through the member template and one through an explicit Bind, so both
// routes are covered. The id is read when a handler runs, so a test can set it after AddComponent.
class Handlers : public MessageSystemBehaviour {
 public:
  std::string id = "handlers";
  void OnCreate() override {
    RegisterEvent<&Handlers::OnThrow>(kThrow);
    RegisterEvent(kTurn, EventHandler::Bind<&Handlers::OnTurn>(this));
  }
  void OnThrow(const EventMessage*) { g_calls.push_back(id + " throw"); }
  void OnTurn(const EventMessage*) { g_calls.push_back(id + " turn"); }
};

// Overrides the destroy step and forgets to call the base.
class ForgetfulHandlers : public Handlers {
 public:
  // The handlers must still come off, so their removal cannot depend on a subclass calling the
  // base step.
  void OnDestroy() override {}
};

// Destroys its own object when tapped, as the idle-advert helper does.
class SelfDestroying : public MessageSystemBehaviour {
 public:
  void OnCreate() override { RegisterEvent<&SelfDestroying::TapToStart>(kTap); }
  void TapToStart(const EventMessage*) {
    g_calls.push_back("tap");
    // This only asks for the destruction, so the object is still there when the handler returns.
    engine().Destroy(gameObject());
  }
};

// Events are raised one name at a time, so with several components the calls come out grouped by
// event and not by component.
void NotifyAll() {
  for (std::string_view name : {kThrow, kTurn, kTap}) EventManager::Instance().Notify(name);
}

// A name that was never registered and a name whose list is empty both count as 0.
size_t HandlerCount(std::string_view name) {
  auto it = EventManager::eventListeners.find(name);
  return it == EventManager::eventListeners.end() ? 0 : it->second.size();
}

class MessageSystemBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Runs after the test body, when the engines local to it are already destroyed.
  void TearDown() override {
    // Whatever a test leaves behind would point at freed components.
    EXPECT_EQ(HandlerCount(kThrow), 0u);
    EXPECT_EQ(HandlerCount(kTurn), 0u);
    EXPECT_EQ(HandlerCount(kTap), 0u);
  }
};

TEST_F(MessageSystemBehaviourTest, HandlersRunInTheOrderTheComponentsWereCreated) {
  engine::Engine engine({});
  auto& first = engine.CreateObject("First").AddComponent<Handlers>();
  first.id = "first";
  auto& second = engine.CreateObject("Second").AddComponent<Handlers>();
  second.id = "second";
  NotifyAll();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first throw", "second throw", "first turn", "second turn"}));
}

TEST_F(MessageSystemBehaviourTest, ADestroyedComponentIsNeverCalledAgain) {
  struct Case {
    const char* what;
    bool forgetful;
    std::function<void(engine::Engine&, engine::GameObject&, Handlers&)> destroy;
  } cases[] = {
      {"object destroyed", false, [](auto& e, auto& o, auto&) { e.Destroy(o); }},
      {"component destroyed", false, [](auto& e, auto&, auto& c) { e.Destroy(c); }},
      {"subclass skips the base destroy step", true, [](auto& e, auto& o, auto&) { e.Destroy(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_calls.clear();
    engine::Engine engine({});
    auto& object = engine.CreateObject("Thrower");
    Handlers& handlers = c.forgetful ? object.AddComponent<ForgetfulHandlers>() : object.AddComponent<Handlers>();
    c.destroy(engine, object, handlers);
    // Destruction waits for the end of the frame; until then the handlers still run.
    NotifyAll();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"handlers throw", "handlers turn"}));
    // Ends the frame and carries out the destruction. From here on a notification must reach
    // nobody.
    engine.Tick(1 / 60.f);
    g_calls.clear();
    NotifyAll();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(HandlerCount(kThrow), 0u);
    EXPECT_EQ(HandlerCount(kTurn), 0u);
  }
}

TEST_F(MessageSystemBehaviourTest, ShuttingTheEngineDownRemovesItsHandlers) {
  {
    engine::Engine engine({});
    engine.CreateObject("Thrower").AddComponent<Handlers>();
    // Shows that the handler really was registered, so the empty result below means removal. No
    // Tick runs here; leaving the scope destroys the engine, and that alone must clear the
    // handlers.
    EXPECT_EQ(HandlerCount(kThrow), 1u);
  }
  NotifyAll();
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageSystemBehaviourTest, AComponentDestroyedByItsOwnHandlerGoesAtTheEndOfTheFrame) {
  engine::Engine engine({});
  engine.CreateObject("IdleHelper").AddComponent<SelfDestroying>();
  NotifyAll();
  // The object is still alive on this second round, so its handler runs again and asks for the
  // destruction twice. That must do no harm, and the round after the Tick adds no third tap.
  NotifyAll();
  engine.Tick(1 / 60.f);
  NotifyAll();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"tap", "tap"}));
}

TEST_F(MessageSystemBehaviourTest, ASecondHandlerUnderANameItHoldsIsRefused) {
  engine::Engine engine({});
  auto& handlers = engine.CreateObject("Thrower").AddComponent<Handlers>();
  // One component may hold one handler per name, even if the second is a different method. The
  // refusal leaves the first in place, so the throw event still reaches OnThrow. Different
  // components may share a name.
  EXPECT_THROW(handlers.RegisterEvent(kThrow, EventHandler::Bind<&Handlers::OnTurn>(&handlers)), std::logic_error);
  NotifyAll();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"handlers throw", "handlers turn"}));
}

TEST_F(MessageSystemBehaviourTest, UnregisterEventFreesTheName) {
  engine::Engine engine({});
  auto& handlers = engine.CreateObject("Thrower").AddComponent<Handlers>();
  // The handler passed here is newly built, so it has to match the registered one by object and
  // method, not by identity.
  handlers.UnregisterEvent(kThrow, EventHandler::Bind<&Handlers::OnThrow>(&handlers));
  NotifyAll();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"handlers turn"}));

  g_calls.clear();
  // OnTurn now answers the throw event, which is why raising only kThrow records a turn.
  handlers.RegisterEvent(kThrow, EventHandler::Bind<&Handlers::OnTurn>(&handlers));
  EventManager::Instance().Notify(kThrow);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"handlers turn"}));
}

}  // namespace
