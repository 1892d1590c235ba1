#pragma once
// The dialog that closes a won level. For now it shows the coins the level earned and a next button (shown
// 2 s after it opens) that stores the level's results and moves on; the bonus advert, the rank list, the
// match board, the skin progress and the coin rain come with the full dialog.
#include "core/message_system_behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class GameFinishDialog : public MessageSystemBehaviour {
 public:
  // Scene-set.
  engine::ui::Text* CoinTextInRewardCoins = nullptr;
  // Hidden at first; shown 2 s of game time after the dialog starts.
  engine::GameObject* NextButton = nullptr;

  // Runs when the dialog is first shown.
  void Start() override;

  // The next button: level bookkeeping, the level's coins into the balance, then "Game.NextLevel".
  void NextLevel();
};
