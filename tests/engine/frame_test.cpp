// One Tick: the phases in the order Engine::Tick documents, and one engine at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// Waits before it writes, so starting it adds no line; the first one comes when a frame resumes
// it.
Routine Note(Journal* journal) {
  while (true) {
    co_await NextFrame();
    journal->push_back("routine");
  }
}

using FrameTest = EngineTest;

TEST_F(FrameTest, PhasesRunInTheDocumentedOrder) {
  // Registering only stores the builder; it runs once the scene is loaded.
  engine.scenes().Register("Next", [this](Engine&) { journal.push_back("scene build"); });

  // A button under the pointer: its click happens when the frame reads input, before everything else.
  GameObject& canvas = Make("canvas");
  canvas.AddComponent<ui::Canvas>();
  canvas.AddComponent<ui::RectTransform>();
  GameObject& button = Make("button", &canvas);
  button.AddComponent<ui::RectTransform>();
  button.AddComponent<ui::Image>();
  button.AddComponent<ui::Button>().AddListener([this] { journal.push_back("click"); });

  GameObject& object = Make("object");
  Probe& probe = object.AddComponent<Probe>(journal, "probe");
  probe.StartRoutine(Note(&journal));
  engine.tweens().Value(object, 0.0f, 1.0f, 10).OnUpdate([this](float) { journal.push_back("tween"); });
  Probe& doomed = Make("doomed").AddComponent<Probe>(journal, "doomed", 1);
  const glm::vec2 centre(270, 480);
  // Pressed in the first frame and released in the second, which makes the click fall in the frame
  // under test.
  engine.input().SetMouse(centre, true);
  engine.Tick(kFrame);

  probe.onUpdate = [&] {
    // The count is already 2 inside the second frame's Update, so that frame's fixed step ran
    // before it.
    journal.push_back("fixed steps " + std::to_string(engine.time().fixedStepCount));
    // Doomed has order 1 and would update after probe; once marked it is skipped and leaves only
    // its destroy line.
    engine.Destroy(doomed.gameObject());
  };
  // Loading waits for the end of the frame. The queued destroy comes first, then the old scene's
  // objects go, and only then is the new scene built.
  probe.onLate = [&] { engine.scenes().LoadScene("Next"); };
  engine.input().SetMouse(centre, false);
  Take();
  engine.Tick(kFrame);
  EXPECT_EQ(Take(), (Journal{"click", "probe:Update", "fixed steps 2", "routine", "tween", "probe:Late",
                             "doomed:Destroy", "probe:Destroy", "scene build"}));
}

// The failed construction must also leave the running engine as the current one.
TEST_F(FrameTest, OnlyOneEngineRunsAtATime) {
  EXPECT_EQ(&Engine::Current(), &engine);
  EXPECT_THROW(Engine({}), std::logic_error);
  EXPECT_EQ(&Engine::Current(), &engine);
}

}  // namespace
}  // namespace engine::core_test
