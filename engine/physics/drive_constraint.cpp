#include "engine/physics/drive_constraint.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Largest constraint-force mixing given to Bullet's solver: its update converges as mixing^iterations.
constexpr btScalar kMaxMixing = btScalar(0.5);

// Axis times angle (radians) of a rotation, angle in [0, pi].
btVector3 RotationVector(btQuaternion q) {
  if (q.w() < 0) q = -q;
  const btVector3 v(q.x(), q.y(), q.z());
  const btScalar s = v.length();
  if (s < btScalar(1e-7)) return v * 2;
  return v * (2 * std::atan2(s, q.w()) / s);
}

btScalar EffectiveMassInverse(const btRigidBody& a, const btRigidBody& b, const btVector3& la, const btVector3& aa,
                              const btVector3& lb, const btVector3& ab) {
  return a.getInvMass() * la.length2() + (a.getInvInertiaTensorWorld() * aa).dot(aa) + b.getInvMass() * lb.length2() +
         (b.getInvInertiaTensorWorld() * ab).dot(ab);
}

// A body's velocity along a row at the start of the solve: its velocity plus what this step's forces add.
btScalar RowVelocity(const btRigidBody& body, const btVector3& linear, const btVector3& angular, btScalar h) {
  const btVector3 v = body.getLinearVelocity() + body.getTotalForce() * (body.getInvMass() * h);
  const btVector3 w = body.getAngularVelocity() + body.getInvInertiaTensorWorld() * body.getTotalTorque() * h;
  return linear.dot(v) + angular.dot(w);
}

}  // namespace

bool DriveSettings::operator==(const DriveSettings& o) const {
  for (int i = 0; i < 3; ++i)
    if (linearLocked[i] != o.linearLocked[i] || angularLocked[i] != o.angularLocked[i] || !(linear[i] == o.linear[i]))
      return false;
  return twist == o.twist && swing == o.swing && targetPosition == o.targetPosition &&
         targetRotation == o.targetRotation;
}

DriveConstraint::DriveConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                                 const DriveSettings& settings)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), frameA_(frameA), frameB_(frameB), settings_(&settings) {}

void DriveConstraint::getInfo1(btConstraintInfo1* info) {
  const DriveSettings& s = *settings_;
  int rows = 0;
  for (int i = 0; i < 3; ++i)
    if (s.linearLocked[i] || Drives(s.linear[i])) ++rows;
  if (s.angularLocked[0] || Drives(s.twist)) ++rows;
  for (int i = 1; i < 3; ++i)
    if (s.angularLocked[i] || Drives(s.swing)) ++rows;
  info->m_numConstraintRows = rows;
  info->nub = 6 - rows;
}

void DriveConstraint::getInfo2(btConstraintInfo2* info) {
  const DriveSettings& s = *settings_;
  const btTransform trA = m_rbA.getCenterOfMassTransform() * frameA_;
  const btTransform trB = m_rbB.getCenterOfMassTransform() * frameB_;
  const btVector3 rA = trA.getOrigin() - m_rbA.getCenterOfMassPosition();
  const btVector3 rB = trB.getOrigin() - m_rbB.getCenterOfMassPosition();
  const btVector3 delta = trA.getOrigin() - trB.getOrigin();
  const btMatrix3x3& basisB = trB.getBasis();
  int row = 0;

  // Linear rows along B's joint axes, at the anchor points.
  for (int i = 0; i < 3; ++i) {
    const bool locked = s.linearLocked[i];
    if (!locked && !Drives(s.linear[i])) continue;
    const btVector3 n = basisB.getColumn(i);
    Row r{n, rA.cross(n), -n, -rB.cross(n), delta.dot(n) - (locked ? 0 : s.targetPosition[i])};
    WriteRow(info, row++, r, locked, s.linear[i]);
  }

  // Angular rows: locked axes hold the rest rotation, driven ones pull towards the target rotation.
  const btQuaternion qA = trA.getRotation();
  const btQuaternion qB = trB.getRotation();
  const btQuaternion qTarget = qB * s.targetRotation;
  const btVector3 lockError = RotationVector(qA * qB.inverse());
  const btVector3 driveError = RotationVector(qA * qTarget.inverse());
  const btMatrix3x3 targetBasis(qTarget);
  for (int i = 0; i < 3; ++i) {
    const bool locked = s.angularLocked[i];
    const JointDrive& drive = i == 0 ? s.twist : s.swing;
    if (!locked && !Drives(drive)) continue;
    const btVector3 n = locked ? basisB.getColumn(i) : targetBasis.getColumn(i);
    const btVector3 zero(0, 0, 0);
    Row r{zero, n, zero, -n, (locked ? lockError : driveError).dot(n)};
    WriteRow(info, row++, r, locked, drive);
  }
}

