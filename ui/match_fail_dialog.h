#pragma once
// The failure dialog of a match: retry the round with a rewarded advert (usable at once), or give up the
// series, shown 2 s after the dialog opens.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class MatchFailDialog : public engine::Component {
 public:
  // Scene-set: the retry button's backgrounds for a loaded rewarded advert and for none.
  engine::GameObject* ValidBgInReplayButton = nullptr;
  engine::GameObject* InvalidBgInReplayButton = nullptr;
  // Scene-set. Hidden at first; shown 2 s of game time after the dialog is first shown.
  engine::GameObject* GiveUpButton = nullptr;

  void Start() override;
  void Update() override;

  // Rewarded advert "Retry_Match"; "Game.Replay" when it was watched to the end. Nothing without a loaded
  // advert.
  void OnClickRetryButton();
  // Stores -1 as the match status, then "Game.NextLevel".
  void OnClickGiveUpButton();
};
