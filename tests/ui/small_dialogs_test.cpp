// The small dialogs and UI services: settings, the toast, the element mover, the no-internet notice, the
// plain dialogs, the dialog host and the 3D text's drawing layer.
#include <any>
#include <string>
#include <vector>

#include "actors/audio_manager.h"
#include "engine/effects/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "core/startup_notice.h"
#include "sdk/device_services.h"
#include "sdk/publisher_sdk.h"
#include "tests/ui/hud_fixture.h"
#include "ui/dialog_manager.h"
#include "ui/no_internet_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/simple_ui_dialogs.h"
#include "ui/text_mesh_sorting.h"
#include "ui/ui_element_mover.h"

namespace hud_test {
namespace {

using Key = GameDataManager::DataKey;

// Every test calls Build(4) before it touches the HUD, because the dialogs, the toast and the
// dialog host it reads come from that scene.
class SmallDialogsTest : public HudTest {
 protected:
  // The device services are shared through one instance, so a forced reachability or a link
  // handler that refers to a test's local variables would outlast the test. Both are cleared here
  // before the base fixture tears down.
  void TearDown() override {
    sdk::DeviceServices::Instance().ForceReachability(std::nullopt);
    sdk::DeviceServices::Instance().SetOpenUrlHandler(nullptr);
    HudTest::TearDown();
  }
  // A sound manager as the scene has one, so the settings have something to act on.
  AudioManager& Audio() {
    engine::GameObject& object = engine().CreateObject("AudioManager");
    return object.AddComponent<AudioManager>();
  }
  bool ShownByName(std::string_view name) { return Shown(engine().FindByName(name)); }
};

// A tap must change three things together: the stored flag, the audio manager and the picture on
// the switch. The checks follow the tap directly, with no closing of the dialog in between.
TEST_F(SmallDialogsTest, SettingsSwitchesStoreAndApplyAtOnce) {
  Build(4);
  AudioManager& audio = Audio();
  harness().Step();
  harness().TapButton(HudNames::SettingsButton);
  ASSERT_TRUE(ShownByName(DialogNames::SettingsDialog));
  auto* settings = engine().FindByName(DialogNames::SettingsDialog)->GetComponent<SettingsDialog>();
  EXPECT_TRUE(Shown(settings->VolumeSwitchOn));
  EXPECT_FALSE(Shown(settings->VolumeSwitchOff));

  // The first tap takes the volume from 1 to 0 and the second brings it back, which proves that
  // the button toggles and does not just switch off.
  harness().TapButton(DialogNames::VolumeSwitch);
  EXPECT_FALSE(GameDataManager::Instance().GetBoolValue(Key::EnableVolume));
  EXPECT_EQ(audio.SoundPlayer.volume, 0.0f);
  EXPECT_TRUE(Shown(settings->VolumeSwitchOff));
  harness().TapButton(DialogNames::VolumeSwitch);
  EXPECT_TRUE(GameDataManager::Instance().GetBoolValue(Key::EnableVolume));
  EXPECT_EQ(audio.SoundPlayer.volume, 1.0f);

  harness().TapButton(DialogNames::VibrateSwitch);
  EXPECT_FALSE(GameDataManager::Instance().GetBoolValue(Key::EnableVibrate));
  EXPECT_FALSE(audio.EnableVibrate);
  EXPECT_TRUE(Shown(settings->VibrateSwitchOff));

  // The privacy button opens the publisher's screen; its choice is the publisher's to keep.
  harness().TapButton(DialogNames::PrivacySettingsButton);
  ASSERT_TRUE(ShownByName(sdk::PublisherSdk::kPrivacyScreen));
  harness().TapButton(sdk::PublisherSdk::kPersonalisedAdsToggle);
  EXPECT_FALSE(sdk::PublisherSdk::Instance().PersonalisedAds());
  harness().TapButton(sdk::PublisherSdk::kClosePrivacyButton);
  harness().Step();
  EXPECT_FALSE(ShownByName(sdk::PublisherSdk::kPrivacyScreen));

  harness().TapButton(DialogNames::CloseButton);
  // The check waits 0.3 s instead of following the tap, which leaves room for an exit animation
  // such as DialogPop's 0.12 s.
  harness().StepSeconds(0.3f);
  EXPECT_FALSE(ShownByName(DialogNames::SettingsDialog));
}

// Two overlapping shows of 1 s each, at 0 s and 0.5 s. At 1.1 s the first hide is already due but
// the second show still holds the toast up; at 1.6 s both have run out and it is gone.
TEST_F(SmallDialogsTest, ToastHidesAfterTheLastPendingHide) {
  Build(4);
  ASSERT_NE(ToastCanvas::Instance, nullptr);
  ToastCanvas::Instance->Show("Ad is not ready!", 1.0f);
  EXPECT_TRUE(ShownByName(DialogNames::Toast));
  harness().StepSeconds(0.5f);
  ToastCanvas::Instance->Show("Not Enough Coins!", 1.0f);
  EXPECT_EQ(harness().TextOf("ToastText"), "Not Enough Coins!");
  harness().StepSeconds(0.6f);
  EXPECT_TRUE(ShownByName(DialogNames::Toast));
  harness().StepSeconds(0.5f);
  EXPECT_FALSE(ShownByName(DialogNames::Toast));
  // Both shows must have been counted off again, or the next toast would start from an uneven
  // count.
  EXPECT_EQ(ToastCanvas::Instance->ShowCounter, 0);

  // Game time: a toast shown while the game stands still stays up.
  ToastCanvas::Instance->Show("Ad is not ready!", 1.0f);
  engine().time().timeScale = 0.0f;
  // Two seconds is twice the toast's length, so a wait measured in real time would fail the check
  // below.
  harness().StepSeconds(2.0f);
  EXPECT_TRUE(ShownByName(DialogNames::Toast));
}

// Halfway through the time the x position has to lie strictly between its ends, which leaves the
// easing curve open. After 0.55 s of a 0.5 s move the position must equal the target exactly, so
// the last step has to land on it and not merely come close.
TEST_F(SmallDialogsTest, ElementMoverArrivesInTime) {
  Build(4);
  engine::GameObject& coin = engine().CreateObject("Coin", &hud->CanvasRef->transform());
  auto& rect = coin.AddComponent<engine::ui::RectTransform>();
  rect.anchoredPosition = {0.0f, 0.0f};
  coin.AddComponent<UIElementMover>().StartMove({300.0f, -200.0f}, 0.5f);
  harness().StepSeconds(0.25f);
  EXPECT_GT(rect.anchoredPosition.x, 0.0f);
  EXPECT_LT(rect.anchoredPosition.x, 300.0f);
  harness().StepSeconds(0.3f);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(300.0f, -200.0f));
}

// The notice stays hidden at 9 s offline and is up at 10.05 s. One step back online must both hide
// it and zero the timer, or the second outage would reach its limit early.
TEST_F(SmallDialogsTest, NoInternetNoticeAfterTenSecondsOffline) {
  Build(4);
  auto& services = sdk::DeviceServices::Instance();
  services.ForceReachability(false);
  engine().BeginBuild();
  NoInternetDialog& watcher = BuildNoInternetDialog(engine());
  engine().EndBuild();
  harness().StepSeconds(9.0f);
  EXPECT_FALSE(Shown(watcher.CanvasRef));
  harness().StepSeconds(1.05f);
  EXPECT_TRUE(Shown(watcher.CanvasRef));
  services.ForceReachability(true);
  harness().Step();
  EXPECT_FALSE(Shown(watcher.CanvasRef));
  EXPECT_EQ(watcher.Timer, 0.0f);
  // The count starts again from nothing, and the watcher outlives scene loads.
  services.ForceReachability(false);
  engine().scenes().LoadScene("Game");
  harness().StepSeconds(9.0f);
  // The watcher reference was taken before the scene load and is used after it, so the test first
  // makes sure that the object is still there.
  ASSERT_NE(engine().FindByName("NoInternetDialog"), nullptr);
  EXPECT_FALSE(Shown(watcher.CanvasRef));
  harness().StepSeconds(1.05f);
  EXPECT_TRUE(Shown(watcher.CanvasRef));
}

TEST_F(SmallDialogsTest, PlainDialogsPublishAndOpenTheStoreLink) {
  struct Case {
    const char* dialog;
    const char* button;
    int replay, nextLevel, opened;
  };
  // Each row names a dialog, the button to tap and the expected number of replays, next levels and
  // opened links. FinishAllLevelDialog has two rows because its two buttons lead to different
  // results.
  const Case cases[] = {{"SimpleFailDialog", "ReplayButton", 1, 0, 0},
                        {"SimpleFinishDialog", "NextLevelButton", 0, 1, 0},
                        {"FinishAllLevelDialog", "PlayAgainButton", 1, 0, 0},
                        {"FinishAllLevelDialog", "RateButton", 0, 0, 1}};
  for (const Case& c : cases) {
    // The scene is built anew for each row so that the counts belong to a single tap: the third
    // row expects one replay although the first row has already caused one.
    Build(4);
    std::vector<std::string> opened;
    sdk::DeviceServices::Instance().SetOpenUrlHandler([&opened](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // The dialog is switched on directly, which spares the test from playing a level to its end.
    engine().FindByName("DialogsContainer")->transform().Find(c.dialog)->gameObject().SetActive(true);
    harness().Step();
    harness().TapButton(c.button);
    EXPECT_EQ(probe->replay, c.replay) << c.button;
    EXPECT_EQ(probe->nextLevel, c.nextLevel) << c.button;
    // A mismatch stops the test here, because the next check reads opened[0].
    ASSERT_EQ(opened.size(), static_cast<size_t>(c.opened)) << c.button;
    if (c.opened) {
      EXPECT_EQ(opened[0], "https://deskdarts.example/app?id=deskdarts");
    }
  }
}

// A dialog made on demand by the host, with its parameters.
class MessageDialog : public engine::Component, public IDialog {
 public:
  std::string text;
  // A missing key makes at() throw, and a value of another type makes any_cast throw. The caller
  // therefore passes a std::string and not a bare literal, which std::any would hold as a const
  // char*.
  void SetDialogParams(const Params& params) override { text = std::any_cast<std::string>(params.at("text")); }
};

TEST_F(SmallDialogsTest, DialogHostMakesADialogUnderItsContainerWithItsParameters) {
  Build(4);
  ASSERT_NE(DialogManager::Instance, nullptr);
  // The template is a function that builds the object, so nothing exists in the scene until the
  // host runs it.
  const Prefab message = [](engine::Engine& e) -> engine::GameObject& {
    engine::GameObject& object = e.CreateObject("Message");
    object.AddComponent<MessageDialog>();
    return object;
  };
  engine::GameObject& made = DialogManager::Instance->AddDialog(message, {{"text", std::string("Hello")}});
  EXPECT_EQ(made.transform().Parent(), DialogManager::Instance->DialogsContainer);
  EXPECT_EQ(made.GetComponent<MessageDialog>()->text, "Hello");
}

// The order is overwritten with 0 after the component has already applied 7. It must be 7 again
// one step later, so setting it a single time at the start would not be enough.
TEST_F(SmallDialogsTest, TextMeshSortingKeepsItsLayer) {
  Build(4);
  engine::GameObject& label = engine().CreateObject("Label");
  auto& text = label.AddComponent<engine::TextMesh>();
  auto& sorting = label.AddComponent<TextMeshSorting>();
  sorting.SortingLayerName = "Labels";
  sorting.SortingOrder = 7;
  harness().Step();
  text.sortingOrder = 0;
  harness().Step();
  EXPECT_EQ(text.sortingLayer, "Labels");
  EXPECT_EQ(text.sortingOrder, 7);
}

TEST_F(SmallDialogsTest, TheStartUpsNoticeShowsOnceWithItsText) {
  // The text is left before the scene is built, as the HUD picks it up from there. The second
  // build sets no text, so showing the notice must also have used it up.
  StartupNotice::Set("Your saved progress could not be read.");
  Build(4);
  harness().Step();
  ASSERT_TRUE(ShownByName("NoticeDialog"));
  EXPECT_EQ(hud->TextInNoticeDialog->text, "Your saved progress could not be read.");
  harness().TapButton("NoticeOkButton");
  harness().StepSeconds(0.3f);
  EXPECT_FALSE(ShownByName("NoticeDialog"));
  // The next scene has nothing to say.
  Build(4);
  harness().Step();
  EXPECT_FALSE(ShownByName("NoticeDialog"));
}

}  // namespace
}  // namespace hud_test