// A locked row removes its error at the solver's error-reduction rate.
//
// A drive row is a spring-damper integrated implicitly over the step h. As a soft constraint it reads
// J v' = c - g P, with P the row's impulse, compliance g = 1 / (h (h k + d)) and c = -k e / (h k + d); Bullet
// settles a row at J v' = c - (cfm / m) P, m being the row's effective mass, so cfm = m g. That is exact
// however the row couples to contacts and other rows, but Bullet's Gauss-Seidel update only converges for
// cfm < 1 (it diverges for a spring soft against its mass). Such a spring is one whose step impulse is
// small, and there the row instead applies the impulse of one implicit step on the row alone,
//   m (v' - v0) = -h (k (e + h v') + d v')  =>  v' = (m v0 - h k e) / (m + h (h k + d)),
// by aiming at v' with its impulse bounded to that amount (v0: the row's velocity as the solver starts,
// the step's forces included). Either way the force limit times the step bounds the impulse.
void DriveConstraint::WriteRow(btConstraintInfo2* info, int row, const Row& r, bool locked,
                               const JointDrive& drive) const {
  const int s = row * info->rowskip;
  for (int k = 0; k < 3; ++k) {
    info->m_J1linearAxis[s + k] = r.linearA[k];
    info->m_J1angularAxis[s + k] = r.angularA[k];
    info->m_J2linearAxis[s + k] = r.linearB[k];
    info->m_J2angularAxis[s + k] = r.angularB[k];
  }
  info->cfm[s] = 0;
  if (locked) {
    info->m_constraintError[s] = -r.error * info->erp * info->fps;
    info->m_lowerLimit[s] = -SIMD_INFINITY;
    info->m_upperLimit[s] = SIMD_INFINITY;
    return;
  }
  const btScalar h = btScalar(1) / info->fps;
  const btScalar k = drive.positionSpring;
  const btScalar d = drive.positionDamper;
  const btScalar limit =
      std::isfinite(drive.maximumForce) ? std::abs(btScalar(drive.maximumForce)) * h : btScalar(SIMD_INFINITY);
  const btScalar inverseMass = EffectiveMassInverse(m_rbA, m_rbB, r.linearA, r.angularA, r.linearB, r.angularB);
  if (inverseMass <= SIMD_EPSILON) {  // both ends immovable
    info->m_constraintError[s] = 0;
    info->m_lowerLimit[s] = info->m_upperLimit[s] = 0;
    return;
  }
  const btScalar m = 1 / inverseMass;
  const btScalar denominator = h * k + d;
  const btScalar cfm = m / (h * denominator);
  if (cfm <= kMaxMixing) {
    info->m_constraintError[s] = -r.error * k / denominator;
    info->cfm[s] = cfm;
    info->m_lowerLimit[s] = -limit;
    info->m_upperLimit[s] = limit;
    return;
  }
  const btScalar v0 = RowVelocity(m_rbA, r.linearA, r.angularA, h) + RowVelocity(m_rbB, r.linearB, r.angularB, h);
  const btScalar target = (m * v0 - h * k * r.error) / (m + h * denominator);
  const btScalar impulse = std::clamp(m * (target - v0), -limit, limit);
  info->m_constraintError[s] = target;
  info->m_lowerLimit[s] = std::min<btScalar>(0, impulse);
  info->m_upperLimit[s] = std::max<btScalar>(0, impulse);
}

}  // namespace engine::physics
