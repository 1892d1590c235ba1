#pragma once
// The Bullet constraint behind ConfigurableJoint: per axis a locked row, a spring-damper drive row solved
// implicitly (stable for any stiffness; the force limit bounds its impulse), or nothing. Internal to the
// physics world.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/joint.h"

namespace engine::physics {

// What the constraint reads each step; the world copies it from the component before every step.
struct DriveSettings {
  bool linearLocked[3] = {false, false, false};
  bool angularLocked[3] = {false, false, false};
  JointDrive linear[3];
  JointDrive twist;  // about x
  JointDrive swing;  // about y and z
  btVector3 targetPosition{0, 0, 0};
  btQuaternion targetRotation{0, 0, 0, 1};
  bool operator==(const DriveSettings& other) const;
};

// True when a drive pulls at all.
inline bool Drives(const JointDrive& d) { return d.positionSpring > 0.0f || d.positionDamper > 0.0f; }

class DriveConstraint : public btTypedConstraint {
 public:
  // Frames in each body's centre-of-mass frame; at rest they coincide in the world.
  DriveConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                  const DriveSettings& settings);

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  struct Row {
    btVector3 linearA, angularA, linearB, angularB;
    btScalar error;  // current position error along the row, metres or radians
  };
  void WriteRow(btConstraintInfo2* info, int row, const Row& r, bool locked, const JointDrive& drive) const;

  btTransform frameA_, frameB_;
  const DriveSettings* settings_;
};

}  // namespace engine::physics
