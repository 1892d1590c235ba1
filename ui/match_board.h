#pragma once
// The bracket of the match series on the level finish dialog: eight players in the first round (the player
// and the seven stored opponents), four in the semi-final and two in the final, filled as far as the series
// has come ("?" for places not decided yet).
#include <vector>

#include "engine/component.h"

namespace engine::ui {
class Text;
}

class MatchBoard : public engine::Component {
 public:
  // Scene-set, in bracket order.
  std::vector<engine::ui::Text*> Texts8;
  std::vector<engine::ui::Text*> Texts4;
  std::vector<engine::ui::Text*> Texts2;

  void Start() override;
};
