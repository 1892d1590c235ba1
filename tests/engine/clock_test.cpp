// The wall clock and the local date: set, moved (also backwards), moved with frames, offsets around midnight.
#include <gtest/gtest.h>

#include <chrono>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

// 2026-03-14 12:00:00 UTC.
constexpr int64_t kNoon = 1773489600000;
constexpr int64_t kMinute = 60000, kHour = 60 * kMinute;

// A clock given a time by Set stands still until Advance moves it, in seconds and in either
// direction. A move of 0.0001 s is 0.1 ms and does not show in whole milliseconds.
TEST(ClockTest, ASetClockMovesOnlyWhenAdvanced) {
  struct Case {
    double seconds;
    int64_t expected;
  };
  const Case cases[] = {
      {0, kNoon},         {1.5, kNoon + 1500},
      {0.001, kNoon + 1}, {0.3, kNoon + 300},
      {-1, kNoon - 1000}, {-86400, kNoon - 24 * kHour},
      {1e-4, kNoon},      {3600 * 24 * 365.0, kNoon + 365 * 24 * kHour},
  };
  for (const Case& c : cases) {
    Clock clock;
    clock.Set(kNoon);
    clock.Advance(c.seconds);
    EXPECT_EQ(clock.NowUtcMs(), c.expected) << c.seconds;
    EXPECT_TRUE(clock.IsSet());
  }

  // Small steps add up exactly.
  Clock clock;
  clock.Set(kNoon);
  // Each step is 0.1 ms, so 1000 of them make 100 ms. The clock has to keep the part below a
  // millisecond between calls: dropping it each time would leave the result at kNoon.
  for (int i = 0; i < 1000; ++i) clock.Advance(0.0001);
  EXPECT_EQ(clock.NowUtcMs(), kNoon + 100);
  for (int i = 0; i < 1000; ++i) clock.Advance(-0.0001);
  EXPECT_EQ(clock.NowUtcMs(), kNoon);
}

TEST(ClockTest, TheRealClockIsNotMovedByHand) {
  Clock clock;
  EXPECT_FALSE(clock.IsSet());
  // Has no effect while the clock follows the system. An hour would put it off by 3,600,000 ms,
  // far outside the 5000 ms the comparison allows between the two readings.
  clock.Advance(3600);
  const int64_t system =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_NEAR(static_cast<double>(clock.NowUtcMs()), static_cast<double>(system), 5000.0);
  clock.Set(kNoon);
  clock.UseRealTime();
  EXPECT_FALSE(clock.IsSet());
  EXPECT_EQ(clock.LocalDate().size(), 8u);
}

using ClockFramesTest = EngineTest;

TEST_F(ClockFramesTest, ASetClockMovesWithTheFrames) {
  engine.clock().Set(kNoon);
  // 60 frames make one second here. A frame is 16.67 ms, so its fraction has to be carried on for
  // the totals below to come out exact.
  Step(60);
  EXPECT_EQ(engine.clock().NowUtcMs(), kNoon + 1000);
  engine.time().timeScale = 0;  // real time still passes
  Step(60 * 60 - 60);
  EXPECT_EQ(engine.clock().NowUtcMs(), kNoon + kMinute);
  Step(60 * 60 * 59);
  EXPECT_EQ(engine.clock().NowUtcMs(), kNoon + kHour);

  engine.advanceClockWithFrames = false;
  Step(600);
  EXPECT_EQ(engine.clock().NowUtcMs(), kNoon + kHour);

  // The clock may jump back while frames go on.
  engine.advanceClockWithFrames = true;
  // The clock stood at one hour past noon, so this takes it to 11:00, and the next 60 frames add a
  // second.
  engine.clock().Advance(-2 * 3600);
  Step(60);
  EXPECT_EQ(engine.clock().NowUtcMs(), kNoon - kHour + 1000);
}

TEST(ClockTest, TheLocalDateUsesTheOffsetAroundMidnight) {
  // 2026-03-14 23:30 UTC, 2026-03-15 00:30 UTC, and the turn of a year.
  constexpr int64_t kLateEvening = kNoon + 11 * kHour + 30 * kMinute;
  constexpr int64_t kAfterMidnight = kLateEvening + kHour;
  constexpr int64_t kNewYear = 1767225600000;  // 2026-01-01 00:00 UTC
  struct Case {
    int64_t utcMs;
    int offsetMinutes;
    const char* date;
  };
  // The date turns exactly at local 00:00: 23:30 UTC plus 29 minutes is still the 14th, plus 30 is
  // the 15th. Times before 1970 are negative, so the division into days has to round down: -1 ms
  // belongs to 19691231, not to 19700101.
  const Case cases[] = {
      {kLateEvening, 0, "20260314"},
      {kLateEvening, 29, "20260314"},
      {kLateEvening, 30, "20260315"},
      {kLateEvening, -600, "20260314"},
      {kAfterMidnight, 0, "20260315"},
      {kAfterMidnight, -30, "20260315"},
      {kAfterMidnight, -31, "20260314"},
      {kAfterMidnight, 840, "20260315"},
      {kNewYear, 0, "20260101"},
      {kNewYear - 1, 0, "20251231"},
      {kNewYear, -60, "20251231"},
      {kNewYear - kHour, 60, "20260101"},
      {951782400000, 0, "20000229"},
      {0, 0, "19700101"},
      {-1, 0, "19691231"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.utcMs << " " << c.offsetMinutes);
    EXPECT_EQ(FormatDate(c.utcMs, c.offsetMinutes), c.date);
    Clock clock;
    clock.Set(c.utcMs);
    clock.SetUtcOffsetMinutes(c.offsetMinutes);
    EXPECT_EQ(clock.LocalDate(), c.date);
  }
}

}  // namespace
}  // namespace engine::core_test
