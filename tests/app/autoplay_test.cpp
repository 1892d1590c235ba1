// The autoplay bot and its command line: it plays from the stored level to the goal through the player's
// inputs, one line per attempt, and stops at once when the goal is already reached.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/current_level_data.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "engine/log.h"
#include "tests/support/harness.h"

namespace {

using Key = GameDataManager::DataKey;

// Runs the bot on a fresh harness engine from `storedLevel` to `goal`; returns its exit code and output.
std::pair<int, std::string> Autoplay(int storedLevel, int goal) {
  deskdarts::testing::Harness harness;
  GameDataManager::Instance().SetIntValue(Key::NextLevel, storedLevel);
  std::FILE* out = std::tmpfile();
  app::AutoplaySettings settings;
  settings.targetLevel = goal;
  settings.seed = 5;
  const int code = app::RunAutoplay(harness.engine(), settings, out);
  std::rewind(out);
  std::string text;
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
  std::fclose(out);
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::NextLevel), code == 0 ? std::max(goal, storedLevel) : storedLevel);
  return {code, text};
}

TEST(Autoplay, PlaysFromTheStoredLevelToTheGoal) {
  const auto [code, text] = Autoplay(4, 6);
  EXPECT_EQ(code, 0) << text;
  // Level 4 (ordinary) and level 5 (reward), each won at some attempt with the boosters it used, then the
  // goal line.
  const std::regex ordinary(R"(level 4 Default attempt [1-4]: Win, marks \d+ : \d+, boosters( add-dart)?( super-dart)?( take-away)?( none)?\n)");
  const std::regex reward(R"(level 5 Reward attempt 1: Win, coins \d+, boosters none\n)");
  EXPECT_TRUE(std::regex_search(text, ordinary)) << text;
  EXPECT_TRUE(std::regex_search(text, reward)) << text;
  EXPECT_NE(text.find("autoplay: reached level 6"), std::string::npos) << text;
}

TEST(Autoplay, StopsAtOnceWhenTheGoalIsReached) {
  const auto [code, text] = Autoplay(8, 3);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(text, "autoplay: reached level 8 after 0 attempts (0 won)\n");
}

TEST(AutoplayOptions, ParseAndRefuse) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: parses
    std::optional<int> autoplayTo, level;
    bool dev;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--autoplay-to", "26", "--seed", "1"}, "", 26, std::nullopt, false},
      {{"--level", "12", "--dev"}, "", std::nullopt, 12, true},
      {{"--autoplay-to", "26"}, "--autoplay-to plays headless; add --headless", std::nullopt, std::nullopt, false},
      {{"--headless", "--autoplay-to", "0"}, "--autoplay-to needs a level number from 1 to 100000", std::nullopt,
       std::nullopt, false},
      {{"--level"}, "--level needs a level number from 1 to 100000", std::nullopt, std::nullopt, false},
      {{"--level", "x"}, "--level needs a level number from 1 to 100000", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const app::ParseResult r = app::ParseOptions(c.args);
    EXPECT_EQ(r.error, c.error) << c.args.front();
    if (!c.error.empty()) continue;
    EXPECT_EQ(r.options.autoplayTo, c.autoplayTo);
    EXPECT_EQ(r.options.level, c.level);
    EXPECT_EQ(r.options.dev, c.dev);
  }
}

}  // namespace
