/*
 * Turns a JSON file into a CaptureSettings, or throws CaptureFileError at the first problem. The
 * whole text is parsed first, then a Reader fetches each field by name and checks its JSON type,
 * and capture::Check judges the filled settings last. Reader's errors all go through Fail, which
 * puts the file's path in front. Keys that are not asked for are ignored.
 */
#include "app/capture_file.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using nlohmann::json;

// Holds references only, so the path and the parsed object must outlive it.
class Reader {
 public:
  Reader(const std::filesystem::path& file, const json& object) : file_(file), object_(object) {}

  const json& Field(const char* key) const {
    const auto found = object_.find(key);
    if (found == object_.end()) Fail(std::string("has no \"") + key + "\"");
    return *found;
  }
  int Int(const char* key) const {
    const json& value = Field(key);
    // The range is tested before get<int>, which would narrow silently: 3000000000 is a JSON
    // integer but is refused here. 2.0 is refused too, since JSON for Modern C++ stores it as a
    // floating-point number.
    if (!value.is_number_integer() || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
      Fail(std::string("\"") + key + "\" must be a whole number");
    return value.get<int>();
  }
  float Float(const char* key) const {
    const json& value = Field(key);
    // Whole numbers pass as well, so 1 is as good as 1.0.
    if (!value.is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return value.get<float>();
  }
  bool Bool(const char* key) const {
    const json& value = Field(key);
    if (!value.is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return value.get<bool>();
  }
  std::vector<glm::vec3> Points(const char* key) const {
    const json& value = Field(key);
    std::vector<glm::vec3> points;
    if (!value.is_array()) Fail(std::string("\"") + key + "\" must be a list of [x, y, z] points");
    for (const json& p : value) {
      // The size test must come first, because the indexing after it relies on three elements. An
      // empty outer list is accepted and gives no points.
      if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
        Fail(std::string("\"") + key + "\" must be a list of [x, y, z] points");
      points.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    return points;
  }
  // `what` continues a sentence that begins with the path, so it starts with a verb or a quoted
  // key. Being noreturn, it lets callers use a value after their check without an else.
  [[noreturn]] void Fail(const std::string& what) const {
    throw CaptureFileError("the capture settings " + file_.string() + " " + what);
  }

 private:
  const std::filesystem::path& file_;
  const json& object_;
};

}  // namespace

CaptureSettings ReadCaptureFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CaptureFileError("the capture settings " + file.string() + " cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  json object;
  try {
    object = json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw CaptureFileError("the capture settings " + file.string() + " are not valid JSON (" + e.what() + ")");
  }
  const Reader read(file, object);
  // Comes before the field reads, so that a top-level list is reported as such and not as a
  // missing field.
  if (!object.is_object()) read.Fail("must be a JSON object of settings");
  CaptureSettings s;
  s.DartsPerLevel = read.Int("DartsPerLevel");
  s.CoinsCount = read.Int("CoinsCount");
  s.TurnIndex = read.Int("TurnIndex");
  s.Environment = read.Int("Environment");
  s.Desk = read.Int("Desk");
  s.CharacterModel = read.Int("CharacterModel");
  s.OpponentModel = read.Int("OpponentModel");
  s.DesignedOpponentDartPositions = read.Points("DesignedOpponentDartPositions");
  s.MatchWidthOrHeight = read.Float("MatchWidthOrHeight");
  s.EnableMarkLoopMode = read.Bool("EnableMarkLoopMode");
  s.ShockWaveRange = read.Float("ShockWaveRange");
  s.ShowDartMarkAfterEveryThrow = read.Bool("ShowDartMarkAfterEveryThrow");
  s.SingleMode = read.Bool("SingleMode");
  // Check returns an empty string when it has no objection. It runs last because it needs the
  // fields filled in.
  if (const std::string wrong = capture::Check(s); !wrong.empty()) read.Fail(": " + wrong);
  return s;
}

}  // namespace app
