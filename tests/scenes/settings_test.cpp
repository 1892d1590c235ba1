// The settings in the real game scene: SETTINGS on the start screen opens them, and a switch turned off stays
// off in the next launch (a new engine on the same file), where the level controller applies it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "actors/audio_manager.h"
#include "scenes/dialogs_layout.h"
#include "scenes/game_scene.h"
#include "scenes/hud_layout.h"
#include "tests/support/harness.h"
#include "ui/settings_dialog.h"

namespace {

std::unique_ptr<deskdarts::testing::Harness> Launch(const std::filesystem::path& file) {
  deskdarts::testing::HarnessOptions options;
  options.prefs = engine::Prefs::OpenFile(file);
  auto harness = std::make_unique<deskdarts::testing::Harness>(std::move(options));
  harness->LoadScene(scenes::kGameScene);
  harness->Step(2);
  return harness;
}

TEST(SettingsInTheGame, ASwitchTurnedOffStaysOffAfterARestart) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "settings_restart";
  std::filesystem::remove_all(dir);
  {
    auto game = Launch(dir / "prefs.sqlite3");
    ASSERT_NE(AudioManager::Instance, nullptr);
    EXPECT_EQ(AudioManager::Instance->SoundPlayer.volume, 1.0f);
    game->TapButton(HudNames::SettingsButton);
    game->Step();
    game->TapButton(DialogNames::VolumeSwitch);
    game->TapButton(DialogNames::VibrateSwitch);
    EXPECT_EQ(AudioManager::Instance->SoundPlayer.volume, 0.0f);
    EXPECT_FALSE(AudioManager::Instance->EnableVibrate);
    // Touches on the dialog stay on it: the level has not started.
    EXPECT_NE(game->engine().FindByName(HudNames::TapToStartButton), nullptr);
  }
  auto game = Launch(dir / "prefs.sqlite3");
  ASSERT_NE(AudioManager::Instance, nullptr);
  EXPECT_EQ(AudioManager::Instance->SoundPlayer.volume, 0.0f);
  EXPECT_FALSE(AudioManager::Instance->EnableVibrate);
  game->TapButton(HudNames::SettingsButton);
  auto* settings = game->engine().FindByName(DialogNames::SettingsDialog)->GetComponent<SettingsDialog>();
  EXPECT_TRUE(settings->VolumeSwitchOff->ActiveInHierarchy());
  EXPECT_TRUE(settings->VibrateSwitchOff->ActiveInHierarchy());
}

}  // namespace
