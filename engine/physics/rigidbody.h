#pragma once
// A rigid body: the solid colliders on its object and on descendants without a body of their own move
// with it as one compound.
//
// Dynamic bodies are moved by the simulation and write their pose to their Transform after each step;
// setting that Transform (or a parent's) teleports them, keeping their velocity. Kinematic bodies follow
// their Transforms: queries see them there at once, and the next step moves them there with the velocity
// of that move, so they push dynamic bodies in the way and carry jointed ones along; nothing pushes them.
// A body without solid colliders weighs as given, with the inertia of a half-metre ball.
// Fields are read at the next physics step or query; forces, impulses and velocities set here are applied
// then, in call order, after any change of mass or kind.
//
// One Rigidbody per object. Its centre of mass is the volume-weighted centre of its colliders (taken when
// they change); its inertia is taken about its object's axes.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"

namespace engine {

class PhysicsWorld;
namespace physics {
struct BodyRecord;
}

enum class ForceMode {
  Force,           // newtons, acting through the next step, scaled by 1 / mass
  Acceleration,    // metres per second squared through the next step, whatever the mass
  Impulse,         // newton seconds, whole at the start of the next step, scaled by 1 / mass
  VelocityChange,  // metres per second, whole at the start of the next step, whatever the mass
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;          // kilograms, > 0
  bool isKinematic = false;   // follows its Transform instead of the simulation; made dynamic, it starts at rest
  bool useGravity = true;
  float drag = 0.0f;          // linear drag, per second: velocity shrinks by 1 / (1 + drag x step) each step
  float angularDrag = 0.05f;  // the same for the angular velocity
  glm::bvec3 freezePosition{false};  // world axes the simulation may not move the body along
  glm::bvec3 freezeRotation{false};  // world axes it may not turn the body about

  // Metres per second, world space. After SetVelocity it reads the value set until the next step.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 metresPerSecond);
  // Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 radiansPerSecond);

  // Through the centre of mass; ignored while kinematic.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // At a world point, which also turns the body.
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Newton metres (Force), radians per second squared (Acceleration), N m s (Impulse), rad/s (VelocityChange).
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  // A body at rest for a while sleeps until something touches or moves it.
  bool IsSleeping() const;
  void WakeUp();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Joint;
  struct PendingOp {
    enum class Kind { Force, ForceAtPosition, Torque, SetVelocity, SetAngularVelocity, WakeUp } kind;
    glm::vec3 value{0.0f};
    glm::vec3 point{0.0f};
    ForceMode mode = ForceMode::Force;
  };
  void Queue(PendingOp op);

  PhysicsWorld* world_ = nullptr;
  physics::BodyRecord* record_ = nullptr;
  std::vector<PendingOp> pending_;
  std::optional<glm::vec3> setVelocity_;
  std::optional<glm::vec3> setAngularVelocity_;
  // Joints hold this rather than the pointer, so that a destroyed body is seen as gone.
  std::shared_ptr<Rigidbody*> life_;
};

}  // namespace engine
