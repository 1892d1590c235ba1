#include "actors/mark_label.h"

#include "actors/dart.h"
#include "engine/engine.h"

engine::ComponentList<MarkLabel>& MarkLabel::Made() {
  static engine::ComponentList<MarkLabel> made;
  return made;
}

const std::vector<MarkLabel*>& MarkLabel::All() { return Made().items(); }

void MarkLabel::OnCreate() { Made().Add(*this); }
void MarkLabel::OnDestroy() { Made().Remove(*this); }

void MarkLabel::Update() {
  // The follow point can go with its dart before the label does.
  if (FollowObj && FollowObj->IsDestroying()) FollowObj = nullptr;
  if (FollowObj != followed_) {
    // The follow points are parts of their dart: its side gives the colour.
    followed_ = FollowObj;
    dart_ = nullptr;
    for (const engine::Transform* t = FollowObj ? &FollowObj->transform() : nullptr; t && !dart_; t = t->Parent())
      dart_ = t->gameObject().GetComponent<Dart>();
    if (dart_ && TextRef && dart_->DartType >= 0 && dart_->DartType < static_cast<int>(SideColors.size()))
      TextRef->color = SideColors[static_cast<size_t>(dart_->DartType)];
  }
  if (FollowObj) transform().SetPosition(FollowObj->transform().Position());
  if (!camera_) camera_ = engine().FindComponent<engine::Camera>();
  if (!camera_) return;
  const float cameraZ = camera_->transform().Position().z;
  transform().SetEulerAngles({0.0f, cameraZ < transform().Position().z ? 0.0f : 180.0f, 0.0f});
}
