#pragma once
// A headless engine with the HUD built by BuildHudLayout and a GameUIController on it, two throwers that
// exist only as event payloads, and a probe that counts the events the HUD publishes. Global records
// (CurrentLevelData, GameConfig, the advert policy) are reset for each test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/player.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_status.h"
#include "core/level_type.h"
#include "core/message_system_behaviour.h"
#include "core/message_system_events.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/graphics.h"
#include "scenes/dialogs_layout.h"
#include "scenes/hud_layout.h"
#include "services/game_ads_manager.h"
#include "tests/support/harness.h"
#include "tests/support/scripted_ads.h"
#include "ui/game_ui_controller.h"
#include "ui/toast_canvas.h"

namespace hud_test {

using deskdarts::testing::ScriptedAds;

using Events = MessageSystemEvents::Game;

// Counts the events the HUD and its dialogs publish.
class EventProbe : public MessageSystemBehaviour {
 public:
  int tapToStart = 0, replay = 0, nextLevel = 0, skipLevel = 0, win = 0;
  void OnCreate() override {
    RegisterEvent<&EventProbe::OnTapToStart>(Events::TapToStart);
    RegisterEvent<&EventProbe::OnReplay>(Events::Replay);
    RegisterEvent<&EventProbe::OnNextLevel>(Events::NextLevel);
    RegisterEvent<&EventProbe::OnSkipLevel>(Events::SkipLevel);
    RegisterEvent<&EventProbe::OnChangeGameStatus>(Events::ChangeGameStatus);
  }
  void OnTapToStart(const EventMessage*) { ++tapToStart; }
  void OnReplay(const EventMessage*) { ++replay; }
  void OnNextLevel(const EventMessage*) { ++nextLevel; }
  void OnSkipLevel(const EventMessage*) { ++skipLevel; }
  void OnChangeGameStatus(const EventMessage* msg) { win += msg && msg->GetParam<GameStatus>() == GameStatus::Win; }
};

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = engine::log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    harness_.reset();
    engine::log::SetSink(previousSink_);
  }

  // The stored level number and the type of the level on screen; `setup` runs on the fresh engine before
  // the scene is built (stored keys, screen). Then the scene is built and started.
  void Build(int storedLevel, LevelType type = LevelType::Default,
             const std::function<void(engine::Engine&)>& setup = nullptr) {
    harness_.reset();
    harness_ = std::make_unique<deskdarts::testing::Harness>();
    engine::Engine& e = harness_->engine();
    e.scenes().Register("Game", [](engine::Engine&) {});
    GameDataManager::Instance().SetIntValue(GameDataManager::DataKey::NextLevel, storedLevel);
    CurrentLevelData::Instance().Reset();
    CurrentLevelData::Instance().CurrentLevelType = type;
    if (setup) setup(e);
    e.BeginBuild();
    // Throwers that only travel as payloads: their objects stay inactive, so they never start.
    engine::GameObject& throwers = e.CreateObject("Throwers");
    throwers.SetActive(false);
    human = &e.CreateObject("Human", &throwers.transform()).AddComponent<Player>();
    opponent = &e.CreateObject("Opponent", &throwers.transform()).AddComponent<Player>();
    probe = &e.CreateObject("Probe").AddComponent<EventProbe>();
    hud = &e.CreateObject("GameUIController").AddComponent<GameUIController>();
    layout = BuildHudLayout(e, *hud);
    toast = &BuildToast(e);
    hud->PlayerRef = human;
    e.EndBuild();
    harness_->Step();
  }

  // What the level controller publishes once the level is built.
  void InitLevel() {
    EventManager::Instance().Notify(Events::OnInitLevelFinish,
                                    EventMessage(CurrentLevelData::Instance().CurrentLevelType));
  }

  deskdarts::testing::Harness& harness() { return *harness_; }
  engine::Engine& engine() { return harness_->engine(); }

  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  static std::string Text(const engine::ui::Text* label) { return label ? label->text : "<none>"; }

  // Icons still shown in a dart counter, slot by slot ('|' shown, '.' used up, ' ' hidden slot).
  static std::string Icons(const std::vector<engine::GameObject*>& counter) {
    std::string row;
    for (const engine::GameObject* slot : counter) {
      if (!slot->ActiveSelf()) row += ' ';
      else row += slot->transform().GetChild(0)->gameObject().ActiveSelf() ? '|' : '.';
    }
    return row;
  }

  bool Logged(std::string_view text) const {
    for (const auto& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  GameUIController* hud = nullptr;
  Player* human = nullptr;
  Player* opponent = nullptr;
  EventProbe* probe = nullptr;
  HudLayout layout;
  ToastCanvas* toast = nullptr;
  std::vector<std::string> log;

 private:
  std::unique_ptr<deskdarts::testing::Harness> harness_;
  engine::log::Sink previousSink_;
};

}  // namespace hud_test
