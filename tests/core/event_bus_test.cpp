/*
 * Exercises the process-wide event bus: which handlers a name reaches, in what order and with
 * which message, and what happens when handlers are added, removed, nested or throw in the middle
 * of a dispatch. A typical test makes listeners through the fixture, registers them, notifies, and
 * compares the shared log with the expected call order. Handlers hold a pointer to their listener,
 * so the fixture owns the listeners and records each registration made through it.
 */
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Appends its id to a shared log when called; `also` adds behaviour for the dispatch tests.
struct Listener {
  std::string id;
  std::vector<std::string>* log = nullptr;
  std::function<void(const EventMessage*)> also;

  void On(const EventMessage* msg) {
    // Logged before `also` runs, so whatever a nested dispatch logs comes after its caller's id.
    log->push_back(id);
    if (also) also(msg);
  }
  // A second function on the same owner, needed to show that the owner alone does not identify a
  // handler.
  void Other(const EventMessage*) { log->push_back(id + ".Other"); }
};

// Built here rather than at the registration site: removal must not depend on the wrapper.
EventHandler FreshHandlerOf(Listener& listener) { return EventHandler::Bind<&Listener::On>(&listener); }

// The registry is process-wide and never cleared, so each test uses names of its own and takes its
// handlers off again at the end.
class EventBusTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Runs before the fixture's listeners are destroyed, so the bus keeps no pointer to a dead
    // one. Entries a test has already removed, or registered twice, do no harm, since
    // unregistering an absent handler changes nothing.
    for (const auto& [name, handler] : registered_) bus().Unregister(name, handler);
  }

  static EventManager& bus() { return EventManager::Instance(); }

  // Event "E" in a test named T becomes "Test.T.E".
  std::string Name(const std::string& event) const {
    return std::string("Test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "." + event;
  }
  // A deque keeps references to its elements valid while more are appended. A vector could move
  // the listeners and break both the references held by the tests and the owner pointers in the
  // handlers.
  Listener& Make(const std::string& id) { return listeners_.emplace_back(Listener{id, &log_, {}}); }
  void Register(const std::string& name, Listener& listener) {
    Register(name, EventHandler::Bind<&Listener::On>(&listener));
  }
  void Register(const std::string& name, EventHandler handler) {
    bus().Register(name, handler);
    registered_.emplace_back(name, handler);
  }
  // Empties the log while returning it, so the next comparison sees only later calls.
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }
  static const EventManager::HandlerList* ListOf(const std::string& name) {
    // Uses find, since operator[] would enter the name and spoil the checks that it is absent.
    auto it = EventManager::eventListeners.find(name);
    return it == EventManager::eventListeners.end() ? nullptr : &it->second;
  }

  std::vector<std::string> log_;
  std::deque<Listener> listeners_;
  std::vector<std::pair<std::string, EventHandler>> registered_;
};

using Log = std::vector<std::string>;

TEST_F(EventBusTest, NotifyOnAnUnknownNameDoesNothingAndEntersNoName) {
  bus().Notify(Name("Nobody"));
  bus().Notify(Name("Nobody"), EventMessage(3));
  EXPECT_EQ(ListOf(Name("Nobody")), nullptr);
}

TEST_F(EventBusTest, HandlersRunInRegistrationOrderWithTheSameMessage) {
  std::vector<const EventMessage*> seen;
  for (const char* id : {"a", "b", "c"}) {
    Listener& l = Make(id);
    l.also = [&seen](const EventMessage* msg) { seen.push_back(msg); };
    Register(Name("E"), l);
  }
  const EventMessage msg(7);
  bus().Notify(Name("E"), msg);
  EXPECT_EQ(TakeLog(), (Log{"a", "b", "c"}));
  // Compares addresses, so every handler must receive the publisher's own message and not a copy.
  // Without a message they receive null, which a handler has to expect.
  EXPECT_EQ(seen, (std::vector<const EventMessage*>{&msg, &msg, &msg}));

  seen.clear();
  bus().Notify(Name("E"));
  EXPECT_EQ(seen, (std::vector<const EventMessage*>{nullptr, nullptr, nullptr}));
}

TEST_F(EventBusTest, RegisteringAgainMovesTheHandlerToTheEndAndKeepsOneCopy) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Register(Name("E"), a);
  Register(Name("E"), b);
  Register(Name("E"), a);
  bus().Notify(Name("E"));
  // The list goes from a, b to b, a when a registers the second time.
  EXPECT_EQ(TakeLog(), (Log{"b", "a"}));
}

TEST_F(EventBusTest, HandlersAreEqualByOwnerAndMemberFunction) {
  Listener a, b;
  struct Case {
    const char* what;
    EventHandler other;
    bool equal;
  } cases[] = {
      {"same owner and function, another wrapper", FreshHandlerOf(a), true},
      {"same owner, another function", EventHandler::Bind<&Listener::Other>(&a), false},
      {"another owner, same function", FreshHandlerOf(b), false},
  };
  const EventHandler handler = EventHandler::Bind<&Listener::On>(&a);
  for (const Case& c : cases) EXPECT_EQ(handler == c.other, c.equal) << c.what;
}

TEST_F(EventBusTest, AFreshWrapperUnregistersWhatAnEarlierOneRegistered) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Register(Name("E"), a);
  // Registered under the same owner but another function, so it must survive the removal of On
  // below.
  Register(Name("E"), EventHandler::Bind<&Listener::Other>(&a));
  Register(Name("E"), b);
  bus().Unregister(Name("E"), FreshHandlerOf(a));
  bus().Notify(Name("E"));
  EXPECT_EQ(TakeLog(), (Log{"a.Other", "b"}));
}

