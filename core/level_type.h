#pragma once
// The kinds of level; the stored values are these numbers.
#include <cstdint>

enum class LevelType : int32_t {
  // The player against one computer opponent on a desk of the desk cycle.
  Default = 0,
  // Every fifth level: the player alone on the reward desk, collecting coins; always won.
  Reward = 1,
  // Every tenth level while matches are on: the player against a stored match opponent.
  Match = 2,
  // Optional challenge: stack every dart on the desk.
  Challenge_Stack = 3,
  // Optional challenge: burst balloons.
  Challenge_Balloon = 4,
};

// Both challenge kinds.
constexpr bool IsChallenge(LevelType type) {
  return type == LevelType::Challenge_Stack || type == LevelType::Challenge_Balloon;
}
