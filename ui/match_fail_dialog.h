#pragma once
// The failure dialog of a match. Retry replays the match (free for now; the rewarded advert comes with the
// full dialog); give up, shown 2 s after the dialog opens, abandons the series and moves on.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class MatchFailDialog : public engine::Component {
 public:
  // Scene-set. Hidden at first; shown 2 s of game time after the dialog is first shown.
  engine::GameObject* GiveUpButton = nullptr;

  void Start() override;

  // "Game.Replay".
  void OnClickRetryButton();
  // Stores -1 as the match status, then "Game.NextLevel".
  void OnClickGiveUpButton();
};
