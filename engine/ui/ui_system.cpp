/*
 * Turns the pointer into hit elements and button clicks. Registered canvases are filtered, sorted
 * and searched from the topmost down, and the nearest button at or above the hit graphic takes the
 * press. ProcessInput keeps the pressed button's id between calls, so it has to see both the press
 * and the release.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Depth first in child order: later elements draw over earlier ones, so the last hit is the topmost.
void HitWalk(GameObject& object, glm::vec2 pixel, GameObject*& hit) {
  // Returning here skips the children too, so an inactive parent hides its whole subtree from
  // hits.
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  // Nothing of a masked subtree is hit outside the mask's rectangle.
  if (object.GetComponent<RectMask>())
    if (const auto* rect = object.GetComponent<RectTransform>(); rect && !rect->PixelRect().Contains(pixel)) return;
  for (const auto& c : object.Components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled || !g->raycastTarget) continue;
    if (const auto* rect = object.GetComponent<RectTransform>(); rect && rect->PixelRect().Contains(pixel)) hit = &object;
  }
  for (Transform* child : object.transform().Children()) HitWalk(child->gameObject(), pixel, hit);
}

}  // namespace

void UiSystem::Canvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* canvas : registered_.items())
    if (canvas->enabled && canvas->gameObject().ActiveInHierarchy() && !canvas->gameObject().IsDestroying())
      out.push_back(canvas);
  // Insertion sort: stable like the creation order it starts from, and it needs no buffer (this runs every
  // frame a finger is down, for the pointer-over-interface test).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j) std::swap(out[j - 1], out[j]);
}

void UiSystem::Register(Canvas& canvas) { registered_.Add(canvas); }
void UiSystem::Forget(Canvas& canvas) { registered_.Remove(canvas); }

GameObject* UiSystem::Raycast(glm::vec2 pixel) const {
  Canvases(canvases_);
  // Searched in reverse drawing order. A hit on an upper canvas ends the search even when it
  // belongs to no button, so it blocks the canvases below.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    GameObject* hit = nullptr;
    HitWalk((*it)->gameObject(), pixel, hit);
    if (hit) return hit;
  }
  return nullptr;
}

Button* UiSystem::ButtonAt(glm::vec2 pixel) const {
  // The graphic hit may be a button's label, so the search climbs the parents. It stops at the
  // nearest button, even one that is not interactable.
  for (GameObject* o = Raycast(pixel); o; o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr)
    if (auto* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

const Button* UiSystem::PressedButton() const {
  GameObject* o = pressed_ ? engine_.Find(pressed_) : nullptr;
  return o ? o->GetComponent<Button>() : nullptr;
}

void UiSystem::ProcessInput(const Input& input) {
  bool down = false, up = false;
  glm::vec2 at = input.mousePosition();
  if (input.touchCount() > 0) {
    const Touch& t = input.GetTouch(0);
    at = t.position;
    down = t.phase == TouchPhase::Began;
    up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A cancelled touch forgets the press and returns before the release step, so it never clicks.
    if (t.phase == TouchPhase::Canceled) {
      pressed_ = 0;
      return;
    }
  } else {
    down = input.GetMouseButtonDown();
    up = input.GetMouseButtonUp();
  }
  // Press is handled before release, so a mouse press and release reported in one call still
  // click.
  if (down) {
    Button* b = ButtonAt(at);
    pressed_ = b && b->interactable && b->enabled ? b->gameObject().Id() : 0;
  }
  if (up) {
    Button* b = ButtonAt(at);
    // Cleared before Click, so the callback already sees no pressed button. Pressing one button
    // and releasing over another leaves the ids different and clicks neither.
    const ObjectId was = std::exchange(pressed_, 0);
    if (b && was == b->gameObject().Id() && b->interactable && b->IsActiveAndEnabled()) b->Click();
  }
}

}  // namespace engine::ui
