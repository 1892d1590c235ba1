/*
 * Checks that the game's log calls reach the engine's log with the right level and text, and that
 * a vibration is logged until a handler is set, which then receives it instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_util.h"
#include "core/log.h"
#include "engine/log.h"

namespace {

using QuillfenGames::GameUtil;
using QuillfenGames::Log;

// Captures the engine's log lines for the test's lifetime.
class LogCapture {
 public:
  // The line list is declared before the saved sink, so it already exists when the new sink goes
  // in.
  LogCapture()
      : previous_(engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
          lines.emplace_back(level, std::string(text));
        })) {}
  ~LogCapture() { engine::log::SetSink(std::move(previous_)); }
  // The installed sink holds this object's address, and a copy would put the previous sink back a
  // second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::log::Sink previous_;
};

using Lines = std::vector<std::pair<engine::LogLevel, std::string>>;

TEST(LogTest, LinesReachTheEngineLogUnchanged) {
  LogCapture capture;
  Log::i("GameAdsManager:ShowIAD True");
  Log::e("AdsManager LoadIAD failed: no fill");
  EXPECT_EQ(capture.lines, (Lines{{engine::LogLevel::Info, "GameAdsManager:ShowIAD True"},
                                  {engine::LogLevel::Error, "AdsManager LoadIAD failed: no fill"}}));
}

TEST(GameUtilTest, VibrateLogsOnTheDesktopUntilABackendTakesOver) {
  LogCapture capture;
  GameUtil::Instance().Vibrate(7);
  EXPECT_EQ(capture.lines, (Lines{{engine::LogLevel::Info, "Device vibrate 7"}}));

  std::vector<int32_t> rumbles;
  sdk::DeviceServices::Instance().SetVibrateHandler([&](int32_t ms) { rumbles.push_back(ms); });
  GameUtil::Instance().Vibrate(7);
  // The handler refers to a local vector while the device services are shared, so it must be
  // cleared before the test ends.
  sdk::DeviceServices::Instance().SetVibrateHandler(nullptr);
  EXPECT_EQ(rumbles, (std::vector<int32_t>{7}));
  EXPECT_EQ(capture.lines.size(), 1u);
}

}  // namespace
