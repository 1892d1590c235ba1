#pragma once
// The publisher's analytics back end as the stand-in keeps it: every report becomes one JSON line appended
// to a file (analytics.jsonl in the data folder), flushed at once; lines written before are never touched.
// A file that cannot be written is reported once and the game goes on without its reports.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace sdk {

class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  ~AnalyticsLog() { Close(); }

  // Reports go to `file` from now on; an empty path keeps them in memory only (counted, not written).
  void Open(const std::filesystem::path& file);
  void Close();

  // {"time":"2026-12-20T10:00:01.250Z","event":"level_completed","level":7} with "name" when given.
  void Write(int64_t utcMs, std::string_view event, int32_t level, std::string_view name = {});

  uint64_t Written() const { return written_; }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool brokenLine_ = false;
  uint64_t written_ = 0;
};

}  // namespace sdk
