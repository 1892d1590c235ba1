/*
 * Turns each report into a line of JSON and appends it to the file chosen by Open, which first
 * closes any earlier one. Write builds the whole line in memory, then writes and flushes it. Two
 * flags carry a failed write over to later calls: failed_ keeps the log to one message until the
 * next Open, and brokenLine_ makes the next report begin with a newline.
 */
#include "sdk/analytics_log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/log.h"

namespace sdk {
namespace {

// "2026-12-20T10:00:01.250Z".
std::string IsoTime(int64_t utcMs) {
  // Rounds down before 1970 as well, so ms stays within 0 to 999: -1 gives seconds -1 and ms 999,
  // where plain division would give 0 and -1.
  const int64_t seconds = utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000;
  const auto ms = static_cast<int>(utcMs - seconds * 1000);
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return text;
}

// A JSON string literal of `text`.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

void AnalyticsLog::Open(const std::filesystem::path& file) {
  Close();
  path_ = file;
  failed_ = false;
  if (file.empty()) return;
  // Append only: what earlier runs wrote stays as it is.
  file_ = std::fopen(file.c_str(), "ab");
  if (!file_) {
    failed_ = true;
    engine::log::Error("PublisherSdk: analytics cannot be written to " + file.string() + " (" +
                       std::strerror(errno) + "); reports are dropped");
  }
}

void AnalyticsLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void AnalyticsLog::Write(int64_t utcMs, std::string_view event, int32_t level, std::string_view name) {
  // Counted before the file is checked, so reports made with no open file count too.
  ++written_;
  if (!file_) return;
  // After a failed write the line may have been cut: the next one starts on a line of its own.
  std::string line = brokenLine_ ? "\n" : "";
  line += "{\"time\":" + Quoted(IsoTime(utcMs)) + ",\"event\":" + Quoted(event) +
                     ",\"level\":" + std::to_string(level);
  if (!name.empty()) line += ",\"name\":" + Quoted(name);
  line += "}\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    if (!failed_)
      engine::log::Error("PublisherSdk: analytics could not be written to " + path_.string() + " (" +
                         std::strerror(errno) + "); reports are dropped");
    failed_ = true;
    brokenLine_ = true;
    // The file stays open and the next report is tried again; only the log message is not
    // repeated.
    std::clearerr(file_);
    return;
  }
  brokenLine_ = false;
}

}  // namespace sdk
