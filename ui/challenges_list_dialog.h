#pragma once
// The choice of a challenge between two levels. Each choice loads the scene "Game".
#include <string_view>

#include "engine/component.h"

class ChallengesListDialog : public engine::Component {
 public:
  // "Balloon" or "Stack" picks that challenge; any other text leaves the level type as it is.
  void Challenge(std::string_view levelType);
  // The next level without a challenge.
  void Skip();
};
