#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  // Frames to run: headless ones are 1/60 s each (600 when not given); a window runs until it is closed.
  std::optional<int> frames;
  // Windowed: save the last frame here (frames then step exactly 1/60 s; 60 frames when not given).
  std::optional<std::string> screenshot;
  // Window size in screen coordinates (pixels on most displays), portrait 9:16 by default.
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::optional<std::string> dataDir;
  // Seed of the random generator; from the clock when not given.
  std::optional<uint64_t> seed;
  // Wall clock set here (ms since 1970 UTC); it then moves with the frames (headless, screenshots) or with
  // real time (a window). The date the game sees is the local one of the machine's time zone.
  std::optional<int64_t> nowUtcMs;
  // Headless: the autoplay bot plays until the stored level number reaches this.
  std::optional<int> autoplayTo;
  // Stored as the level number before the first scene.
  std::optional<int> level;
  // The level controller's developer keyboard shortcuts.
  bool dev = false;
  // How the advert stand-in fills its loads: "never", "always" or "flaky" (the default).
  std::string ads = "flaky";
  // The publisher's remote configuration (JSON); else remote_config.json in the data folder when there.
  std::optional<std::string> remoteConfig;
  // Capture mode: the JSON file of its settings.
  std::optional<std::string> capture;
  // The device reports no network.
  bool offline = false;
  // Autoplay: how the bot aims ("expert" or "novice"), attempts at one level before it gives up, and a
  // file for one tab-separated row per attempt.
  std::string bot = "expert";
  std::optional<int> maxAttempts;
  std::optional<std::string> autoplayReport;
  // The balance report: levels 1 to this played by the bot in child processes, for each seed 1 to
  // balanceSeeds and each profile (both unless --bot), balanceJobs at a time, written to balanceOut.
  std::optional<int> balanceLevels;
  int balanceSeeds = 10;
  bool botGiven = false;
  int balanceJobs = 0;  // 0: one per processor
  std::string balanceOut = ".";
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
constexpr int kHeadlessFrames = 600;
constexpr int kScreenshotFrames = 60;

// "2026-12-22T18:30:00Z", "2026-12-22T18:30:00" (UTC) or "2026-12-22"; nullopt for anything else,
// including dates the calendar does not have (2026-02-30, 2026-02-29).
std::optional<int64_t> ParseUtcTime(const std::string& text);
std::string Usage();

}  // namespace app
