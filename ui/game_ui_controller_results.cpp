// What happened, in the HUD's own words: the texts of a level's end (won, lost, lost by a hair, a tie either
// way) and the pill that tells a dart missed the desk.
#include <string>

#include "actors/dart.h"
#include "core/current_level_data.h"
#include "core/level_type.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "ui/game_ui_controller.h"

namespace {

// Seconds of the miss label's pop.
constexpr float kMissPopSeconds = 0.25f;

}  // namespace

void GameUIController::TellResult(GameStatus status) {
  if (status == GameStatus::Playing) return;
  const LevelType type = CurrentLevelData::Instance().CurrentLevelType;
  // Only levels with two sides are decided by their marks.
  const bool contested = type == LevelType::Default || type == LevelType::Match;
  const bool won = status == GameStatus::Win;
  const int margin = shownMarks_[1] - shownMarks_[0];
  const bool tie = contested && margin == 0;
  for (const ResultText& r : ResultTexts) {
    if (!r.text) continue;
    const std::string* words = nullptr;
    if (tie)
      words = won ? &r.tieWin : &r.tieLose;
    else if (won)
      words = &r.win;
    else
      words = contested && margin <= CloseMargin && !r.loseClose.empty() ? &r.loseClose : &r.lose;
    if (!words->empty()) r.text->text = *words;
  }
}

void GameUIController::ShowMiss(const Dart& dart) {
  if (!MissLabel) return;
  if (TextInMissLabel) TextInMissLabel->text = dart.DartType == 0 ? MissText : RivalMissText;
  auto& tweens = engine().tweens();
  tweens.Cancel(*MissLabel);
  MissLabel->SetActive(true);
  MissLabel->transform().SetLocalScale(glm::vec3(0.0f));
  tweens.Scale(*MissLabel, glm::vec3(1.0f), kMissPopSeconds);
  if (hideMiss_) StopRoutine(hideMiss_);
  hideMiss_ = StartRoutine(HideMissLabel(MissLabelSeconds));
}

engine::Routine GameUIController::HideMissLabel(float seconds) {
  co_await engine::Seconds{seconds};
  hideMiss_ = 0;
  if (MissLabel) MissLabel->SetActive(false);
}
