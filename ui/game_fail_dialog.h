#pragma once
// The failure dialog of an ordinary level: skip the level with a rewarded advert (usable at once), or try
// again, shown 2 s after the dialog opens.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class GameFailDialog : public engine::Component {
 public:
  // Scene-set: the skip button's backgrounds for a loaded rewarded advert and for none.
  engine::GameObject* ValidBgInSkipButton = nullptr;
  engine::GameObject* InvalidBgInSkipButton = nullptr;
  // Scene-set. Hidden at first; shown 2 s of game time after the dialog is first shown.
  engine::GameObject* TryAgainButton = nullptr;

  void Start() override;
  void Update() override;

  // The try-again button: "Game.Replay", after an interstitial only when ShowIADBeforeDialog is off and one
  // is due and loaded.
  void Replay();
  // The skip button: rewarded advert "Skip_Level"; "Game.SkipLevel" when it was watched to the end. Nothing
  // without a loaded advert.
  void OnClickSkipButton();
};
