#pragma once
// The whole "Game" scene, headless and seeded, at a given stored level: built by the real scene builder and
// played through the harness's input. Throws are aimed with the controller's scripted TargetPositions, so a
// test knows where each dart of the player lands; the opponent's are scripted the same way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/dart.h"
#include "actors/player.h"
#include "actors/player_ai.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/message_system_behaviour.h"
#include "core/message_system_events.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "game/game_controller.h"
#include "scenes/dialogs_layout.h"
#include "scenes/game_scene.h"
#include "scenes/hud_layout.h"
#include "tests/support/harness.h"

namespace scene_test {

using Events = MessageSystemEvents::Game;
using Key = GameDataManager::DataKey;

// Records what the level announces.
class Recorder : public MessageSystemBehaviour {
 public:
  std::vector<int> tutorials;
  std::vector<GameStatus> statuses;
  std::vector<std::map<int, int>> marks;
  int blownAway = 0;
  int aims = 0;
  std::vector<Player*> turns;
  void OnCreate() override {
    RegisterEvent<&Recorder::OnTurn>(Events::TurnPlayer);
    RegisterEvent<&Recorder::OnTutorial>(Events::ShowTutorial);
    RegisterEvent<&Recorder::OnStatus>(Events::ChangeGameStatus);
    RegisterEvent<&Recorder::OnMarks>(Events::UpdateMarks);
    RegisterEvent<&Recorder::OnBlowAway>(Events::BlowAway);
    RegisterEvent<&Recorder::OnAim>(Events::OnBeginAim);
  }
  void OnTutorial(const EventMessage* msg) { tutorials.push_back(msg->GetParam<int>()); }
  void OnStatus(const EventMessage* msg) { statuses.push_back(msg->GetParam<GameStatus>()); }
  void OnMarks(const EventMessage* msg) { marks.push_back(msg->GetParam<std::map<int, int>>()); }
  void OnBlowAway(const EventMessage*) { ++blownAway; }
  void OnAim(const EventMessage*) { ++aims; }
  void OnTurn(const EventMessage* msg) { turns.push_back(msg->GetParam<Player*>()); }
};

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    harness_.reset();
    engine::log::SetSink(previousSink_);
  }

  // Builds the scene at stored level `level` (and a chosen challenge), lets `tweak` adjust scene-set values
  // before anything starts, and steps until the start screen waits for the tap.
  void Build(int level, LevelType type = LevelType::Default,
             const std::function<void(GameController&)>& tweak = nullptr, uint64_t seed = 1) {
    harness_.reset();
    deskdarts::testing::HarnessOptions options;
    options.seed = seed;
    harness_ = std::make_unique<deskdarts::testing::Harness>(std::move(options));
    GameDataManager::Instance().SetIntValue(Key::NextLevel, level);
    CurrentLevelData::Instance().CurrentLevelType = type;
    harness_->LoadScene(scenes::kGameScene);
    controller = engine().FindComponent<GameController>();
    ai = engine().FindComponent<PlayerAI>();
    recorder = &engine().CreateObject("Recorder").AddComponent<Recorder>();
    ASSERT_NE(controller, nullptr);
    if (tweak) tweak(*controller);
    harness_->Step(2);
  }

  deskdarts::testing::Harness& harness() { return *harness_; }
  engine::Engine& engine() { return harness_->engine(); }
  Player& player() { return *controller->PlayerRef; }

  void TapToStart() { harness().TapButton(HudNames::TapToStartButton); }
  bool Shown(const std::string& name) { return engine().FindByName(name) != nullptr; }
  void CloseTutorial() { harness().TapButton(HudNames::FinishTutorialButton); }

  // The player's next dart lands exactly at `point` (world): scripted, then a short drag up and release.
  void ThrowAt(glm::vec3 point) {
    ASSERT_TRUE(harness().StepUntil([this] { return controller->AcceptInput; })) << "the player's turn never came";
    auto& targets = controller->TargetPositions;
    if (static_cast<int>(targets.size()) <= controller->ThrowCount) targets.resize(controller->ThrowCount + 1);
    targets[static_cast<size_t>(controller->ThrowCount)] = point;
    const int before = controller->ThrowCount;
    const glm::vec2 start{270.0f, 260.0f};
    harness().Drag(start, start + glm::vec2(0.0f, 60.0f), 4);
    ASSERT_TRUE(harness().StepUntil([this, before] { return controller->ThrowCount > before; }))
        << "the throw never finished";
  }

  // Plays an ordinary or match level: the player throws at `mine` in turn, the opponent at `theirs`
  // (scripted), until the level's status is out. Tutorial panels are closed as they come.
  void Play(const std::vector<glm::vec3>& mine, const std::vector<glm::vec3>& theirs) {
    if (ai && !theirs.empty()) ai->TargetPositions = theirs;
    size_t next = 0;
    const bool ended = harness().StepUntil([&] {
      if (Shown(std::string(HudNames::FinishTutorialButton).c_str())) CloseTutorial();
      if (controller->AcceptInput && next < mine.size()) ThrowAt(mine[next++]);
      return !recorder->statuses.empty();
    }, 60 * 300);
    ASSERT_TRUE(ended) << "the level never ended";
  }

  // Waits for `dialog` to open (its buttons settle on the frame after), then for `button` in it, and taps it.
  void TapDialogButton(const char* dialog, std::string_view button, float withinSeconds = 8.0f) {
    ASSERT_TRUE(harness().StepUntil([&] { return Shown(dialog); }, static_cast<int>(withinSeconds * 60)))
        << dialog << " never opened";
    harness().Step();
    ASSERT_TRUE(harness().StepUntil([&] { return Shown(std::string(button).c_str()); }, 60 * 5))
        << button << " never showed";
    harness().TapButton(button);
  }

  std::vector<Dart*> DartsOf(int type) {
    std::vector<Dart*> darts;
    for (Dart* d : controller->Darts)
      if (d->DartType == type && d->Used) darts.push_back(d);
    return darts;
  }
  int StoredLevel() { return GameDataManager::Instance().GetIntValue(Key::NextLevel); }

  GameController* controller = nullptr;
  PlayerAI* ai = nullptr;
  Recorder* recorder = nullptr;
  std::vector<std::string> errors;

 private:
  std::unique_ptr<deskdarts::testing::Harness> harness_;
  engine::log::Sink previousSink_;
};

}  // namespace scene_test
