#pragma once
// The balance report: the autoplay bot plays levels 1 to N for many seeds and both profiles, each run in a
// child process of our own binary, a few at a time; their rows become balance.csv (one line per profile,
// seed and level) and a chart, balance.svg.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/options.h"

namespace app {

// One attempt as the bot's report row gives it.
struct AttemptRow {
  int level = 0;
  std::string type;
  int attempt = 0;
  bool won = false;
  // "7:3" for the two sides' marks, or the coins collected in a reward level.
  std::string marks;
  int coinsAfter = 0;
  std::string boosters;
};

// One level of one run: its attempts in order.
struct LevelRun {
  std::string profile;
  int seed = 0;
  int level = 0;
  std::string type;
  std::vector<AttemptRow> attempts;
  // The last attempt was won (else the bot gave up on the level there).
  bool Won() const { return !attempts.empty() && attempts.back().won; }
  int CoinsAfter() const { return attempts.empty() ? 0 : attempts.back().coinsAfter; }
};

// Per profile and level, over the runs that reached the level.
struct LevelFigures {
  std::string type;
  int runs = 0;
  int firstAttemptWins = 0;
  int won = 0;
  double meanAttempts = 0.0;
  double meanCoinsAfter = 0.0;
  double FirstAttemptWinRate() const { return runs ? static_cast<double>(firstAttemptWins) / runs : 0.0; }
};

struct BalanceSummary {
  int levels = 0;
  int seeds = 0;
  // By profile name, then by level 1..levels (index level - 1); a level no run reached has runs 0.
  std::map<std::string, std::vector<LevelFigures>> figures;
  // The mean of the first-attempt win rates of levels `from` to `to` that some run reached; with
  // `contestedOnly`, of the levels with an opponent only.
  double MeanFirstAttemptWinRate(const std::string& profile, int from, int to, bool contestedOnly) const;
};

// Parses the report rows of one run (the bot's --autoplay-report file); malformed lines are skipped.
std::vector<LevelRun> ParseRun(const std::string& profile, int seed, const std::string& text);
BalanceSummary Summarise(const std::vector<LevelRun>& runs, int levels, int seeds);
// balance.csv: a header, then one line per profile, seed and level.
std::string BalanceCsv(const std::vector<LevelRun>& runs);
// balance.svg: first-attempt win rate, attempts and coins by level, one line or bar per profile.
std::string BalanceSvg(const BalanceSummary& summary);

struct BalanceSettings {
  int levels = 10;
  int seeds = 10;
  std::vector<BotProfile> profiles{BotProfile::Novice, BotProfile::Expert};
  int jobs = 1;
  std::filesystem::path out = ".";
  // Our own binary, run as the children.
  std::filesystem::path binary;
  // The attempts at one level after which a run gives up on it.
  int maxAttempts = 10;
  // Passed on to each child (for instance the advert fill).
  std::vector<std::string> extraArgs;
};

// Runs the children, draws a progress bar on `progress` and writes the two files; prints the figures to
// `out`. Returns the process exit code: 0 done, 1 a child could not run or a file could not be written.
int RunBalance(const BalanceSettings& settings, std::FILE* out, std::FILE* progress);
// `deskdarts --balance LEVELS ...`: the settings from the command line, our binary as the children.
int RunBalanceCommand(const Options& options);

}  // namespace app
