/*
 * Builds the view-projection matrix of a directional light's shadow map. The constructor fixes a
 * rotation-only light view; casters, receivers and an optional camera frustum are then gathered,
 * in any order, as boxes in that space. Result combines them without changing them.
 */
#include "platform/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace platform {

void Box::Add(glm::vec3 p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

ShadowFit::ShadowFit(glm::vec3 lightForward) {
  const glm::vec3 f = glm::length(lightForward) > 1e-6f ? glm::normalize(lightForward) : glm::vec3(0, -1, 0);
  // lookAt has no solution when up is parallel to the view direction, so a nearly vertical light
  // takes z as its up.
  const glm::vec3 up = std::abs(f.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  view_ = glm::lookAt(glm::vec3(0.0f), f, up);
}

// A rotated box can have its extremes at any corner, so all eight are transformed; the bits of i
// pick the side, i = 5 giving hi.x, lo.y, hi.z.
Box ShadowFit::LightBox(glm::vec3 lo, glm::vec3 hi, const glm::mat4& model) const {
  const glm::mat4 m = view_ * model;
  Box b;
  for (int i = 0; i < 8; ++i)
    b.Add(glm::vec3(m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f)));
  return b;
}

void ShadowFit::AddCaster(glm::vec3 localMin, glm::vec3 localMax, const glm::mat4& model) {
  const Box b = LightBox(localMin, localMax, model);
  casters_.Add(b.min);
  casters_.Add(b.max);
  everything_.Add(b.min);
  everything_.Add(b.max);
}

void ShadowFit::AddReceiver(glm::vec3 localMin, glm::vec3 localMax, const glm::mat4& model) {
  const Box b = LightBox(localMin, localMax, model);
  everything_.Add(b.min);
  everything_.Add(b.max);
}

void ShadowFit::LimitTo(const glm::mat4& cameraViewProjection) {
  const glm::mat4 toLight = view_ * glm::inverse(cameraViewProjection);
  for (int i = 0; i < 8; ++i) {
    // Corners of the clip cube; dividing by w afterwards undoes the perspective.
    const glm::vec4 p = toLight * glm::vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
    frustum_.Add(glm::vec3(p) / p.w);
  }
  limited_ = true;
}

bool ShadowFit::Result(glm::mat4& lightViewProjection) const {
  if (casters_.Empty()) return false;
  glm::vec3 lo = casters_.min, hi = casters_.max;
  if (limited_) {
    // Only x and y are narrowed: a caster outside the view in depth can still throw its shadow
    // into it.
    lo = glm::vec3(glm::max(glm::vec2(lo), glm::vec2(frustum_.min)), lo.z);
    hi = glm::vec3(glm::min(glm::vec2(hi), glm::vec2(frustum_.max)), hi.z);
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
  }
  // A small margin keeps the filter taps at the edge inside the map.
  const glm::vec2 margin = glm::max(glm::vec2(hi - lo) * 0.02f, glm::vec2(1e-3f));
  // The floor keeps the depth range from collapsing when everything lies in one plane across the
  // light.
  const float depthMargin = std::max((everything_.max.z - everything_.min.z) * 0.02f, 1e-2f);
  // The light looks along -z of its view: nearer things have larger z.
  const glm::mat4 projection = glm::ortho(lo.x - margin.x, hi.x + margin.x, lo.y - margin.y, hi.y + margin.y,
                                          -everything_.max.z - depthMargin, -everything_.min.z + depthMargin);
  lightViewProjection = projection * view_;
  return true;
}

}  // namespace platform
