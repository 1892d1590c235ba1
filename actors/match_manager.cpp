#include "actors/match_manager.h"

#include <charconv>
#include <string>

#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_name.h"
#include "core/log.h"
#include "core/progress.h"
#include "engine/engine.h"

using Key = GameDataManager::DataKey;
using QuillfenGames::Log;

namespace {

GameDataManager& Data() { return GameDataManager::Instance(); }

// The stored status of a running series: 0, 1 or 2 rounds won.
bool IsRunning(int status) { return status >= 0 && status <= 2; }

}  // namespace

MatchManager& MatchManager::Instance() {
  static MatchManager instance;
  return instance;
}

void MatchManager::Init() {
  const int level = Progress::Level();
  const int nextMatchDay = Data().GetIntValue(Key::NextMatchDay);
  const int status = Data().GetIntValue(Key::PlayerMatchStatus);
  // -1 (no series) and 3 (won) end a series; a stored value outside -1..3 reads as -1 and ends it too.
  if (!IsRunning(status) || nextMatchDay < level) {
    // The opponents, the day and the status are one set-up: a kill leaves all of it or none.
    GameDataManager::Batch batch;
    ResetMatch();
    Data().SetIntValue(Key::NextMatchDay, level / 10 * 10 + 10);
    Data().SetIntValue(Key::PlayerMatchStatus, 0);
  }
}

void MatchManager::ResetMatch() {
  for (int n = 1; n <= OpponentCount; ++n) Data().SetStringValue(OpponentKey(n), OpponentInfo2String(NewOpponent()));
}

std::vector<MatchManager::OpponentInfo> MatchManager::GetOpponentInfos() {
  std::vector<OpponentInfo> infos;
  infos.reserve(OpponentCount);
  for (int n = 1; n <= OpponentCount; ++n) infos.push_back(ReadOpponent(n));
  return infos;
}

std::optional<MatchManager::OpponentInfo> MatchManager::GetOpponentInfo() {
  switch (Data().GetIntValue(Key::PlayerMatchStatus)) {
    case 0:
      return ReadOpponent(1);
    case 1:
      return ReadOpponent(3);
    case 2:
      return ReadOpponent(7);
    default:
      return std::nullopt;
  }
}

std::optional<MatchManager::OpponentInfo> MatchManager::String2OpponentInfo(std::string_view str) {
  auto damaged = [str](const char* why) -> std::optional<OpponentInfo> {
    Log::e("MatchManager:String2OpponentInfo damaged record \"" + Log::Cut(str) + "\": " + why);
    return std::nullopt;
  };
  const size_t comma = str.find(',');
  if (comma == std::string_view::npos) return damaged("no comma");
  OpponentInfo info;
  info.Name = std::string(str.substr(0, comma));
  if (info.Name.empty()) return damaged("empty name");
  std::string_view index = str.substr(comma + 1);
  index = index.substr(0, index.find(','));
  const char* end = index.data() + index.size();
  const auto [stop, error] = std::from_chars(index.data(), end, info.ModelIndex);
  if (index.empty() || error != std::errc() || stop != end) return damaged("ModelIndex is not a decimal integer");
  if (info.ModelIndex < 0 || info.ModelIndex >= ModelCount) return damaged("ModelIndex is not 0 to 4");
  return info;
}

std::string MatchManager::OpponentInfo2String(const OpponentInfo& info) {
  std::string name = info.Name;
  if (name.find(',') != std::string::npos) {
    Log::e("MatchManager:OpponentInfo2String name \"" + name + "\" holds a comma; stored without it");
    std::erase(name, ',');
  }
  return name + "," + std::to_string(info.ModelIndex);
}

std::string MatchManager::OpponentKey(int number) { return std::string(Key::OpponentInfoPre) + std::to_string(number); }

MatchManager::OpponentInfo MatchManager::NewOpponent() {
  OpponentInfo info;
  // An empty line of the name list would make an unreadable record; a few draws find a real name.
  for (int tries = 0; tries < 8 && info.Name.empty(); ++tries) info.Name = GameDataManager::Name::GetRandomName();
  if (info.Name.empty()) info.Name = "Rival";
  info.ModelIndex = engine::Engine::Current().random().Range(0, ModelCount);
  return info;
}

MatchManager::OpponentInfo MatchManager::ReadOpponent(int number) {
  const std::string key = OpponentKey(number);
  if (std::optional<OpponentInfo> info = String2OpponentInfo(Data().GetStringValue(key, ""))) return *info;
  // Stored so that the bracket and the match agree on the replacement from now on.
  OpponentInfo replacement = NewOpponent();
  const std::string record = OpponentInfo2String(replacement);
  Data().SetStringValue(key, record);
  Log::e("MatchManager:ReadOpponent opponent " + std::to_string(number) + " replaced by \"" + record + "\"");
  return String2OpponentInfo(record).value_or(replacement);
}
