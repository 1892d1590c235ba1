#pragma once
// The entrance of a dialog: each time its object is shown, its panel grows from a little smaller to full size
// with a slight overshoot, in real time, so it also plays while the game stands still. Close() shrinks it
// away and hides the object.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class DialogPop : public engine::Component {
 public:
  // Scene-set: the part that pops (the panel; the shade behind it just appears).
  engine::GameObject* Panel = nullptr;
  // Seconds of the entrance and of the exit, and the scale they start from / end at.
  float EnterSeconds = 0.22f;
  float ExitSeconds = 0.12f;
  float SmallScale = 0.82f;

  void Update() override;
  // Shrinks the panel and hides this object when done.
  void Close();

 private:
  // The frame of the last update: a gap means the object was hidden in between and is shown anew.
  int64_t lastFrame_ = -2;
  double enterStart_ = 0.0;
  double exitStart_ = -1.0;
};
