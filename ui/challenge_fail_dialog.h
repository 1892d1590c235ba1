#pragma once
// The failure dialog of a challenge, also the way out of a running one: retry the challenge with a rewarded
// advert (usable at once), or give up, shown 2 s after the dialog opens, back to the level that was due.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class ChallengeFailDialog : public engine::Component {
 public:
  // Scene-set: the retry button's backgrounds for a loaded rewarded advert and for none.
  engine::GameObject* ValidBgInReplayButton = nullptr;
  engine::GameObject* InvalidBgInReplayButton = nullptr;
  // Scene-set. Hidden at first; shown 2 s of game time after the dialog is first shown.
  engine::GameObject* GiveUpButton = nullptr;

  void Start() override;
  void Update() override;

  // Rewarded advert "Retry_Challenge"; "Game.Replay" (the same challenge) when it was watched to the end.
  void OnClickRetryButton();
  // Level type back to Default, then loads the scene "Game"; the stored level number is untouched.
  void OnClickGiveUpButton();
};
