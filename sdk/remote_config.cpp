/*
 * Loads a flat table of keys from a JSON file and reads whole numbers out of it. Load keeps each
 * value as JSON text and GetInt parses that text on demand, so a value of the wrong type matters
 * only when its key is asked for.
 */
#include "sdk/remote_config.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace sdk {
namespace {

constexpr const char* kTag = "PublisherSdk: ";

void Error(const std::string& text) { engine::log::Error(kTag + text); }

}  // namespace

void RemoteConfig::Load(const std::filesystem::path& file, bool required) {
  // Emptied first, so any early return below leaves no values from a previous file.
  values_.clear();
  std::error_code ec;
  // With an error code given, exists returns false instead of throwing when the path cannot be
  // examined.
  if (!std::filesystem::exists(file, ec)) {
    if (required) Error("the remote configuration " + file.string() + " does not exist; using the defaults");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened. An empty file passes here and is reported as invalid
  // JSON below.
  if (!in.good() && !in.eof()) {
    Error("the remote configuration " + file.string() + " could not be read; using the defaults");
    return;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    Error("the remote configuration " + file.string() + " is not valid JSON (" + e.what() + "); using the defaults");
    return;
  }
  if (!json.is_object()) {
    Error("the remote configuration " + file.string() + " must be a JSON object of keys; using the defaults");
    return;
  }
  for (const auto& [key, value] : json.items()) values_.emplace(key, value.dump());
}

int32_t RemoteConfig::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const nlohmann::json value = nlohmann::json::parse(found->second);
  // Must come before the integer test, which is also true for unsigned values. 3000000000 exceeds
  // 2147483647 and falls through to the error.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    // Only negative numbers get here, so the lower bound is the only one to check. A value such as
    // 2.0 is a fraction type and matches neither branch.
    if (number >= std::numeric_limits<int32_t>::min()) return static_cast<int32_t>(number);
  }
  Error("the remote value \"" + std::string(key) + "\" is " + found->second + ", not a whole number; using " +
        std::to_string(defaultValue));
  return defaultValue;
}

}  // namespace sdk
