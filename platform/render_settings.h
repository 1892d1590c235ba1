#pragma once
// Settings of the 3D pass.

namespace platform {

struct SceneSettings {
  // Texels along each side of the shadow map, and on a software renderer (where the map's pass would take
  // half the frame at the full size).
  int shadowMapSize = 2048;
  int softwareShadowMapSize = 1024;
  // Metres from the camera within which shadows are drawn.
  float shadowDistance = 20.0f;
  // 0..1: how much of the direct light a shadow takes away.
  float shadowStrength = 0.7f;
};

}  // namespace platform
