/*
 * Tells the time from the system clock or from a set value, and formats local dates. A set clock
 * lives in setMicros_: Advance moves it, NowUtcMs adds the steady time passed if it is running,
 * and LocalDate builds on NowUtcMs.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 1 March of year 0, so a leap day falls at the end of a counted year.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March: 0 is March and 10 is January, so January and February belong to the next
  // civil year.
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yy + (m <= 2));
}

std::string Format(int y, unsigned m, unsigned d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", y, m, d);
  return text;
}

}  // namespace

std::string FormatDate(int64_t utcMs, int offsetMinutes) {
  const int64_t localMs = utcMs + int64_t{offsetMinutes} * 60000;
  // Rounds down, not towards zero: -1 ms is day -1, 31 December 1969.
  const int64_t days = localMs >= 0 ? localMs / 86400000 : -((-localMs + 86399999) / 86400000);
  int y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  return Format(y, m, d);
}

namespace {

int64_t SteadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t Clock::NowUtcMs() const {
  if (setMicros_) {
    // Steady time keeps a running set clock unaffected by changes to the system clock.
    const int64_t us = *setMicros_ + (running_ ? SteadyMicros() - runningSinceMicros_ : 0);
    return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Clock::LocalDate() const {
  if (setMicros_ && utcOffsetMinutes_) return FormatDate(NowUtcMs(), *utcOffsetMinutes_);
  const int64_t ms = NowUtcMs();
  const std::time_t now = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
  std::tm local{};
  localtime_r(&now, &local);
  return Format(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
}

void Clock::Set(int64_t utcMs) {
  setMicros_ = utcMs * 1000;
  carryMicros_ = 0.0;
  running_ = false;
}

void Clock::SetRunning(int64_t utcMs) {
  Set(utcMs);
  // Must follow Set, which turns running_ off.
  running_ = true;
  runningSinceMicros_ = SteadyMicros();
}

void Clock::Advance(double seconds) {
  if (!setMicros_) return;
  // The rounding of each step is carried to the next, so that frame steps add up without drift.
  const double micros = seconds * 1e6 + carryMicros_;
  // Steps of 1/60 s move the clock 16667, 16666 and 16667 microseconds, exactly 50000 in three.
  const int64_t whole = std::llround(micros);
  carryMicros_ = micros - static_cast<double>(whole);
  *setMicros_ += whole;
}

}  // namespace engine
