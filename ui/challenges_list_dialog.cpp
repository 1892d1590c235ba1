/*
 * Stores the chosen challenge in CurrentLevelData before loading the game scene, so that the
 * choice is in place when the scene starts; skipping stores nothing.
 */
#include "ui/challenges_list_dialog.h"

#include "core/current_level_data.h"
#include "core/level_type.h"
#include "engine/engine.h"

void ChallengesListDialog::Challenge(std::string_view levelType) {
  auto& level = CurrentLevelData::Instance();
  if (levelType == "Balloon") level.CurrentLevelType = LevelType::Challenge_Balloon;
  if (levelType == "Stack") level.CurrentLevelType = LevelType::Challenge_Stack;
  engine().scenes().LoadScene("Game");
}

void ChallengesListDialog::Skip() { engine().scenes().LoadScene("Game"); }
