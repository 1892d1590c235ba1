/*
 * Positions interface rectangles by overwriting their anchors, size and offset: active children in
 * a centred grid, or the object's own rectangle over the screen's safe area. Without a
 * RectTransform on the object itself, neither does anything.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void GridLayoutGroup::Layout() {
  auto* own = gameObject().GetComponent<RectTransform>();
  if (!own || columns < 1) return;
  int count = 0;
  for (Transform* child : transform().Children())
    count += child->gameObject().ActiveSelf() && child->gameObject().GetComponent<RectTransform>();
  // Fewer children than columns narrow the grid, so a single row stays centred.
  const int cols = std::min(columns, std::max(count, 1));
  const int rows = (count + columns - 1) / columns;
  const glm::vec2 total(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + std::max(rows - 1, 0) * spacing.y);
  int index = 0;
  for (Transform* child : transform().Children()) {
    if (!child->gameObject().ActiveSelf()) continue;
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    const int row = index / columns, col = index % columns;
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = cellSize;
    // Offsets run from the grid's centre: two columns of 100 with spacing 10 span 210, giving x =
    // -55 and 55.
    rect->anchoredPosition = {-total.x / 2 + cellSize.x / 2 + col * (cellSize.x + spacing.x),
                              total.y / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y)};
    ++index;
  }
}

void SafeArea::Apply() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Screen& s = engine().screen();
  const glm::vec2 size(static_cast<float>(s.width), static_cast<float>(s.height));
  // Pixels become fractions of the screen: 96 of 960 is 0.1.
  rect->anchorMin = s.safeArea.min / size;
  rect->anchorMax = s.safeArea.max / size;
  rect->sizeDelta = {0, 0};
  rect->anchoredPosition = {0, 0};
}

}  // namespace engine::ui
