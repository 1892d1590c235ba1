// The command line's numbers and times: what is taken as given and what is refused with a message.
#include "app/options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace {

// The tests hand argument lists, without a program name, to ParseOptions and read back either the
// parsed options or an error text. Messages are mostly compared word for word, so a change of
// wording has to be made here too. ParseUtcTime is tested directly and through --now, and its
// result is then fed to an engine::Clock to get local dates. One more test lets a clock run on
// real time.
TEST(Options, SeedZeroIsASeedAndNoSeedIsNone) {
  EXPECT_EQ(app::ParseOptions({"--seed", "0"}).options.seed, std::optional<uint64_t>(0));
  // The largest 64-bit unsigned value, 2^64 - 1, which a signed parse could not hold.
  EXPECT_EQ(app::ParseOptions({"--seed", "18446744073709551615"}).options.seed,
            std::optional<uint64_t>(18446744073709551615u));
  EXPECT_EQ(app::ParseOptions({}).options.seed, std::nullopt);
  // A parse with strtoull alone would accept -1 and wrap it to the value above, so the sign has to
  // be refused explicitly.
  EXPECT_EQ(app::ParseOptions({"--seed", "-1"}).error, "--seed needs a whole number");
}

TEST(Options, LevelsOutsideOneToTheLargestAreRefused) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> level;  // nullopt: refused
  };
  // The cases sit on both sides of each limit. 2147483647 still fits a 32-bit int and 99999999999
  // does not, yet both must end in the same message.
  const Case cases[] = {
      {{"--level", "1"}, 1},
      {{"--level", "100000"}, 100000},
      {{"--level", "100001"}, std::nullopt},
      {{"--level", "2147483647"}, std::nullopt},
      {{"--level", "99999999999"}, std::nullopt},
      {{"--level", "0"}, std::nullopt},
      {{"--level", "-4"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const app::ParseResult r = app::ParseOptions(c.args);
    if (c.level) {
      EXPECT_EQ(r.error, "") << c.args[1];
      EXPECT_EQ(r.options.level, c.level);
    } else {
      EXPECT_EQ(r.error, "--level needs a level number from 1 to 100000") << c.args[1];
    }
  }
}

TEST(Options, NowTakesOnlyRealCalendarDates) {
  struct Case {
    const char* text;
    std::optional<int64_t> utcMs;
  };
  // A time without Z is read as UTC too, and a bare date means midnight UTC: 1797897600000 plus
  // 18.5 hours, or 66600000 ms, is 1797964200000.
  const Case cases[] = {
      {"2026-12-22T18:30:00Z", 1797964200000},
      {"2026-12-22T18:30:00", 1797964200000},
      {"2026-12-22", 1797897600000},
      {"2024-02-29", 1709164800000},  // a leap year
      {"2000-02-29", 951782400000},   // divisible by 400
      {"2026-02-30", std::nullopt},
      {"2026-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},   // divisible by 100, not by 400
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-12-22T24:00:00Z", std::nullopt},
      {"2026-12-22T18:30:00+01", std::nullopt},
  };
  for (const Case& c : cases) {
    // The same text goes through the parser and through --now, so the option must accept exactly
    // what the parser accepts.
    EXPECT_EQ(app::ParseUtcTime(c.text), c.utcMs) << c.text;
    const app::ParseResult r = app::ParseOptions({"--now", c.text});
    EXPECT_EQ(r.error.empty(), c.utcMs.has_value()) << c.text << ": " << r.error;
  }
}

// The game's clock with --now: the local date follows the machine's zone, daylight saving included.
TEST(Options, NowGivesTheLocalDateOfTheMachinesZone) {
  const char* saved = std::getenv("TZ");
  // Copied because the setenv calls below may invalidate the pointer from getenv.
  const std::string savedTz = saved ? saved : "";
  struct Case {
    const char* zone;
    const char* now;
    const char* date;
  };
  // POSIX zone strings count hours west of UTC, so JST-9 is nine hours ahead and EST5EDT five
  // behind, or four in summer. The M parts start summer time on the second Sunday of March and end
  // it on the first Sunday of November.
  const Case cases[] = {
      {"UTC0", "2026-12-22T23:30:00Z", "20261222"},
      {"JST-9", "2026-12-22T18:30:00Z", "20261223"},   // 03:30 the next day
      {"EST5EDT,M3.2.0,M11.1.0", "2026-12-23T03:30:00Z", "20261222"},  // 22:30 the day before
      {"EST5EDT,M3.2.0,M11.1.0", "2026-07-01T03:30:00Z", "20260630"},  // 23:30 in summer time
      {"EST5EDT,M3.2.0,M11.1.0", "2026-07-01T04:30:00Z", "20260701"},  // 00:30 in summer time
  };
  for (const Case& c : cases) {
    setenv("TZ", c.zone, 1);
    // Makes the C library read the new TZ before the clock asks for the system zone.
    tzset();
    engine::Clock clock;
    clock.Set(*app::ParseUtcTime(c.now));
    clock.UseSystemZone();
    EXPECT_EQ(clock.LocalDate(), c.date) << c.zone << " " << c.now;
  }
  // TZ belongs to the whole process, so later tests would otherwise run in the last case's zone.
  // The loop uses EXPECT, so a failed date still reaches this point.
  if (saved)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(Options, ARunningClockMovesWithRealTime) {
  engine::Clock clock;
  clock.SetRunning(1797964200000);
  const int64_t start = clock.NowUtcMs();
  EXPECT_GE(start, 1797964200000);
  // Real time passes without any frame stepping the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // sleep_for waits at least the time asked for, which gives the lower bound. The upper one is
  // loose so that a busy machine still passes.
  EXPECT_GE(clock.NowUtcMs() - start, 20);
  EXPECT_LT(clock.NowUtcMs() - start, 60000);
}

TEST(Options, TheServicesOptionsTakeOnlyWhatTheyName) {
  EXPECT_EQ(app::ParseOptions({}).options.ads, "flaky");
  for (const char* fill : {"never", "always", "flaky"}) EXPECT_EQ(app::ParseOptions({"--ads", fill}).options.ads, fill);
  EXPECT_EQ(app::ParseOptions({"--ads", "sometimes"}).error, "--ads needs never, always or flaky");
  // An option that ends the line without its value gets the same message as a wrong value.
  EXPECT_EQ(app::ParseOptions({"--ads"}).error, "--ads needs never, always or flaky");
  EXPECT_EQ(app::ParseOptions({"--remote-config", "r.json"}).options.remoteConfig,
            std::optional<std::string>("r.json"));
  EXPECT_EQ(app::ParseOptions({"--remote-config"}).error, "--remote-config needs a JSON file");
  EXPECT_EQ(app::ParseOptions({"--capture", ""}).error, "--capture needs a JSON file of capture settings");
  EXPECT_TRUE(app::ParseOptions({"--offline"}).options.offline);
}

}  // namespace
