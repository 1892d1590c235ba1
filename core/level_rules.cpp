/*
 * Computes what a level number implies: its type, desk, environment, difficulty limits and match
 * schedule, plus a few rules for skins, offline coins and the camera. The functions keep no state
 * and take settings and stored values as arguments. Indices are built from rounded-down division,
 * so that level 0 or negative numbers still wrap into their lists.
 */
#include "core/level_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game_data_reward.h"
#include "core/saturating.h"

namespace LevelRules {

namespace {

// n ÷ d rounded down and its remainder 0..d-1, for any int n (d > 0), in 64 bits so n - 1 cannot wrap.
int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
// For -1 and 5 the quotient is -1 and the remainder 4, where the built-in % would give -1.
int FloorMod(int64_t n, int64_t d) { return static_cast<int>(n - FloorDiv(n, d) * d); }

}  // namespace

LevelType LevelTypeFor(int n, bool enableMatch, LevelType chosenBefore) {
  if (IsChallenge(chosenBefore)) return chosenBefore;
  // Multiples of 10 are also multiples of 5, so this test lets both special kinds through, and the
  // next one separates them.
  if (n % RewardLevelFreq != 0) return LevelType::Default;
  if (n % MatchLevelFreq != 0 || !enableMatch) return LevelType::Reward;
  return LevelType::Match;
}

int DartsPerLevelFor(LevelType type, int n, int configured) {
  if (IsChallenge(type) || n == 1) return 5;
  return configured;
}

int DeskCycleNumber(int n, bool enableMatch) {
  const int64_t rewardLevels = n / RewardLevelFreq;
  // Matches use the cycle and other reward levels do not. With matches on, levels 4 and 5 both
  // give 3, level 9 gives 7 and level 10 gives 8; with them off, level 10 stays at 7.
  const int64_t d = enableMatch ? n - rewardLevels + n / MatchLevelFreq - 1 : n - rewardLevels - 1;
  return static_cast<int>(d);
}

int DeskIndex(int n, bool enableMatch, int deskCount) {
  if (deskCount <= 0) return 0;
  // Level 0 (only reachable by hand-edited data) would give -1: wrap into the list.
  return FloorMod(DeskCycleNumber(n, enableMatch), deskCount);
}

bool ShouldRotateDesk(int n, bool enableMatch, int deskCount) {
  // With 8 desks, cycle number 7 divides to 0 and 8 to 1, so rotation starts on the second pass.
  return deskCount > 0 && DeskCycleNumber(n, enableMatch) / deskCount > 0;
}

int RewardDeskTurnNumber(int n, bool enableMatch) {
  // Level 15 gives 1 with matches on, as only level 5 came before it, but 2 with them off.
  return enableMatch ? n / MatchLevelFreq : n / RewardLevelFreq - 1;
}

std::optional<int> RewardDeskEaseIndex(int n, bool enableMatch) {
  const int r = RewardDeskTurnNumber(n, enableMatch);
  if (r <= 0) return std::nullopt;
  // Turns 1 to 4 map to 0 to 3, and turn 5 starts over at 0.
  return FloorMod(int64_t{r} - 1, 4);
}

int EnvironmentIndex(int n, int count) {
  if (count <= 0) return 0;
  // Levels 1 to 5 give 0 and level 6 gives 1; with 3 environments, level 16 is back at 0.
  return FloorMod(FloorDiv(int64_t{n} - 1, EnvironmentChangeFreq), count);
}

int NextEnvironmentIndex(int n, int count) {
  if (count <= 0) return 0;
  // The 1 is added before wrapping, so the last environment is followed by the first.
  return FloorMod(FloorDiv(int64_t{n} - 1, EnvironmentChangeFreq) + 1, count);
}

int ProgressPoint(int n) { return FloorMod(int64_t{n} - 1, EnvironmentChangeFreq); }

int MarkAdderCountBound(int n) { return n < 9 ? n / 3 : 2; }

float ArrowCaptureSize(int n) {
  return std::max(BufferCheckSizeZMin, BufferCheckSizeZMax - 0.2f * (static_cast<float>(n) - 1.0f));
}

// The cap is reached at about level 44.
float ArrowStepMax(int n) { return std::min(0.16f, 0.05f + static_cast<float>(n) * 0.0025f); }

int32_t OfflineProfitFor(int64_t elapsedSeconds, int32_t offlineProfitLevel) {
  const int32_t hours = GameDataManager::Reward::OfflineHours(elapsedSeconds);
  if (hours < 1) return 0;
  return GameDataManager::Reward::OfflineProfit(offlineProfitLevel, hours);
}

int NextMatchDay(int n) {
  // Level 10 gives 20, and so does 15. The sum is made in 64 bits and clamped, as it can pass the
  // int range near the top.
  return Saturating::Clamp(int64_t{n} / MatchLevelFreq * MatchLevelFreq + MatchLevelFreq);
}

int ComingMatchLevel(int n, bool enableMatch, LevelType chosenBefore, int storedNextMatchDay) {
  return LevelTypeFor(n, enableMatch, chosenBefore) == LevelType::Match ? n : storedNextMatchDay;
}

bool ShowsChallengesList(bool challengeMode, LevelType type, int levelIndex) {
  return challengeMode && !IsChallenge(type) && levelIndex % RewardLevelFreq == 0 && levelIndex % MatchLevelFreq != 0;
}

std::optional<std::string> SkinFor(std::string_view forceSkin, std::string_view storedSkin) {
  if (forceSkin.empty()) return std::string(storedSkin);
  std::string lower(forceSkin);
  // The unsigned char parameter matters: std::tolower is undefined for negative char values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "null") return std::nullopt;
  // Only the comparison ignores case; the id itself is returned as it was given.
  return std::string(forceSkin);
}

std::optional<float> FittedFieldOfView(float fieldOfView, int screenWidth, int screenHeight) {
  if (screenWidth <= 0) return std::nullopt;
  const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  // A 1080 x 1920 screen keeps its angle, while 1080 x 2160 has a ratio of 2 and turns 60 degrees
  // into 67.5.
  if (ratio > 1.51f) return fieldOfView * ratio / 1.7777778f;
  return std::nullopt;
}

float ShockWaveScope(int32_t shockWaveLevel, bool enabled) {
  if (!enabled) return 0.0f;
  // Level 1 gives 1.6, and each further level adds 0.1.
  return (static_cast<float>(shockWaveLevel) - 1.0f) * 0.1f + 1.6f;
}

float PlayerAngle(float x, float z) {
  // Signs are dropped, so the angle runs from 0 to 90; equal distances give 45.
  return std::atan(std::fabs(x) / std::fabs(z)) / 3.1415927f * 180.0f;
}

}  // namespace LevelRules
