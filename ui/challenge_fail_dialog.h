#pragma once
// The failure dialog of a challenge, also the way out of a running one. Retry replays the challenge (free for
// now; the rewarded advert comes with the full dialog); give up, shown 2 s after the dialog opens, returns
// to the level that was due.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class ChallengeFailDialog : public engine::Component {
 public:
  // Scene-set. Hidden at first; shown 2 s of game time after the dialog is first shown.
  engine::GameObject* GiveUpButton = nullptr;

  void Start() override;

  // "Game.Replay": the same challenge again.
  void OnClickRetryButton();
  // Level type back to Default, then loads the scene "Game"; the stored level number is untouched.
  void OnClickGiveUpButton();
};
