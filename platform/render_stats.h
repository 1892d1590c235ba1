#pragma once
// What the last frame cost the GPU side: draw calls and triangles, by pass.
#include <cstdint>

namespace platform {

struct RenderStats {
  int drawCalls = 0;
  int shadowDrawCalls = 0;
  int uiDrawCalls = 0;
  int effectDrawCalls = 0;
  int64_t triangles = 0;
  int meshesDrawn = 0;
  int uiQuads = 0;
  int effectQuads = 0;
  bool shadowed = false;  // a shadow map was drawn
};

}  // namespace platform
