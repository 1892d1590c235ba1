/*
 * Reports level starts, completions and failures to the publisher SDK. Each public report method
 * picks a kind and an id, and Send alone tests readiness and makes the call. The challenge methods
 * take their id from CurrentLevelData, so it must still describe the challenge being reported when
 * they are called.
 */
#include "services/game_analysis.h"

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "sdk/publisher_sdk.h"

namespace {

enum class Report { Started, Completed, Failed };

// Dropped before the publisher SDK is ready; the completion callback does nothing.
void Send(Report report, int level) {
  if (!GameConfig::InitedSDK) return;
  sdk::PublisherSdk& publisher = sdk::PublisherSdk::Instance();
  switch (report) {
    case Report::Started:
      publisher.LevelStarted(level);
      break;
    case Report::Completed:
      publisher.LevelCompleted(level, [] {});
      break;
    case Report::Failed:
      publisher.LevelFailed(level, [] {});
      break;
  }
}

}  // namespace

GameAnalysis& GameAnalysis::Instance() {
  static GameAnalysis instance;
  return instance;
}

void GameAnalysis::OnLevelStart(int levelIndex) { Send(Report::Started, levelIndex); }

void GameAnalysis::OnLevelFinish(int levelIndex) { Send(Report::Completed, levelIndex); }

void GameAnalysis::OnLevelFail(int levelIndex) { Send(Report::Failed, levelIndex); }

void GameAnalysis::OnChallengeLevelStart(LevelType levelType) {
  Send(Report::Started, ChallengeLevelTypeToLevelID(levelType));
}

void GameAnalysis::OnChallengeLevelFinish(LevelType levelType) {
  Send(Report::Completed, ChallengeLevelTypeToLevelID(levelType));
}

void GameAnalysis::OnChallengeLevelFail(LevelType levelType) {
  Send(Report::Failed, ChallengeLevelTypeToLevelID(levelType));
}

void GameAnalysis::CustomEvent(std::string_view) {}

int GameAnalysis::ChallengeLevelTypeToLevelID(LevelType) const {
  // The current level decides: if it is Challenge_Balloon, passing Challenge_Stack still gives
  // 10002.
  switch (CurrentLevelData::Instance().CurrentLevelType) {
    case LevelType::Challenge_Stack:
      return ChallengeStackLevelId;
    case LevelType::Challenge_Balloon:
      return ChallengeBalloonLevelId;
    default:
      // For a level that is neither challenge the report is not held back; Send passes it on under
      // id 0.
      return 0;
  }
}
