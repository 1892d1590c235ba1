#pragma once
// Conversions between glm and Bullet, and an object's world pose read straight from its Transform chain.
// Internal to the physics world.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/game_object.h"

namespace engine::physics {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// World position, rotation and scale of an object, composed the way Transform composes them.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool operator==(const Pose&) const = default;
};

// The rigid part of a pose (scale dropped) as a Bullet transform.
inline btTransform ToBt(const Pose& pose) {
  return btTransform(ToBt(glm::normalize(pose.rotation)), ToBt(pose.position));
}

inline glm::vec3 TransformPoint(const Pose& pose, glm::vec3 local) {
  return pose.position + pose.rotation * (pose.scale * local);
}

// The Transform's world pose and whether it is active in the hierarchy, in one walk up the parent chain.
// `visit` sees each object from this one up, for lookups on the way.
template <class Visit>
Pose WalkUp(const Transform& transform, bool& active, int& depth, Visit&& visit) {
  Pose pose{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
  active = transform.gameObject().ActiveSelf();
  depth = 0;
  visit(transform.gameObject());
  for (const Transform* p = transform.Parent(); p; p = p->Parent()) {
    pose.position = p->LocalPosition() + p->LocalRotation() * (p->LocalScale() * pose.position);
    pose.rotation = p->LocalRotation() * pose.rotation;
    pose.scale = p->LocalScale() * pose.scale;
    active = active && p->gameObject().ActiveSelf();
    ++depth;
    visit(p->gameObject());
  }
  return pose;
}

}  // namespace engine::physics
