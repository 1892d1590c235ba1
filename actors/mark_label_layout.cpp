/*
 * Projects the visible score labels to padded pixel boxes, stacks overlapping boxes upwards, then
 * moves the labels by the matching world distance. It relies on each label returning to its follow
 * point in Update; otherwise the lifts would add up from frame to frame.
 */
#include "actors/mark_label_layout.h"

#include <algorithm>
#include <cmath>

#include "actors/mark_label.h"
#include "actors/screen_projection.h"
#include "actors/screen_sized.h"
#include "engine/engine.h"

namespace {

// Boxes that merely touch do not overlap.
bool Overlap(glm::vec2 centreA, glm::vec2 halfA, glm::vec2 centreB, glm::vec2 halfB) {
  return std::fabs(centreA.x - centreB.x) < halfA.x + halfB.x && std::fabs(centreA.y - centreB.y) < halfA.y + halfB.y;
}

}  // namespace

void MarkLabelLayout::LateUpdate() {
  if (!camera_) camera_ = engine().FindComponent<engine::Camera>();
  if (!camera_) return;
  const engine::Screen& screen = engine().screen();
  boxes_.clear();
  for (MarkLabel* label : MarkLabel::All()) {
    // A label whose dart has gone stays where it was: it is not moved, so it does not drift.
    if (!label->FollowObj || !label->TextRef || label->TextRef->text.empty() ||
        !label->gameObject().ActiveInHierarchy())
      continue;
    const ScreenPoint at = ProjectToScreen(*camera_, screen, label->transform().Position());
    // At or behind the camera there is no usable screen position.
    if (at.depth <= 0.01f) continue;
    const auto* sized = label->gameObject().GetComponent<ScreenSized>();
    const float height = label->TextRef->characterSize *
                         (sized ? sized->PixelsPerUnit() : 1.0f / UnitsPerPixel(*camera_, screen, at.depth));
    const float width = static_cast<float>(label->TextRef->text.size()) * CharacterWidth * height;
    boxes_.push_back({label, at.pixel, glm::vec2(width, height) * 0.5f + height * Padding, at.depth});
  }
  // From the lowest on the screen up, each label goes above any placed one it would cover.
  std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) {
    return a.centre.y != b.centre.y ? a.centre.y < b.centre.y : a.centre.x < b.centre.x;
  });
  for (size_t i = 0; i < boxes_.size(); ++i) {
    Box& box = boxes_[i];
    const float wanted = box.centre.y;
    // Rising above one box can run into another already checked, so the scan repeats until nothing
    // overlaps. Moves only go up, so it ends.
    for (bool moved = true; moved;) {
      moved = false;
      for (size_t j = 0; j < i; ++j) {
        const Box& below = boxes_[j];
        if (!Overlap(box.centre, box.half, below.centre, below.half)) continue;
        // With both half heights 10, a lower centre at 100 and Gap 0.12, the new centre is 100 +
        // 10 + 10 + 2.4 = 122.4.
        box.centre.y = below.centre.y + below.half.y + box.half.y + Gap * box.half.y * 2.0f;
        moved = true;
      }
    }
    const float lift = box.centre.y - wanted;
    if (lift > 0.0f) {
      auto& t = box.label->transform();
      // The lift is in pixels, so it is scaled at the label's own depth and applied along the
      // camera's up, which keeps it vertical on the screen.
      t.SetPosition(t.Position() + camera_->transform().Up() * (lift * UnitsPerPixel(*camera_, screen, box.depth)));
    }
  }
}
