#include "app/options.h"

#include <charconv>
#include <cstdio>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return int64_t{era} * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

std::optional<int64_t> ParseUtcTime(const std::string& text) {
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  int n = std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%c", &y, &mo, &d, &h, &mi, &s, &tail);
  const bool dateOnly = n == 3 && text.size() == 10;
  const bool full = (n == 6 && text.size() == 19) || (n == 7 && tail == 'Z' && text.size() == 20);
  if (!dateOnly && !full) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return (DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s) * 1000;
}

std::string Usage() {
  return "usage: deskdarts [options]\n"
         "  --headless           run without a window, printing what happens\n"
         "  --frames N           headless: frames to run (default 600, 1/60 s each)\n"
         "  --data-dir DIR       keep progress in DIR/prefs.sqlite3\n"
         "  --seed S             seed of the random generator (default: from the clock)\n"
         "  --now TIME           pin the wall clock, e.g. 2026-12-22T18:30:00Z\n"
         "  --help               this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return r.error = "--frames needs a number of frames", r;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return r.error = "--data-dir needs a folder", r;
      o.dataDir = v;
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return r.error = "--seed needs a whole number", r;
    } else if (a == "--now") {
      if (!value(v) || !(o.nowUtcMs = ParseUtcTime(v)))
        return r.error = "--now needs a time like 2026-12-22T18:30:00Z", r;
    } else {
      return r.error = "unknown option " + a, r;
    }
  }
  return r;
}

}  // namespace app
