#pragma once
// Joints between the body of this object and a connected body (or the world).
//
// A joint acts on the Rigidbody of its object or of the nearest ancestor. It takes hold when it first
// takes part (its object active, itself enabled, its bodies in play) and keeps the relative pose of that
// moment as its rest pose; leaving play and coming back takes a new rest pose. Collisions between the two
// bodies are off while the joint holds. Drives and motions may change at any time and act from the next step.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>

#include "engine/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct JointRecord;
}

class Joint : public Component {
 public:
  ~Joint() override;

  // Null: the joint holds its body to the world.
  Rigidbody* connectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  // The connected body was destroyed: the joint holds nothing until SetConnectedBody is called again.
  bool connectionLost() const;

  // Where the joint sits, in this object's local space (scaled like its Transform).
  glm::vec3 anchor{0.0f};

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  std::shared_ptr<Rigidbody*> connected_;
  PhysicsWorld* world_ = nullptr;
  physics::JointRecord* record_ = nullptr;
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {};

// A spring drive: force = positionSpring x error - positionDamper x error rate, at most maximumForce.
// Solved implicitly, so any stiffness is stable.
struct JointDrive {
  float positionSpring = 0.0f;  // N per m (linear) or N m per radian (angular)
  float positionDamper = 0.0f;  // N s per m or N m s per radian
  float maximumForce = std::numeric_limits<float>::infinity();  // N or N m
  bool operator==(const JointDrive&) const = default;
};

enum class JointMotion { Free, Locked };

// Six degrees of freedom, each free (driven by its drive when the drive has a spring or damper) or locked.
// Axes: x = `axis`, y = `secondaryAxis` made perpendicular to it, z = x cross y, in this object's space.
class ConfigurableJoint : public Joint {
 public:
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};

  JointMotion xMotion = JointMotion::Free;
  JointMotion yMotion = JointMotion::Free;
  JointMotion zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free;
  JointMotion angularYMotion = JointMotion::Free;
  JointMotion angularZMotion = JointMotion::Free;

  // Linear drives along the joint's x, y and z axes.
  JointDrive xDrive, yDrive, zDrive;
  // Angular drives: twist about x, and swing about y and z.
  JointDrive angularXDrive, angularYZDrive;

  // Where the drives pull: the anchor's offset from its rest place, in the joint's axes (metres), and this
  // body's rotation relative to its rest rotation, in the joint's axes. Identity and zero: the rest pose.
  glm::vec3 targetPosition{0.0f};
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
