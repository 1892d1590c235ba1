/*
 * Stores each pose relative to its parent and derives world matrices and rotations on demand,
 * caching them under separate flags. World setters convert into the parent's space, store the
 * local value and mark the subtree stale, and the next getter recomputes by walking up the
 * parents. That walk fills in the ancestors first, which is why invalidation may stop at a child
 * already stale.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/game_object.h"

namespace engine {

glm::quat Euler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerAngles(const glm::quat& q) {
  // Inverse of Euler(): rotation = Ry * Rx * Rz; angles in [0, 360).
  const glm::mat3 m = glm::mat3_cast(q);
  // x from atan2, which keeps its precision near +-90 where asin does not. Near there the matrix entries
  // that give y and z are tiny and noisy, so z is taken from what is left once y and x are undone: the
  // three angles then rebuild the rotation even when y alone is off. At exactly +-90 y takes it all.
  const float sx = -m[2][1];
  // The third column of Ry * Rx * Rz is (sin y cos x, -sin x, cos y cos x), so this length is |cos
  // x| and x lands within -90..90.
  const float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
  const float x = std::atan2(sx, cx);
  const float y = cx > 1e-6f ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]);
  const glm::quat rest =
      glm::inverse(glm::angleAxis(y, glm::vec3(0, 1, 0)) * glm::angleAxis(x, glm::vec3(1, 0, 0))) * q;
  const float z = 2.0f * std::atan2(rest.z, rest.w);
  auto wrap = [](float rad) {
    float d = glm::degrees(rad);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding can turn a tiny negative angle into nearly a full turn, so that reads as 0; a plain
    // -90 becomes 270.
    if (d >= 359.9999f) d = 0.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

void Transform::MovedSubtree() {
  worldKnown_ = rotationKnown_ = false;
  for (Transform* child : children_)
    if (child->worldKnown_ || child->rotationKnown_) child->MovedSubtree();
}

glm::mat4 Transform::LocalToWorld() const {
  if (!worldKnown_) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldKnown_ = true;
  }
  return world_;
}

glm::vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const {
  if (!rotationKnown_) {
    worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    rotationKnown_ = true;
  }
  return worldRotation_;
}

// Multiplies per axis and ignores the rotations in between, so it is exact only while those do not
// mix axes of unequal scale.
glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(glm::vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Moved();
}

void Transform::SetRotation(glm::quat q) {
  // World rotation is parent * local, hence the inverse on the left; normalizing keeps rounding
  // errors from building up over repeated turns.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
  Moved();
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1)); }

// Needs an invertible matrix, so no scale on the way up to the root may be zero.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 dir = target - Position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::Rotate(glm::vec3 worldAxis, float degrees) {
  // Multiplying on the left turns about the world axis; on the right it would be a local one. The
  // axis must not be zero.
  SetRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis)) * Rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing a descendant as parent keeps the chain free of cycles, which the upward walks need in
  // order to end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Activity and world pose are read before relinking, because both depend on the old parent.
  const bool wasActive = owner_->ActiveInHierarchy();
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MovedSubtree();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 2 is stored as 3; an axis the parent flattens to 0
    // gets 0 instead of a division by zero.
    localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    Moved();
  }
  owner_->ActivationChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_)
    if (child->gameObject().name == name) return child;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // The index counts positions after this transform is taken out: in A, B, C, moving A to 1 gives
  // B, A, C. Too large an index puts it last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine
