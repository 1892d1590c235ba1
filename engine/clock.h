#pragma once
// The wall clock and the local date. Real by default; tests and tools can set it, move it (also backwards)
// and give it a time zone, and the headless engine can advance a set clock with the frames it steps.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Clock {
 public:
  // Milliseconds since 1970-01-01 00:00 UTC.
  int64_t NowUtcMs() const;
  // Today's local date as "yyyyMMdd".
  std::string LocalDate() const;

  // Pins the clock at `utcMs`; from then on it moves only through Advance.
  void Set(int64_t utcMs);
  // Sets the clock at `utcMs` and lets it run on with real time (Advance still moves it too).
  void SetRunning(int64_t utcMs);
  // Moves a set clock by `seconds` (may be negative). No effect on the real clock.
  void Advance(double seconds);
  // Local time offset from UTC in minutes for a set clock's LocalDate (the real clock uses the system zone).
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }
  // A set clock's LocalDate in the machine's time zone, as the real clock's (daylight saving included).
  void UseSystemZone() { utcOffsetMinutes_.reset(); }
  // Back to the system clock.
  void UseRealTime() {
    setMicros_.reset();
    running_ = false;
  }
  bool IsSet() const { return setMicros_.has_value(); }

 private:
  std::optional<int64_t> setMicros_;
  double carryMicros_ = 0.0;  // what rounding Advance steps to whole microseconds left over
  std::optional<int> utcOffsetMinutes_ = 0;  // none: the system zone
  bool running_ = false;
  int64_t runningSinceMicros_ = 0;  // steady clock when SetRunning was called
};

// "yyyyMMdd" of a UTC time shifted by `offsetMinutes`.
std::string FormatDate(int64_t utcMs, int offsetMinutes);

}  // namespace engine
