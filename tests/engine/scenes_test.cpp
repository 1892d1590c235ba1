// Scene loads: deferred to the end of the frame, unload with destroy callbacks, then build, then start.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// Runs scene changes against two small scenes and compares the journal of callbacks with an exact
// order. SetUp registers builders that log a line and then make a root with one child, each
// carrying a Probe that writes to the same journal. A load is requested during or between frames
// and carried out at the end of a frame; the new objects get Create there and Start on the
// following frame. Take empties the journal, so where it is called decides which callbacks a
// comparison covers.
class ScenesTest : public EngineTest {
 protected:
  void SetUp() override {
    for (const char* scene : {"One", "Two"})
      engine.scenes().Register(scene, [this, scene](Engine&) {
        journal.push_back(std::string("build ") + scene);
        GameObject& root = Make(std::string(scene) + "Root");
        root.AddComponent<Probe>(journal, scene);
        Make("part", &root).AddComponent<Probe>(journal, std::string(scene) + "Part");
      });
  }
};

TEST_F(ScenesTest, LoadHappensAtTheEndOfTheFrame) {
  engine.scenes().LoadScene("One");
  // The first frame ends with the load, and the second runs the Start callbacks, which keeps them
  // out of the frame measured below.
  Step(2);
  ASSERT_EQ(engine.scenes().ActiveScene(), "One");
  Probe* one = engine.FindByName("OneRoot")->GetComponent<Probe>();
  one->onUpdate = [&] {
    engine.scenes().LoadScene("Two");
    journal.push_back("after load");
    EXPECT_EQ(engine.scenes().ActiveScene(), "One");
  };
  Take();
  Step();
  // The old scene finishes its frame, including the late updates, before it is destroyed.
  EXPECT_EQ(Take(), (Journal{"One:Update", "after load", "OnePart:Update", "One:Late", "OnePart:Late", "One:Destroy",
                             "OnePart:Destroy", "build Two", "Two:Create", "TwoPart:Create"}));
  EXPECT_EQ(engine.scenes().ActiveScene(), "Two");
  EXPECT_EQ(engine.scenes().LoadCount(), 2);
  EXPECT_EQ(engine.FindByName("OneRoot"), nullptr);
  EXPECT_EQ(engine.ObjectCount(), 2u);
  Step();
  EXPECT_EQ(Take(),
            (Journal{"Two:Start", "TwoPart:Start", "Two:Update", "TwoPart:Update", "Two:Late", "TwoPart:Late"}));
}

TEST_F(ScenesTest, KeptObjectsSurviveTheLoad) {
  GameObject& keeper = Make("keeper");
  GameObject& kept = Make("kept", &keeper);
  kept.AddComponent<Probe>(journal, "kept");
  Make("dropped").AddComponent<Probe>(journal, "dropped");
  engine.DontDestroyOnLoad(kept);  // keeps its whole root
  engine.scenes().LoadScene("One");
  Step(2);
  engine.scenes().LoadScene("Two");
  Step();
  // "kept" has one Create, one Start and no Destroy across both loads, while its updates go on in
  // each of the three frames.
  EXPECT_EQ(Take(), (Journal{"kept:Create",    "dropped:Create", "kept:Start",      "dropped:Start",   "kept:Update",
                             "dropped:Update", "kept:Late",      "dropped:Late",    "dropped:Destroy", "build One",
                             "One:Create",     "OnePart:Create", "One:Start",       "OnePart:Start",   "kept:Update",
                             "One:Update",     "OnePart:Update", "kept:Late",       "One:Late",        "OnePart:Late",
                             "kept:Update",    "One:Update",     "OnePart:Update",  "kept:Late",       "One:Late",
                             "OnePart:Late",   "One:Destroy",    "OnePart:Destroy", "build Two",       "Two:Create",
                             "TwoPart:Create"}));
  // The same address, so the object itself survived and was not rebuilt.
  EXPECT_EQ(engine.FindByName("kept"), &kept);
  EXPECT_EQ(kept.transform().Parent(), &keeper.transform());
  EXPECT_EQ(engine.FindByName("dropped"), nullptr);
}

TEST_F(ScenesTest, UnknownSceneNameThrowsAndLoadsNothing) {
  engine.scenes().LoadScene("One");
  Step();
  // The name is checked when the load is requested, not at the end of the frame. The step that
  // follows shows that no load was left pending.
  EXPECT_THROW(engine.scenes().LoadScene("Three"), std::invalid_argument);
  Step();
  EXPECT_EQ(engine.scenes().ActiveScene(), "One");
  EXPECT_EQ(engine.scenes().LoadCount(), 1);
  EXPECT_FALSE(engine.scenes().Has("Three"));
}

TEST_F(ScenesTest, DestroyCallbacksOfTheUnloadRunBeforeTheBuild) {
  // A destroy callback that destroys a kept object and asks for another load.
  GameObject& kept = Make("kept");
  kept.AddComponent<Probe>(journal, "kept");
  engine.DontDestroyOnLoad(kept);
  Probe& leaving = Make("leaving").AddComponent<Probe>(journal, "leaving");
  leaving.onDestroy = [&] {
    engine.Destroy(kept);
    engine.scenes().LoadScene("Two");
  };
  engine.scenes().LoadScene("One");
  // Drops the two Create entries, so the journal below begins with the starts.
  Take();
  Step();
  // The kept object, destroyed from within the unload, is gone before "build One". The request for
  // "Two" does not replace the load under way; it is carried out at the end of the next frame.
  EXPECT_EQ(Take(),
            (Journal{"kept:Start", "leaving:Start", "kept:Update", "leaving:Update", "kept:Late", "leaving:Late",
                     "leaving:Destroy", "kept:Destroy", "build One", "One:Create", "OnePart:Create"}));
  Step();
  EXPECT_EQ(engine.scenes().ActiveScene(), "Two");
}

}  // namespace
}  // namespace engine::core_test
