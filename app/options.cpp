/*
 * Turns the argument list into Options, stopping at the first error. ParseOptions walks the list
 * once, taking values through a small lambda and checking them with ParseNumber and ParseUtcTime.
 * Rules that span several options are tested after the loop, so the order of the arguments does
 * not matter to them; a repeated option keeps its last value. Usage is separate text that must be
 * edited along with the parser.
 */
#include "app/options.h"

#include <charconv>
#include <cstdio>

#include "core/game_data_key.h"

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars stops at the first character that doesn't fit, so the end must be compared too:
  // "12px" would otherwise pass as 12. Empty text, a leading space or plus sign and a number too
  // large for T fail as well.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, since it indexes the table.
unsigned DaysInMonth(int y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

constexpr int kMaxLevel = GameDataManager::DataKey::MaxLevel;

// Days from 1970-01-01 to a Gregorian date, negative before it. Years are counted from March,
// which puts the leap day at the end of a year. For 1970-01-01 the year becomes 1969, giving era
// 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted to round down. January of year
  // 0 becomes year -1, era -1, and yoe is 399, still within 0 to 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Numbers the months from March = 0. The -3 is converted to unsigned and wraps around, which
  // still gives the right sum for March to December.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years; 719468 moves the origin from 1 March of year 0 to
  // 1970-01-01.
  return int64_t{era} * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

std::optional<int64_t> ParseUtcTime(const std::string& text) {
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The result counts the fields read before the first mismatch, and the last %c catches one
  // character after the seconds.
  int n = std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%c", &y, &mo, &d, &h, &mi, &s, &tail);
  // The length check refuses what sscanf lets through: "2026-1-2" also reads three fields but has
  // 8 characters, and "2026-12-22x" has 11.
  const bool dateOnly = n == 3 && text.size() == 10;
  const bool full = (n == 6 && text.size() == 19) || (n == 7 && tail == 'Z' && text.size() == 20);
  if (!dateOnly && !full) return std::nullopt;
  // The month is tested before DaysInMonth is called with it; || stops at the first failure. A
  // leap second, :60, is refused.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  // A bare date has left the time fields at 0, so it means midnight UTC. 1970-01-02T00:00:01 gives
  // 86401000.
  return (DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s) * 1000;
}

std::string Usage() {
  return "usage: deskdarts [options]\n"
         "  --headless           run without a window, printing what happens\n"
         "  --frames N           frames to run (headless: default 600, 1/60 s each; a window: until closed)\n"
         "  --screenshot FILE    save the last frame as PNG (frames step 1/60 s; 60 frames unless --frames)\n"
         "  --size WxH           window size, default 540x960\n"
         "  --fullscreen         fill the screen\n"
         "  --data-dir DIR       keep progress in DIR/prefs.sqlite3\n"
         "  --seed S             seed of the random generator (default: from the clock)\n"
         "  --now TIME           set the wall clock, e.g. 2026-12-22T18:30:00Z (the date is the local one)\n"
         "  --autoplay-to L      headless: a bot plays until the stored level number reaches L\n"
         "  --level N            store N as the level number before the game starts\n"
         "  --dev                developer keyboard shortcuts in the level (B N M R W F Space C)\n"
         "  --ads FILL           adverts load never, always or flaky (default: flaky, now and then failing)\n"
         "  --remote-config FILE the publisher's remote configuration as JSON (default: DATA/remote_config.json)\n"
         "  --capture FILE       capture mode for recording footage, with the settings of the JSON file\n"
         "  --offline            the device reports no network\n"
         "  --bot PROFILE        autoplay and balance: the bot aims as an expert or a novice (default expert)\n"
         "  --max-attempts N     autoplay: attempts at one level before the bot gives up (default 4)\n"
         "  --autoplay-report F  autoplay: one tab-separated row per attempt into F\n"
         "  --balance LEVELS     the bot plays levels 1 to LEVELS for each seed, in child processes, and writes\n"
         "                       balance.csv and balance.svg (with --seeds K, --bot, --jobs J, --out DIR)\n"
         "  --help               this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the current option's value and moves i onto it, so the loop's own
    // step then goes past it. The argument is taken even when it looks like an option. Returns
    // false at the end of the list.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      int frames = 0;
      // The comma expression sets the error and then returns r; the other failures below use the
      // same form. 0 frames is accepted.
      if (!value(v) || !ParseNumber(v, frames) || frames < 0) return r.error = "--frames needs a number of frames", r;
      o.frames = frames;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return r.error = "--screenshot needs a file name", r;
      o.screenshot = v;
    } else if (a == "--size") {
      // A missing value becomes npos, so it gets the same message as a value without an x. Only
      // the first x splits the text, so "540x960x2" fails as a number.
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384)
        return r.error = "--size needs a window size like 540x960 (64 to 16384 pixels a side)", r;
      o.width = w;
      o.height = h;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return r.error = "--data-dir needs a folder", r;
      o.dataDir = v;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return r.error = "--seed needs a whole number", r;
      o.seed = seed;
    } else if (a == "--now") {
      // Assigns and tests in one step. The test is for a value being present, so 1970-01-01, which
      // is 0 ms, still counts.
      if (!value(v) || !(o.nowUtcMs = ParseUtcTime(v)))
        return r.error = "--now needs a real date and time like 2026-12-22T18:30:00Z", r;
    } else if (a == "--autoplay-to") {
      int level = 0;
      if (!value(v) || !ParseNumber(v, level) || level < 1 || level > kMaxLevel)
        return r.error = "--autoplay-to needs a level number from 1 to " + std::to_string(kMaxLevel), r;
      o.autoplayTo = level;
    } else if (a == "--level") {
      int level = 0;
      if (!value(v) || !ParseNumber(v, level) || level < 1 || level > kMaxLevel)
        return r.error = "--level needs a level number from 1 to " + std::to_string(kMaxLevel), r;
      o.level = level;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--ads") {
      if (!value(v) || (v != "never" && v != "always" && v != "flaky"))
        return r.error = "--ads needs never, always or flaky", r;
      o.ads = v;
    } else if (a == "--remote-config") {
      if (!value(v) || v.empty()) return r.error = "--remote-config needs a JSON file", r;
      o.remoteConfig = v;
    } else if (a == "--capture") {
      if (!value(v) || v.empty()) return r.error = "--capture needs a JSON file of capture settings", r;
      o.capture = v;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--bot") {
      if (!value(v) || (v != "expert" && v != "novice")) return r.error = "--bot needs expert or novice", r;
      o.bot = v;
      // Tells an explicit --bot expert from the default, because the balance report plays both
      // profiles unless one was named.
      o.botGiven = true;
    } else if (a == "--max-attempts") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 1000)
        return r.error = "--max-attempts needs a number from 1 to 1000", r;
      o.maxAttempts = n;
    } else if (a == "--autoplay-report") {
      if (!value(v) || v.empty()) return r.error = "--autoplay-report needs a file name", r;
      o.autoplayReport = v;
    } else if (a == "--balance") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 1000)
        return r.error = "--balance needs a number of levels from 1 to 1000", r;
      o.balanceLevels = n;
    } else if (a == "--seeds") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 100000)
        return r.error = "--seeds needs a number from 1 to 100000", r;
      o.balanceSeeds = n;
    } else if (a == "--jobs") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 1024) return r.error = "--jobs needs a number from 1 to 1024", r;
      o.balanceJobs = n;
    } else if (a == "--out") {
      if (!value(v) || v.empty()) return r.error = "--out needs a folder", r;
      o.balanceOut = v;
    } else {
      // Catches bare words as well, as there are no positional arguments.
      return r.error = "unknown option " + a, r;
    }
  }
  // These checks wait until all arguments are read, so --headless may come before or after the
  // options that need or exclude it.
  if (o.headless && o.screenshot) return r.error = "--screenshot needs the window; leave out --headless", r;
  if (o.autoplayTo && !o.headless) return r.error = "--autoplay-to plays headless; add --headless", r;
  if ((o.maxAttempts || o.autoplayReport) && !o.autoplayTo)
    return r.error = "--max-attempts and --autoplay-report go with --autoplay-to", r;
  return r;
}

}  // namespace app
