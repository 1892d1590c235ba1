#pragma once
// Three plain dialogs with one or two buttons each. Nothing in the game's flow opens them; they are ready for
// screens that need a plain way on.
#include <string>

#include "engine/component.h"

namespace SimpleUI {

// "Game.Replay".
class FailDialog : public engine::Component {
 public:
  void Replay();
};

// "Game.NextLevel".
class FinishDialog : public engine::Component {
 public:
  void NextLevel();
};

// After the last level: play it again, or open the game's page in the store.
class FinishAllLevelDialog : public engine::Component {
 public:
  // Scene-set: the store's app-details link prefix, and the game's own identifier that completes it.
  std::string AppDetailsLinkPrefix;
  std::string ApplicationIdentifier;

  void Replay();
  // Opens AppDetailsLinkPrefix + ApplicationIdentifier through the device services.
  void GoAppStore();
};

}  // namespace SimpleUI
