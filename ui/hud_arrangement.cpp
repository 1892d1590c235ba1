/*
 * Chooses a place for each rectangle on every pass and moves it there. The last place applied is
 * remembered per entry, which is how an offset added by others is told apart from the place itself
 * and carried over.
 */
#include "ui/hud_arrangement.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

void HudArrangement::Apply() {
  if (applied_.size() != Entries.size()) {
    applied_.clear();
    for (const Entry& e : Entries) applied_.push_back(e.Portrait);
  }
  const engine::Screen& screen = engine::Engine::Current().screen();
  const bool landscape = screen.width > screen.height;
  for (size_t i = 0; i < Entries.size(); ++i) {
    const Entry& e = Entries[i];
    if (!e.Rect) continue;
    engine::ui::build::Place want = landscape && e.HasLandscape ? e.Landscape : e.Portrait;
    // Later tests win: WhenShown replaces the landscape choice, and centring then clears x of
    // whichever was chosen.
    if (e.ShownWith && e.ShownWith->ActiveInHierarchy()) want = e.WhenShown;
    if (e.CentredWithout && !e.CentredWithout->ActiveInHierarchy()) want.position.x = 0.0f;
    engine::ui::build::Place& was = applied_[i];
    // What was added on top of the last place stays on top of the new one.
    const glm::vec2 added = e.Rect->anchoredPosition - was.position;
    e.Rect->anchorMin = e.Rect->anchorMax = want.anchor;
    e.Rect->pivot = want.pivot;
    e.Rect->sizeDelta = want.size;
    // Placed at y 10 and since shifted to 40, an element carries 30; a new place at y 100 puts it
    // at 130.
    e.Rect->anchoredPosition = want.position + added;
    was = want;
  }
}
