#include "services/game_analysis.h"

#include <string>

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/log.h"

using QuillfenGames::Log;

namespace {

// Stands in for the publisher SDK's level notification until its wrapper exists.
void Report(const char* operation, int level) {
  if (!GameConfig::InitedSDK) return;
  Log::i(std::string(GameAnalysis::Tag) + operation + " " + std::to_string(level));
}

}  // namespace

GameAnalysis& GameAnalysis::Instance() {
  static GameAnalysis instance;
  return instance;
}

void GameAnalysis::OnLevelStart(int levelIndex) { Report("OnLevelStart", levelIndex); }

void GameAnalysis::OnLevelFinish(int levelIndex) { Report("OnLevelFinish", levelIndex); }

void GameAnalysis::OnLevelFail(int levelIndex) { Report("OnLevelFail", levelIndex); }

void GameAnalysis::OnChallengeLevelStart(LevelType levelType) {
  Report("OnChallengeLevelStart", ChallengeLevelTypeToLevelID(levelType));
}

void GameAnalysis::OnChallengeLevelFinish(LevelType levelType) {
  Report("OnChallengeLevelFinish", ChallengeLevelTypeToLevelID(levelType));
}

void GameAnalysis::OnChallengeLevelFail(LevelType levelType) {
  Report("OnChallengeLevelFail", ChallengeLevelTypeToLevelID(levelType));
}

void GameAnalysis::CustomEvent(std::string_view) {}

int GameAnalysis::ChallengeLevelTypeToLevelID(LevelType) const {
  switch (CurrentLevelData::Instance().CurrentLevelType) {
    case LevelType::Challenge_Stack:
      return ChallengeStackLevelId;
    case LevelType::Challenge_Balloon:
      return ChallengeBalloonLevelId;
    default:
      return 0;
  }
}
