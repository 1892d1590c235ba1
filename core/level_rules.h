#pragma once
// The arithmetic rules of the level controller as pure functions, so they can be checked in tables. N is the
// stored level number (1 or more); ÷ rounds down. For any int N the index helpers stay inside their lists
// and nothing overflows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/level_type.h"

namespace LevelRules {

// The level cycle: every fifth level is a reward level, every tenth a match; the environment changes every
// five levels and the desk cycle moves on by one per level that uses it.
inline constexpr int RewardLevelFreq = 5;
inline constexpr int MatchLevelFreq = 10;
inline constexpr int EnvironmentChangeFreq = 5;
inline constexpr int DeskChangeFreq = 1;
// Stacking capture size in arrow control, world units: from level 6 on, and at level 1.
inline constexpr float BufferCheckSizeZMin = 1.0f;
inline constexpr float BufferCheckSizeZMax = 2.0f;

// The type a load builds: a challenge chosen before the load stays; else every fifth level is a reward
// level, every tenth a match while matches are on, the rest ordinary.
LevelType LevelTypeFor(int n, bool enableMatch, LevelType chosenBefore);
// 5 in both challenges and at level 1, else `configured`.
int DartsPerLevelFor(LevelType type, int n, int configured);
// Count of levels up to N that use the desk cycle, minus 1 (reward levels are not counted).
int DeskCycleNumber(int n, bool enableMatch);
// Index into a desk list of `deskCount` desks.
int DeskIndex(int n, bool enableMatch, int deskCount);
// From the second pass through the desk list on.
bool ShouldRotateDesk(int n, bool enableMatch, int deskCount);
// Earlier reward levels: N ÷ 10 with matches, N ÷ 5 − 1 without.
int RewardDeskTurnNumber(int n, bool enableMatch);
// Index into the reward desk's four easings, or none for the first reward level (the desk stays still).
std::optional<int> RewardDeskEaseIndex(int n, bool enableMatch);
// Environment shown (index into `count` environments) and the next one; it changes every five levels.
int EnvironmentIndex(int n, int count);
int NextEnvironmentIndex(int n, int count);
// The progress point of this level within its environment, 0..4.
int ProgressPoint(int n);
// Upper bound of the random mark adder count (N ÷ 3 below level 9, else 2); below 1 the scene count stays.
int MarkAdderCountBound(int n);
// Arrow control's stacking capture size, units: 2 − 0.2 × (N − 1), at least 1.
float ArrowCaptureSize(int n);
// The self-swinging arrow's largest step per frame: 0.05 + N × 0.0025, at most 0.16.
float ArrowStepMax(int n);
// Coins for the time away: 0 below one whole hour (also for a clock set back), hours counted up to 24.
int32_t OfflineProfitFor(int64_t elapsedSeconds, int32_t offlineProfitLevel);
// "GameDataManager.NextMatchDay" after the match level N: the next multiple of ten.
int NextMatchDay(int n);
// The level of the match a player is shown as coming: level `n` itself when it is a match, else the stored
// "GameDataManager.NextMatchDay" (which, in a series begun on a match level, already names the round after).
int ComingMatchLevel(int n, bool enableMatch, LevelType chosenBefore, int storedNextMatchDay);
// The challenge list is offered after levels that are multiples of 5 but not of 10, never in a challenge.
bool ShowsChallengesList(bool challengeMode, LevelType type, int levelIndex);
// The skin id of the player's darts; none for a ForceSkin of "null" in any letter case.
std::optional<std::string> SkinFor(std::string_view forceSkin, std::string_view storedSkin);
// Vertical field of view after fitting a tall screen (height ÷ width above 1.51), degrees; none when the
// canvas is fitted to the height instead.
std::optional<float> FittedFieldOfView(float fieldOfView, int screenWidth, int screenHeight);
// Shock-wave diameter of the player's darts for the stored upgrade level, units.
float ShockWaveScope(int32_t shockWaveLevel, bool enabled);
// Degrees: atan(|x| / |z|).
float PlayerAngle(float x, float z);

}  // namespace LevelRules
