// A tap that closes a panel or a dialog ends there: the level behind it (or the next one) starts no aim
// and no throw from it, however long the press was held.
#include "sdk/device_services.h"
#include "ui/no_internet_dialog.h"
#include "tests/scenes/game_scene_fixture.h"

namespace scene_test {
namespace {

class TouchThroughTest : public GameSceneTest {
 protected:
  // A press on the button called `name`, held for `frames`, released where it began.
  void HoldAndRelease(std::string_view name, int frames) {
    const glm::vec2 at = harness().CentreOf(name);
    harness().TouchDown(at);
    harness().Step(frames);
    harness().TouchUp(at);
  }
  // Steps until the player may throw, then a while longer, with no finger on the screen.
  void WaitThroughThePlayersTurn() {
    ASSERT_TRUE(harness().StepUntil([this] { return controller->AcceptInput; }, 60 * 20)) << "no turn for the player";
    harness().Step(60);
  }
  void ExpectNothingStarted(int aims, int throws) {
    EXPECT_EQ(recorder->aims, aims);
    EXPECT_FALSE(controller->DidTouchDown);
    EXPECT_EQ(controller->ThrowCount, throws);
  }
};

TEST_F(TouchThroughTest, ClosingAnIntroductionPanelAtTheStart) {
  for (int held : {1, 20}) {
    SCOPED_TRACE("held " + std::to_string(held) + " frames");
    Build(2);
    TapToStart();
    ASSERT_TRUE(harness().StepUntil([this] { return Shown(std::string(HudNames::FinishTutorialButton)); }, 10));
    HoldAndRelease(HudNames::FinishTutorialButton, held);
    WaitThroughThePlayersTurn();
    ExpectNothingStarted(0, 0);
  }
}

TEST_F(TouchThroughTest, ClosingAScoringPanelBetweenTurns) {
  Build(1);
  TapToStart();
  ThrowAt({0.5f, 0.0f, 0.0f});
  ASSERT_TRUE(harness().StepUntil([this] { return Shown(std::string(HudNames::FinishTutorialButton)); }, 60 * 3));
  HoldAndRelease(HudNames::FinishTutorialButton, 6);
  // The opponent throws; then the player's second turn comes untouched.
  ASSERT_TRUE(harness().StepUntil([this] {
    if (Shown(std::string(HudNames::FinishTutorialButton))) CloseTutorial();
    return controller->AcceptInput;
  }, 60 * 20));
  harness().Step(60);
  ExpectNothingStarted(1, 1);
}

TEST_F(TouchThroughTest, TheDialogButtonThatLoadsTheNextLevelAndTheTapToStart) {
  Build(4);
  EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(GameStatus::Fail));
  TapDialogButton("FailDialog", DialogNames::TryAgainButton);
  // The level loads afresh behind the released finger.
  ASSERT_TRUE(harness().StepUntil([this] { return engine().FindComponent<GameController>() != controller; }, 60));
  controller = engine().FindComponent<GameController>();
  recorder = &engine().CreateObject("Recorder").AddComponent<Recorder>();
  ASSERT_TRUE(harness().StepUntil([this] { return Shown(std::string(HudNames::TapToStartButton)); }, 60 * 3));
  harness().Step(30);
  ExpectNothingStarted(0, 0);
  HoldAndRelease(HudNames::TapToStartButton, 10);
  WaitThroughThePlayersTurn();
  ExpectNothingStarted(0, 0);
}

// A notice that comes up during the player's own turn catches the taps on it, and its going leaves no
// touch behind.
TEST_F(TouchThroughTest, ANoticeOverThePlayersTurn) {
  Build(4);
  BuildNoInternetDialog(engine());
  TapToStart();
  WaitThroughThePlayersTurn();
  sdk::DeviceServices::Instance().ForceReachability(false);
  harness().StepSeconds(NoInternetDialog::ShowAfterSeconds + 0.5f);
  ASSERT_TRUE(Shown(std::string(DialogNames::NoInternetNotice)));
  ASSERT_TRUE(controller->AcceptInput);
  const glm::vec2 centre = harness().CentreOf(DialogNames::NoInternetNotice);
  harness().Tap(centre);
  harness().TouchDown(centre);
  harness().Step(10);
  sdk::DeviceServices::Instance().ForceReachability(true);
  ASSERT_TRUE(harness().StepUntil([this] { return !Shown(std::string(DialogNames::NoInternetNotice)); }, 60 * 3));
  harness().TouchMove(centre + glm::vec2(0.0f, 80.0f));
  harness().TouchUp(centre + glm::vec2(0.0f, 80.0f));
  harness().Step(60);
  sdk::DeviceServices::Instance().ForceReachability(std::nullopt);
  ExpectNothingStarted(0, 0);
  // The next touch on the game aims and throws.
  ThrowAt({0.5f, 0.0f, 0.0f});
  EXPECT_EQ(recorder->aims, 1);
}

}  // namespace
}  // namespace scene_test
