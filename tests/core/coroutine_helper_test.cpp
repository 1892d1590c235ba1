/*
 * Starts CoroutineDelay on a bare component in a real engine and counts how often the callback
 * fires. The engine is ticked by hand at 60 frames per second, so the frame on which a delay ends
 * is known, and the tests look just before it, on it and long after it.
 */
#include "core/coroutine_helper.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"

namespace {

using QuillfenGames::CoroutineHelper;

constexpr float kFrame = 1 / 60.f;

struct Host : engine::Component {};

void Frames(engine::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.Tick(kFrame);
}

TEST(CoroutineDelayTest, WaitsInGameTimeAndStandsStillWhileTheTimeScaleIsZero) {
  engine::Engine engine({});
  auto& host = engine.CreateObject("Host").AddComponent<Host>();
  int calls = 0;
  engine.time().timeScale = 0.0f;
  host.StartRoutine(CoroutineHelper::CoroutineDelay(1.0f, [&] { ++calls; }));
  Frames(engine, 300);
  EXPECT_EQ(calls, 0);

  engine.time().timeScale = 1.0f;
  // One second is 60 ticks, so the 59th must stay silent and the 60th must call. The 300 paused
  // ticks count for nothing.
  Frames(engine, 59);
  EXPECT_EQ(calls, 0);
  Frames(engine, 1);
  EXPECT_EQ(calls, 1);
  Frames(engine, 120);
  EXPECT_EQ(calls, 1);
}

TEST(CoroutineDelayTest, ZeroDelayCallsOnALaterFrame) {
  engine::Engine engine({});
  auto& host = engine.CreateObject("Host").AddComponent<Host>();
  int calls = 0;
  host.StartRoutine(CoroutineHelper::CoroutineDelay(0.0f, [&] { ++calls; }));
  EXPECT_EQ(calls, 0);
  Frames(engine, 1);
  EXPECT_EQ(calls, 1);
}

TEST(CoroutineDelayTest, TheCallNeverHappensOnceItsOwnerIsGone) {
  struct Case {
    const char* what;
    std::function<void(engine::Engine&, Host&)> end;
  } cases[] = {
      {"object destroyed", [](engine::Engine& e, Host& h) { e.Destroy(h.gameObject()); }},
      {"component destroyed", [](engine::Engine& e, Host& h) { e.Destroy(h); }},
      {"object deactivated", [](engine::Engine&, Host& h) { h.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    engine::Engine engine({});
    auto& object = engine.CreateObject("Host");
    const engine::ObjectId id = object.Id();
    auto& host = object.AddComponent<Host>();
    int calls = 0;
    host.StartRoutine(CoroutineHelper::CoroutineDelay(0.5f, [&] { ++calls; }));
    // Ten of the delay's 30 ticks pass, so the routine is under way but not yet due.
    Frames(engine, 10);
    c.end(engine, host);
    Frames(engine, 60);
    // Found by id because the first case has destroyed the object. Where it survives it is made
    // active again, to show that the delay does not resume.
    if (engine::GameObject* kept = engine.Find(id)) kept->SetActive(true);
    Frames(engine, 60);
    EXPECT_EQ(calls, 0) << c.what;
  }
}

}  // namespace
