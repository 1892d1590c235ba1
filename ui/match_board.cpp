/*
 * Fills the three rounds of the bracket once, when the board starts. The level's match status
 * decides how many rounds show names, and opponent names are looked up by number from 1.
 */
#include "ui/match_board.h"

#include <string>

#include "actors/match_manager.h"
#include "core/current_level_data.h"
#include "core/palette.h"
#include "engine/ui/graphics.h"

namespace {

// Skips a missing or unset text, so an incomplete row in the scene does no harm.
void Write(const std::vector<engine::ui::Text*>& texts, size_t i, const std::string& text, glm::vec4 color) {
  if (i >= texts.size() || !texts[i]) return;
  texts[i]->text = text;
  texts[i]->color = color;
}

}  // namespace

void MatchBoard::Start() {
  // The level's record: the stored status plus one after a won match.
  const int s = CurrentLevelData::Instance().PlayerMatchStatus;
  const std::vector<MatchManager::OpponentInfo> opponents = MatchManager::Instance().GetOpponentInfos();
  const auto name = [&opponents](int number) {
    return number >= 1 && number <= static_cast<int>(opponents.size()) ? opponents[static_cast<size_t>(number - 1)].Name
                                                                        : std::string("?");
  };
  const glm::vec4 ink = palette::kInk, you = palette::kTomato;
  Write(Texts8, 0, "YOU", you);
  for (int n = 1; n <= 7; ++n) Write(Texts8, static_cast<size_t>(n), name(n), ink);
  // The opponents who join the player in the semi-final are fixed: numbers 3, 5 and 7.
  const int semi[] = {3, 5, 7};
  for (size_t i = 0; i < 4; ++i) Write(Texts4, i, "?", ink);
  if (s > 0) {
    Write(Texts4, 0, "YOU", you);
    for (size_t i = 0; i < 3; ++i) Write(Texts4, i + 1, name(semi[i]), ink);
  }
  for (size_t i = 0; i < 2; ++i) Write(Texts2, i, "?", ink);
  // At status 1 the semi-final has names and the final still reads "?". From 2 on the final is the
  // player against opponent 7.
  if (s >= 2) {
    Write(Texts2, 0, "YOU", you);
    Write(Texts2, 1, name(7), ink);
  }
}
