#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the parent chain.
// Angles are in degrees; Euler angles apply z, then x, then y.
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

glm::quat Euler(glm::vec3 degrees);
glm::vec3 EulerAngles(const glm::quat& rotation);

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  glm::quat LocalRotation() const { return localRotation_; }
  glm::vec3 LocalScale() const { return localScale_; }
  glm::vec3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    Moved();
  }
  void SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    Moved();
  }
  void SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = Euler(degrees);
    Moved();
  }

  // World space.
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
  glm::vec3 LossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat q);
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }
  glm::mat4 LocalToWorld() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
  // Turns the forward axis towards `target`, keeping `worldUp` up.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
  void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  // Turns about a world axis by `degrees`.
  void Rotate(glm::vec3 worldAxis, float degrees);

  Transform* Parent() const { return parent_; }
  // With `worldPositionStays` the world pose is kept; otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // The first direct child with that name, or null.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;

 private:
  // The world pose of this subtree is to be worked out again. A transform whose pose is known has a parent
  // whose pose is known, so one already out of date has its whole subtree out of date.
  void Moved() {
    if (worldKnown_ || rotationKnown_) MovedSubtree();
  }
  void MovedSubtree();

  GameObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world matrix and rotation as last worked out, while the flags say they hold.
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldKnown_ = false;
  mutable bool rotationKnown_ = false;
};

}  // namespace engine
