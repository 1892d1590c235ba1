#pragma once
// Re-places HUD rectangles by the screen's shape and by what is shown: a landscape place for elements that
// would otherwise stand over the scene in a short, wide window, a centred place for a panel whose partner
// is hidden (the player's marks in a level without a rival), and a place that goes with another element
// while that one is shown. Offsets added to an element after it was built (the safe-area adaptation) are
// kept across every change.
#include <vector>

#include "engine/component.h"
#include "engine/ui/ui_builder.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

class HudArrangement : public engine::Component {
 public:
  struct Entry {
    engine::ui::RectTransform* Rect = nullptr;
    // The place it was built at, and its place when the screen is wider than tall.
    engine::ui::build::Place Portrait;
    engine::ui::build::Place Landscape;
    bool HasLandscape = false;
    // When set and not shown, the element sits centred on its anchor (x 0).
    engine::GameObject* CentredWithout = nullptr;
    // When set and shown, the element takes WhenShown instead.
    engine::GameObject* ShownWith = nullptr;
    engine::ui::build::Place WhenShown;
  };
  std::vector<Entry> Entries;

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
  // Places every entry for the screen and the HUD as they are now.
  void Apply();

 private:
  // The place applied last to each entry (the built one at first).
  std::vector<engine::ui::build::Place> applied_;
};
