#pragma once
// The failure dialog of an ordinary level. Its free way out, the try-again button, is shown 2 s after the
// dialog opens. The skip-by-advert button comes with the full dialog.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class GameFailDialog : public engine::Component {
 public:
  // Scene-set. Hidden at first; shown 2 s of game time after the dialog is first shown.
  engine::GameObject* TryAgainButton = nullptr;

  void Start() override;

  // The try-again button: "Game.Replay", after an interstitial only when ShowIADBeforeDialog is off and one
  // is due and loaded.
  void Replay();
};
