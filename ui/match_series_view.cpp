/*
 * Reads the stored match status once at start and uses it twice: to show or hide the bracket, and
 * to pick the rule that gives the level of the next match.
 */
#include "ui/match_series_view.h"

#include <string>

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/level_rules.h"
#include "core/progress.h"
#include "engine/game_object.h"
#include "engine/ui/graphics.h"

void MatchSeriesView::Start() {
  auto& data = GameDataManager::Instance();
  const int status = data.GetIntValue(GameDataManager::DataKey::PlayerMatchStatus);
  // 0 to 2 means a series in progress. The -1 stored on giving up falls outside, as does anything
  // above 2.
  const bool running = status >= 0 && status <= 2;
  if (Board) Board->SetActive(running);
  const int level = Progress::Level();
  const int next = running ? LevelRules::ComingMatchLevel(level, GameConfig::EnableMatch,
                                                          CurrentLevelData::Instance().CurrentLevelType,
                                                          data.GetIntValue(GameDataManager::DataKey::NextMatchDay))
                           : LevelRules::NextMatchDay(level - 1);
  if (NextMatchText) NextMatchText->text = "NEXT MATCH: LEVEL " + std::to_string(next);
}
