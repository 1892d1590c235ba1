#include "core/level_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game_data_reward.h"

namespace LevelRules {

LevelType LevelTypeFor(int n, bool enableMatch, LevelType chosenBefore) {
  if (IsChallenge(chosenBefore)) return chosenBefore;
  if (n % RewardLevelFreq != 0) return LevelType::Default;
  if (n % MatchLevelFreq != 0 || !enableMatch) return LevelType::Reward;
  return LevelType::Match;
}

int DartsPerLevelFor(LevelType type, int n, int configured) {
  if (IsChallenge(type) || n == 1) return 5;
  return configured;
}

int DeskCycleNumber(int n, bool enableMatch) {
  const int rewardLevels = n / RewardLevelFreq;
  return enableMatch ? n - rewardLevels + n / MatchLevelFreq - 1 : n - rewardLevels - 1;
}

int DeskIndex(int n, bool enableMatch, int deskCount) {
  if (deskCount <= 0) return 0;
  // Level 0 (only reachable by hand-edited data) would give -1: wrap into the list.
  const int d = DeskCycleNumber(n, enableMatch);
  return ((d % deskCount) + deskCount) % deskCount;
}

bool ShouldRotateDesk(int n, bool enableMatch, int deskCount) {
  return deskCount > 0 && DeskCycleNumber(n, enableMatch) / deskCount > 0;
}

int RewardDeskTurnNumber(int n, bool enableMatch) {
  return enableMatch ? n / MatchLevelFreq : n / RewardLevelFreq - 1;
}

std::optional<int> RewardDeskEaseIndex(int n, bool enableMatch) {
  const int r = RewardDeskTurnNumber(n, enableMatch);
  if (r <= 0) return std::nullopt;
  return (r - 1) % 4;
}

int EnvironmentIndex(int n, int count) {
  if (count <= 0) return 0;
  return ((n - 1) / EnvironmentChangeFreq) % count;
}

int NextEnvironmentIndex(int n, int count) {
  if (count <= 0) return 0;
  return ((n - 1) / EnvironmentChangeFreq + 1) % count;
}

int ProgressPoint(int n) { return (n - 1) % EnvironmentChangeFreq; }

int MarkAdderCountBound(int n) { return n < 9 ? n / 3 : 2; }

float ArrowCaptureSize(int n) {
  return std::max(BufferCheckSizeZMin, BufferCheckSizeZMax - 0.2f * static_cast<float>(n - 1));
}

float ArrowStepMax(int n) { return std::min(0.16f, 0.05f + static_cast<float>(n) * 0.0025f); }

int32_t OfflineProfitFor(int64_t elapsedSeconds, int32_t offlineProfitLevel) {
  const int32_t hours = GameDataManager::Reward::OfflineHours(elapsedSeconds);
  if (hours < 1) return 0;
  return GameDataManager::Reward::OfflineProfit(offlineProfitLevel, hours);
}

int NextMatchDay(int n) { return n / MatchLevelFreq * MatchLevelFreq + MatchLevelFreq; }

bool ShowsChallengesList(bool challengeMode, LevelType type, int levelIndex) {
  return challengeMode && !IsChallenge(type) && levelIndex % RewardLevelFreq == 0 && levelIndex % MatchLevelFreq != 0;
}

std::optional<std::string> SkinFor(std::string_view forceSkin, std::string_view storedSkin) {
  if (forceSkin.empty()) return std::string(storedSkin);
  std::string lower(forceSkin);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "null") return std::nullopt;
  return std::string(forceSkin);
}

std::optional<float> FittedFieldOfView(float fieldOfView, int screenWidth, int screenHeight) {
  if (screenWidth <= 0) return std::nullopt;
  const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  if (ratio > 1.51f) return fieldOfView * ratio / 1.7777778f;
  return std::nullopt;
}

float ShockWaveScope(int32_t shockWaveLevel, bool enabled) {
  if (!enabled) return 0.0f;
  return static_cast<float>(shockWaveLevel - 1) * 0.1f + 1.6f;
}

float PlayerAngle(float x, float z) {
  return std::atan(std::fabs(x) / std::fabs(z)) / 3.1415927f * 180.0f;
}

}  // namespace LevelRules
