/*
 * Finds where a ray first enters one collision shape. RayShape moves the ray into the shape's own
 * frame, picks the test for the shape's type, then applies the distance limit and turns the local
 * normal back to world space. Box, sphere, capsule and cylinder are solved in closed form; capsule
 * and cylinder share RaySide for their curved wall and let their ends compete with it for the
 * smallest distance. Other types go to Bullet's cast in world space. The local tests know nothing
 * of the maximum distance, and their outputs count only when they return true.
 */
#include "engine/physics/ray_shapes.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics {
namespace {

// RaySide compares this with a squared length, the slab and cap tests with a single direction
// component.
constexpr btScalar kParallel = btScalar(1e-12);

struct Local {
  btVector3 origin;
  btVector3 direction;
};

// The origin takes the whole inverse transform, the direction only the rotation, whose transpose
// is its inverse. Lengths survive, so a distance found locally is also the world distance.
Local ToLocal(const btTransform& world, const btVector3& from, const btVector3& direction) {
  return {world.invXform(from), world.getBasis().transpose() * direction};
}

// Entry distance of a ray into a ball at `center`; false when it starts inside or misses.
bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& center, btScalar radius,
               btScalar& t) {
  const btVector3 oc = origin - center;
  const btScalar c = oc.length2() - radius * radius;
  if (c < 0) return false;
  // With a unit direction the quadratic's leading coefficient is 1. From 5 m away, aimed at the
  // centre of a ball of radius 1: b = -5, c = 24, discriminant 1, so t = 5 - 1 = 4.
  const btScalar b = oc.dot(direction);
  const btScalar discriminant = b * b - c;
  if (b > 0 || discriminant < 0) return false;
  t = -b - std::sqrt(discriminant);
  return true;
}

// Entry distance into the infinite cylinder of `radius` about local axis `axis`, where the axial coordinate
// at entry lies within +-halfLength.
bool RaySide(const Local& r, int axis, btScalar radius, btScalar halfLength, btScalar& t, btVector3& normal) {
  // Dropping the axial part leaves a circle test in the plane across the axis. The shortened
  // direction is no longer unit, so its squared length `a` has to stay in the formula.
  btVector3 o = r.origin, d = r.direction;
  o[axis] = 0;
  d[axis] = 0;
  const btScalar a = d.length2();
  if (a < kParallel) return false;
  const btScalar b = o.dot(d);
  const btScalar c = o.length2() - radius * radius;
  const btScalar discriminant = b * b - a * c;
  if (discriminant < 0) return false;
  const btScalar entry = (-b - std::sqrt(discriminant)) / a;
  if (entry < 0) return false;
  // A ray that crosses the wall beyond the ends can still enter through a cap or an end ball,
  // which the callers test themselves.
  if (std::abs(r.origin[axis] + entry * r.direction[axis]) > halfLength) return false;
  t = entry;
  normal = (o + d * entry) / radius;
  return true;
}

// Slab test: the ray is inside the box between its last entry into a pair of faces and its first
// exit from one. With half extents of 1, a ray from x = -5 along +x has near 4 and far 6, so it
// hits at 4 with normal -x.
bool RayBox(const btBoxShape& box, const Local& r, btScalar& t, btVector3& normal) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar near = -SIMD_INFINITY, far = SIMD_INFINITY;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the ray either stays between
    // them all along or misses.
    if (std::abs(r.direction[i]) < kParallel) {
      if (std::abs(r.origin[i]) > half[i]) return false;
      continue;
    }
    btScalar t1 = (-half[i] - r.origin[i]) / r.direction[i];
    btScalar t2 = (half[i] - r.origin[i]) / r.direction[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > near) {
      near = t1;
      axis = i;
    }
    far = std::min(far, t2);
    if (near > far) return false;
  }
  // The entry is also negative when the whole box lies behind the ray.
  if (axis < 0 || near < 0) return false;  // starts inside
  t = near;
  normal.setZero();
  normal[axis] = r.direction[axis] > 0 ? -1 : 1;
  return true;
}

