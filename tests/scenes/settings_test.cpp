// The settings in the real game scene: SETTINGS on the start screen opens them, and a switch turned off stays
// off in the next launch (a new engine on the same file), where the level controller applies it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "actors/audio_manager.h"
#include "actors/dart.h"
#include "actors/player.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_skin_manager.h"
#include "game/game_controller.h"
#include "scenes/dialogs_layout.h"
#include "scenes/game_scene.h"
#include "scenes/hud_layout.h"
#include "tests/support/harness.h"
#include "ui/settings_dialog.h"
#include "ui/skin_item.h"

namespace {

std::unique_ptr<deskdarts::testing::Harness> Launch(const std::filesystem::path& file, int level = 0) {
  deskdarts::testing::HarnessOptions options;
  options.prefs = engine::Prefs::OpenFile(file);
  auto harness = std::make_unique<deskdarts::testing::Harness>(std::move(options));
  if (level > 0) GameDataManager::Instance().SetIntValue(GameDataManager::DataKey::NextLevel, level);
  harness->LoadScene(scenes::kGameScene);
  harness->Step(2);
  return harness;
}

// The player's dart in hand shows the pendant of skin `id`.
bool WearsPendant(deskdarts::testing::Harness& game, const std::string& id) {
  auto* controller = game.engine().FindComponent<GameController>();
  Dart* dart = controller && controller->PlayerRef ? controller->PlayerRef->CurrentDart : nullptr;
  if (!dart || !dart->Pendant || !dart->Pendant->ActiveSelf()) return false;
  engine::Transform* charm = dart->Pendant->transform().Find(id);
  return charm && charm->gameObject().ActiveSelf();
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

// A skin worn from the shop stays worn in the next launch: the dart in hand shows its pendant.
TEST(SettingsInTheGame, TheSelectedSkinSurvivesARestart) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "skin_restart";
  std::filesystem::remove_all(dir);
  {
    auto game = Launch(dir / "prefs.sqlite3", 2);
    auto& skins = GameSkinManager::Instance();
    skins.UnlockSkin("5");
    skins.EnableSkin("5");
    game->TapButton("SkinsButton");
    game->Step(3);
    for (engine::Transform* entry : game->engine().FindByName("SkinItemsContainer")->transform().Children())
      if (auto* item = entry->gameObject().GetComponent<SkinItem>(); item && item->SkinId == "5") item->OnClick();
    game->Step();
    EXPECT_TRUE(WearsPendant(*game, "5"));
  }
  auto game = Launch(dir / "prefs.sqlite3");
  EXPECT_EQ(GameDataManager::Instance().GetStringValue(GameDataManager::DataKey::CurrentSkin), "5");
  EXPECT_TRUE(WearsPendant(*game, "5"));
}

}  // namespace
