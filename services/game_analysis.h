#pragma once
// Level progress reports for the publisher SDK: started, completed and failed, under the level number, or
// under a fixed id for the two challenges. Reports made before the SDK is ready (GameConfig::InitedSDK) are
// dropped.
#include <string_view>

#include "core/level_type.h"

class GameAnalysis {
 public:
  static constexpr int ChallengeStackLevelId = 10001;
  static constexpr int ChallengeBalloonLevelId = 10002;

  static GameAnalysis& Instance();

  void OnLevelStart(int levelIndex);
  void OnLevelFinish(int levelIndex);
  void OnLevelFail(int levelIndex);
  // The id comes from CurrentLevelData's level type; the argument does not change it.
  void OnChallengeLevelStart(LevelType levelType);
  void OnChallengeLevelFinish(LevelType levelType);
  void OnChallengeLevelFail(LevelType levelType);
  // Named events are not reported.
  void CustomEvent(std::string_view eventName);
  // 10001 for Challenge_Stack, 10002 for Challenge_Balloon, 0 otherwise, from the current level's type.
  int ChallengeLevelTypeToLevelID(LevelType levelType) const;

 private:
  GameAnalysis() = default;
};