bool RayCapsule(const btCapsuleShape& capsule, const Local& r, btScalar& t, btVector3& normal) {
  const int axis = capsule.getUpAxis();
  const btScalar radius = capsule.getRadius();
  const btScalar half = capsule.getHalfHeight();
  btVector3 nearest = r.origin;  // the origin's nearest point on the core segment
  nearest.setZero();
  nearest[axis] = std::clamp(r.origin[axis], -half, half);
  // This must cover the whole solid, as RaySphere only rejects starts inside its own ball. With
  // radius 0.5 and half 2, a ray from the middle along the axis would otherwise hit the far ball
  // from within, at 1.5.
  if ((r.origin - nearest).length2() <= radius * radius) return false;  // starts inside
  bool hit = RaySide(r, axis, radius, half, t, normal);
  for (const btScalar end : {-half, half}) {
    btVector3 center(0, 0, 0);
    center[axis] = end;
    btScalar te;
    // An end ball's surface inside the capsule is reached only after the ray has entered
    // elsewhere, so keeping the smallest distance discards it.
    if (RaySphere(r.origin, r.direction, center, radius, te) && (!hit || te < t)) {
      t = te;
      normal = (r.origin + r.direction * te - center) / radius;
      hit = true;
    }
  }
  return hit;
}

bool RayCylinder(const btCylinderShape& cylinder, const Local& r, btScalar& t, btVector3& normal) {
  const int axis = cylinder.getUpAxis();
  const btVector3 extents = cylinder.getHalfExtentsWithMargin();
  const btScalar half = extents[axis];
  const btScalar radius = extents[(axis + 1) % 3];
  btVector3 radial = r.origin;
  radial[axis] = 0;
  if (std::abs(r.origin[axis]) <= half && radial.length2() <= radius * radius) return false;  // starts inside
  bool hit = RaySide(r, axis, radius, half, t, normal);
  // A ray square to the axis never crosses a cap plane, and the division below would fail.
  if (std::abs(r.direction[axis]) >= kParallel)
    for (const btScalar side : {-1, 1}) {
      const btScalar tc = (side * half - r.origin[axis]) / r.direction[axis];
      // The nearer cap wins whichever comes first: with half 1, straight down from 5, the lower
      // cap gives 6 and the upper one then replaces it with 4. On a tie with the wall, the wall's
      // normal stays.
      if (tc < 0 || (hit && tc >= t)) continue;
      btVector3 p = r.origin + r.direction * tc;
      p[axis] = 0;
      if (p.length2() > radius * radius) continue;
      t = tc;
      normal.setZero();
      normal[axis] = side;
      hit = true;
    }
  return hit;
}

}  // namespace

bool RayShape(const btCollisionShape& shape, const btTransform& world, const btCollisionObject& object,
              const btVector3& from, const btVector3& direction, btScalar maxDistance, ShapeHit& hit) {
  const Local r = ToLocal(world, from, direction);
  btScalar t = 0;
  btVector3 normal(0, 1, 0);
  bool found = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: found = RayBox(static_cast<const btBoxShape&>(shape), r, t, normal); break;
    case SPHERE_SHAPE_PROXYTYPE:
      found = RaySphere(r.origin, r.direction, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), t);
      if (found) normal = (r.origin + r.direction * t).normalized();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: found = RayCapsule(static_cast<const btCapsuleShape&>(shape), r, t, normal); break;
    case CYLINDER_SHAPE_PROXYTYPE: found = RayCylinder(static_cast<const btCylinderShape&>(shape), r, t, normal); break;
    default: {
      // Hulls: Bullet's GJK cast, on the part of the ray near the shape.
      btVector3 lo, hi;
      shape.getAabb(world, lo, hi);
      // Distance to the box's centre plus its full diagonal reaches past every point of the shape.
      // A hull with a 2 m diagonal, 10 m away, is cast over 12 m even when maxDistance is 1000.
      const btScalar reach = std::min(maxDistance, (hi - lo).length() + (from - (lo + hi) * btScalar(0.5)).length());
      btCollisionWorld::ClosestRayResultCallback result(from, from + direction * reach);
      result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), from + direction * reach),
                                      const_cast<btCollisionObject*>(&object), &shape, world, result);
      // A fraction of zero means the ray began in the shape, which counts as a miss here as in the
      // exact tests.
      if (!result.hasHit() || result.m_closestHitFraction <= 0) return false;
      // The fraction is of the shortened ray, hence `reach` and not maxDistance.
      hit.distance = result.m_closestHitFraction * reach;
      hit.normal = result.m_hitNormalWorld.safeNormalize();
      return hit.distance <= maxDistance;
    }
  }
  if (!found || t > maxDistance) return false;
  hit.distance = t;
  hit.normal = (world.getBasis() * normal).safeNormalize();
  return true;
}

}  // namespace engine::physics
