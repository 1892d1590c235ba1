#pragma once
// The publisher's remote configuration as the stand-in serves it: a JSON object of keys read from a local
// file in place of the publisher's server. A file that cannot be read or parsed is reported once and leaves
// every key at the default its reader gives.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

class RemoteConfig {
 public:
  // Reads `file`. A missing file is no error when `required` is false (nothing was configured); otherwise
  // it and every unreadable or malformed file log one clear error. Replaces what was read before.
  void Load(const std::filesystem::path& file, bool required);
  void Clear() { values_.clear(); }

  // The whole number under `key`, or `defaultValue` when the key is absent or holds anything else (a text,
  // a fraction, a number outside the 32-bit range), which is logged.
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  size_t Size() const { return values_.size(); }

 private:
  // Each key's value as the file wrote it (JSON text), parsed when it is read.
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace sdk
