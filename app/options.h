#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  // Headless: frames to run (1/60 s each).
  int frames = 600;
  std::optional<std::string> dataDir;
  uint64_t seed = 0;  // 0: from the clock
  // Wall clock pinned here (ms since 1970 UTC); it then moves with the frames.
  std::optional<int64_t> nowUtcMs;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// "2026-12-22T18:30:00Z", "2026-12-22T18:30:00" (UTC) or "2026-12-22"; nullopt for anything else.
std::optional<int64_t> ParseUtcTime(const std::string& text);
std::string Usage();

}  // namespace app
