/*
 * Runs a tween from the current anchored position to the target and writes each step back through
 * MoveUIElement; an object without a RectTransform doesn't move.
 */
#include "ui/ui_element_mover.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

void UIElementMover::StartMove(glm::vec2 targetPosition, float time) {
  rect_ = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect_) return;
  engine().tweens().Value(gameObject(), rect_->anchoredPosition, targetPosition, time).OnUpdate([this](glm::vec2 p) {
    MoveUIElement(p);
  });
}

void UIElementMover::MoveUIElement(glm::vec2 position) {
  if (rect_) rect_->anchoredPosition = position;
}
