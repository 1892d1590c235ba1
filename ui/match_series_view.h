#pragma once
// What the start screen's MATCH button opens: the bracket of the running series, or, with no series, when
// the next match comes.
#include "engine/component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class MatchSeriesView : public engine::Component {
 public:
  // Scene-set: the bracket (a MatchBoard) and the line under it.
  engine::GameObject* Board = nullptr;
  engine::ui::Text* NextMatchText = nullptr;

  void Start() override;
};
