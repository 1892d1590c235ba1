/*
 * Turns a collider's description into a Bullet shape with the object's scale already worked into
 * its dimensions, along with a volume. BuildShape drops the signs of sizes and holds them above a
 * minimum, except for hulls, whose points are scaled as they are. SetMarginForRole works on a
 * finished shape and changes only boxes and cylinders.
 */
#include "engine/physics/shape_factory.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::physics {
namespace {

// Below this a size is taken as this, so that no shape is degenerate.
constexpr float kMinimumSize = 1e-4f;
// Bullet pads a hull by its margin; a small one keeps hulls close to their points.
constexpr float kHullMargin = 0.005f;
// Margins of boxes and cylinders: Bullet's default for bodies, a thin one for colliders of their own.
constexpr float kBodyMargin = 0.04f;
constexpr float kStandaloneMargin = 0.004f;

// The larger of the two scales across the axis, since a round section cannot be stretched into an
// ellipse. A scale of (2, 1, 3) about y gives 3.
float Radial(glm::vec3 scale, int axis) {
  const glm::vec3 s = glm::abs(scale);
  return axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
}

}  // namespace

BuiltShape BuildShape(const ShapeDesc& desc, glm::vec3 scale) {
  const glm::vec3 absScale = glm::abs(scale);
  // Keeps a direction outside 0 to 2 from indexing past the scale's components.
  const int axis = std::clamp(desc.direction, 0, 2);
  const float pi = glm::pi<float>();
  BuiltShape built;
  switch (desc.kind) {
    case ShapeKind::Box: {
      const glm::vec3 half = glm::max(glm::abs(desc.size) * absScale * 0.5f, glm::vec3(kMinimumSize));
      built.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      built.volume = 8.0f * half.x * half.y * half.z;
      break;
    }
    case ShapeKind::Sphere: {
      // A ball stays a ball under uneven scale by taking the largest: radius 0.5 at scale (1, 2,
      // 3) becomes 1.5.
      const float r = std::max(std::abs(desc.radius) * std::max({absScale.x, absScale.y, absScale.z}), kMinimumSize);
      built.shape = std::make_unique<btSphereShape>(r);
      built.volume = 4.0f / 3.0f * pi * r * r * r;
      break;
    }
    case ShapeKind::Capsule: {
      const float r = std::max(std::abs(desc.radius) * Radial(scale, axis), kMinimumSize);
      // The height runs from tip to tip, while Bullet wants the distance between the end balls'
      // centres. Height 2 with radius 0.5 gives 1; height 0.6 would give -0.4, so it becomes 0 and
      // the capsule is a ball.
      const float length = std::max(std::abs(desc.height) * absScale[axis] - 2.0f * r, 0.0f);
      if (axis == 0)
        built.shape = std::make_unique<btCapsuleShapeX>(r, length);
      else if (axis == 1)
        built.shape = std::make_unique<btCapsuleShape>(r, length);
      else
        built.shape = std::make_unique<btCapsuleShapeZ>(r, length);
      built.volume = pi * r * r * length + 4.0f / 3.0f * pi * r * r * r;
      break;
    }
    case ShapeKind::Cylinder: {
      const float r = std::max(std::abs(desc.radius) * Radial(scale, axis), kMinimumSize);
      const float half = std::max(std::abs(desc.height) * absScale[axis] * 0.5f, kMinimumSize);
      // Bullet takes half extents per axis, so the half height must sit in the component of the
      // chosen axis.
      if (axis == 0)
        built.shape = std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
      else if (axis == 1)
        built.shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
      else
        built.shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
      built.volume = pi * r * r * 2.0f * half;
      break;
    }
    case ShapeKind::ConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      glm::vec3 lo(0.0f), hi(0.0f);
      bool first = true;
      if (desc.points)
        for (glm::vec3 p : *desc.points) {
          // The sign of the scale is kept here, so a negative scale mirrors the hull.
          const glm::vec3 q = p * scale;
          // Passing false puts off the bounds update, which is done once after the last point.
          hull->addPoint(btVector3(q.x, q.y, q.z), false);
          // The first point starts the box; otherwise the origin would always be counted in it.
          lo = first ? q : glm::min(lo, q);
          hi = first ? q : glm::max(hi, q);
          first = false;
        }
      // Missing or empty points still give the hull one vertex, and its volume then comes from the
      // minimum size.
      if (first) hull->addPoint(btVector3(0, 0, 0), false);
      hull->recalcLocalAabb();
      hull->setMargin(kHullMargin);
      const glm::vec3 extent = glm::max(hi - lo, glm::vec3(kMinimumSize));
      // The box around the points stands for the hull's volume, so a hull that fills only part of
      // its box counts as the full box.
      built.volume = extent.x * extent.y * extent.z;
      built.shape = std::move(hull);
      break;
    }
  }
  return built;
}

void SetMarginForRole(btCollisionShape& shape, bool standalone) {
  btVector3 half;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: half = static_cast<btBoxShape&>(shape).getHalfExtentsWithMargin(); break;
    case CYLINDER_SHAPE_PROXYTYPE: half = static_cast<btCylinderShape&>(shape).getHalfExtentsWithMargin(); break;
    // Hulls keep the margin set in BuildShape, and spheres and capsules stay as built.
    default: return;
  }
  // At most a tenth of the smallest half size, as Bullet does, so a thin shape keeps a core.
  const btScalar limit = half.minAxis() * btScalar(0.1);
  // With a smallest half size of 0.1 the limit is 0.01: a body's shape gets 0.01 instead of 0.04,
  // while a standalone one keeps 0.004.
  shape.setMargin(std::min<btScalar>(standalone ? kStandaloneMargin : kBodyMargin, limit));
}

}  // namespace engine::physics
