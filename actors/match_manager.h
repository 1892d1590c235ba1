#pragma once
// The match series: a knockout of eight, the player and seven stored computer opponents. The opponents live
// only in the data store, one text record each ("Name,ModelIndex"); every read makes new OpponentInfo values.
// Rounds: the player meets opponent 1, then 3, then 7 (status 0, 1, 2 of "GameDataManager.PlayerMatchStatus").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MatchManager {
 public:
  static constexpr int OpponentCount = 7;
  // Characters an opponent can have: ModelIndex is 0 to ModelCount - 1.
  static constexpr int ModelCount = 5;

  struct OpponentInfo {
    std::string Name;
    int ModelIndex = 0;
    bool operator==(const OpponentInfo&) const = default;
  };

  static MatchManager& Instance();

  // Brings the series up to date: a new one when there is none, it was won, or the level number has passed
  // "GameDataManager.NextMatchDay". Called by the level controller whenever the game scene is created.
  void Init();
  // Draws and stores seven new opponents.
  void ResetMatch();
  // Opponents 1 to 7, in this order. A damaged record is logged and replaced by a new stored opponent.
  std::vector<OpponentInfo> GetOpponentInfos();
  // The opponent of the current round, or none outside a running series.
  std::optional<OpponentInfo> GetOpponentInfo();

  // The stored record: none (logged) when the text is not a name, a comma and a ModelIndex of 0 to 4.
  // Pieces after the second are ignored.
  static std::optional<OpponentInfo> String2OpponentInfo(std::string_view str);
  // Name, comma, decimal ModelIndex. A comma in the name would break the record, so it is dropped (logged).
  static std::string OpponentInfo2String(const OpponentInfo& info);
  // "GameDataManager.OpponentInfoPre" followed by `number` (1 to 7).
  static std::string OpponentKey(int number);

 private:
  MatchManager() = default;
  static OpponentInfo NewOpponent();
  // The record of opponent `number`; a damaged one is replaced and stored.
  OpponentInfo ReadOpponent(int number);
};
