// The log: lines reach the sink as given, with their level.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Swaps in a sink that collects lines for the length of one test. The sink captures this, so
// TearDown has to put the previous one back before the fixture is gone.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text arrives as a view; emplace_back makes a string of it, so the stored line does not
    // depend on the caller's buffer.
    previous_ = log::SetSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  }
  void TearDown() override { log::SetSink(std::move(previous_)); }

  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  log::Sink previous_;
};

TEST_F(LogTest, TheSinkGetsEachLineAsGiven) {
  // The length is given because a string built from the literal alone would end at the zero byte.
  const std::string withNul("a\0b", 3);
  log::Info("Opponent: ready");
  log::Error("Prefs: cannot open \"/x/y\": disk I/O error");
  log::Info("");
  log::Info("two\nlines  with  spaces ");
  log::Error(withNul);
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Info, "Opponent: ready"},
      {LogLevel::Error, "Prefs: cannot open \"/x/y\": disk I/O error"},
      {LogLevel::Info, ""},
      {LogLevel::Info, "two\nlines  with  spaces "},
      {LogLevel::Error, withNul},
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(LogTest, TheDefaultSinkWritesInformationToStdoutAndErrorsToStderr) {
  log::Sink capture = log::SetSink(nullptr);  // back to the default; hands back ours
  ASSERT_TRUE(capture);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  log::Info("Game: level 3");
  log::Error("Ads: load failed");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "Game: level 3\n");
  EXPECT_EQ(err, "Ads: load failed\n");
  // Our sink goes back in before the last line is logged. That "back" is then the only entry shows
  // that the two earlier lines went to the default sink alone.
  log::SetSink(std::move(capture));
  log::Info("back");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, "back");
}

}  // namespace
}  // namespace engine
