#include "platform/mouse_touch.h"

namespace platform {

void MouseTouch::Press(glm::vec2 pixel) {
  position_ = pixel;
  // A second press before the first release reached a frame is dropped: a finger is down or it is not.
  if (finger_ || pressPending_) return;
  pressPending_ = true;
  pressedAt_ = pixel;
}

void MouseTouch::Release(glm::vec2 pixel) {
  position_ = pixel;
  if (!finger_ && !pressPending_) return;
  releasePending_ = true;
  releasedAt_ = pixel;
}

void MouseTouch::Move(glm::vec2 pixel) { position_ = pixel; }

void MouseTouch::Cancel() {
  if (finger_ && !releasePending_) cancelPending_ = true;
  // A press not yet reported never becomes a touch.
  if (pressPending_) pressPending_ = releasePending_ = false;
}

void MouseTouch::Report(engine::Input& input) {
  touches_.clear();
  engine::Touch t;
  t.fingerId = 0;
  if (pressPending_) {
    pressPending_ = false;
    finger_ = true;
    t.phase = engine::TouchPhase::Began;
    t.position = reported_ = pressedAt_;
    touches_.push_back(t);
    input.SetTouches(touches_);
    input.SetMouse(pressedAt_, true);
    return;  // a release in the same frame ends the touch on the next one
  }
  if (finger_) {
    if (releasePending_) {
      t.phase = engine::TouchPhase::Ended;
      t.position = releasedAt_;
    } else if (cancelPending_) {
      t.phase = engine::TouchPhase::Canceled;
      t.position = reported_;
    } else {
      t.phase = position_ == reported_ ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
      t.position = reported_ = position_;
    }
    touches_.push_back(t);
    if (releasePending_ || cancelPending_) finger_ = releasePending_ = cancelPending_ = false;
  }
  input.SetTouches(touches_);
  input.SetMouse(finger_ ? reported_ : (touches_.empty() ? position_ : touches_.front().position), finger_);
}

}  // namespace platform