TEST_F(EventBusTest, ANameStaysKnownAfterItsLastHandlerLeaves) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Register(Name("E"), a);
  bus().Unregister(Name("E"), FreshHandlerOf(a));
  // The list stays in the registry, only empty, unlike a name that was never registered, which has
  // no list at all.
  ASSERT_NE(ListOf(Name("E")), nullptr);
  EXPECT_TRUE(ListOf(Name("E"))->empty());
  bus().Notify(Name("E"));
  EXPECT_TRUE(TakeLog().empty());

  Register(Name("E"), b);
  bus().Notify(Name("E"));
  EXPECT_EQ(TakeLog(), (Log{"b"}));
}

TEST_F(EventBusTest, UnregisteringWhatIsNotThereChangesNothing) {
  Listener& a = Make("a");
  Listener& stranger = Make("stranger");
  bus().Unregister(Name("Unknown"), FreshHandlerOf(a));
  EXPECT_EQ(ListOf(Name("Unknown")), nullptr);

  Register(Name("E"), a);
  bus().Unregister(Name("E"), FreshHandlerOf(stranger));
  bus().Unregister(Name("E"), EventHandler::Bind<&Listener::Other>(&a));
  bus().Notify(Name("E"));
  EXPECT_EQ(TakeLog(), (Log{"a"}));
}

TEST_F(EventBusTest, OneHandlerUnderSeveralNamesIsRemovedPerName) {
  Listener& a = Make("a");
  Register(Name("Balloon"), a);
  Register(Name("Counter"), a);
  bus().Unregister(Name("Balloon"), FreshHandlerOf(a));
  bus().Notify(Name("Balloon"));
  bus().Notify(Name("Counter"));
  EXPECT_EQ(TakeLog(), (Log{"a"}));
}

TEST_F(EventBusTest, AHandlerRemovedDuringADispatchIsStillCalledInIt) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  // A dispatch works through the handlers present when it began, so b still runs although a has
  // just removed it. A listener therefore has to outlive any dispatch under way when it
  // unregisters.
  a.also = [&](const EventMessage*) { bus().Unregister(Name("E"), FreshHandlerOf(b)); };
  Register(Name("E"), a);
  Register(Name("E"), b);
  bus().Notify(Name("E"));
  EXPECT_EQ(TakeLog(), (Log{"a", "b"}));
  bus().Notify(Name("E"));
  EXPECT_EQ(TakeLog(), (Log{"a"}));
}

TEST_F(EventBusTest, AHandlerAddedDuringADispatchWaitsForTheNextNotify) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& late = Make("late");
  a.also = [&](const EventMessage*) { Register(Name("E"), late); };
  Register(Name("E"), a);
  Register(Name("E"), b);
  bus().Notify(Name("E"));
  EXPECT_EQ(TakeLog(), (Log{"a", "b"}));
  // Cleared so that the second dispatch does not register `late` again.
  a.also = nullptr;
  bus().Notify(Name("E"));
  EXPECT_EQ(TakeLog(), (Log{"a", "b", "late"}));
}

TEST_F(EventBusTest, ANestedDispatchRunsToItsEndBeforeTheOuterGoesOn) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  Listener& d = Make("d");
  a.also = [&](const EventMessage*) { bus().Notify(Name("Inner")); };
  Register(Name("Outer"), a);
  Register(Name("Outer"), d);
  Register(Name("Inner"), b);
  Register(Name("Inner"), c);
  bus().Notify(Name("Outer"));
  // The outer dispatch calls a, whose nested one runs b and c to the end, and only then reaches d.
  EXPECT_EQ(TakeLog(), (Log{"a", "b", "c", "d"}));
}

TEST_F(EventBusTest, AHandlerMayPublishItsOwnEventAgain) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  int depth = 0;
  a.also = [&](const EventMessage* msg) {
    // Only the first call publishes, otherwise a would call itself without end. The temporary
    // message lives until the nested Notify returns.
    if (depth++ == 0) bus().Notify(Name("E"), EventMessage(2));
    log_.push_back("a saw " + std::to_string(msg ? msg->GetParam<int>() : 0));
  };
  b.also = [&](const EventMessage* msg) { log_.push_back("b saw " + std::to_string(msg->GetParam<int>())); };
  Register(Name("E"), a);
  Register(Name("E"), b);
  bus().Notify(Name("E"), EventMessage(1));
  // The outer a logs its id and publishes 2. The inner a and b both finish with 2 before the outer
  // a reports 1 and the outer b gets its turn.
  EXPECT_EQ(TakeLog(), (Log{"a", "a", "a saw 2", "b", "b saw 2", "a saw 1", "b", "b saw 1"}));
}

TEST_F(EventBusTest, AFailingHandlerStopsTheDispatchAndReachesThePublisher) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  bool fail = true;
  b.also = [&](const EventMessage*) {
    if (fail) throw std::runtime_error("broken handler");
  };
  for (Listener* l : {&a, &b, &c}) Register(Name("E"), *l);
  EXPECT_THROW(bus().Notify(Name("E")), std::runtime_error);
  // The exception leaves Notify at once, so c is never reached.
  EXPECT_EQ(TakeLog(), (Log{"a", "b"}));

  // The bus is intact afterwards, nested dispatches included.
  fail = false;
  a.also = [&](const EventMessage*) { bus().Notify(Name("Other")); };
  Register(Name("Other"), c);
  bus().Notify(Name("E"));
  // The first c comes from the nested dispatch inside a, the second from its own place after b.
  EXPECT_EQ(TakeLog(), (Log{"a", "c", "b", "c"}));
}

}  // namespace
