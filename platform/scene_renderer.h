#pragma once
// Draws the 3D scene: every active MeshRenderer through the active Camera, lit by the first active Light
// (lambert with ambient), with a soft shadow map for shadow casters, then transparent meshes back to front.
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/gl.h"
#include "platform/gl_program.h"
#include "platform/mesh_cache.h"
#include "platform/render_settings.h"
#include "platform/render_stats.h"
#include "platform/scene_view.h"
#include "platform/texture_cache.h"

namespace engine {
class Engine;
class MeshRenderer;
}  // namespace engine

namespace platform {

class SceneRenderer {
 public:
  explicit SceneRenderer(const SceneSettings& settings = {});
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Clears the bound framebuffer of `size` pixels to the camera's colour and draws the scene into it.
  // Returns false when there is no active camera (the frame is then cleared to a neutral sky colour).
  bool Draw(engine::Engine& engine, glm::ivec2 size, RenderStats& stats);
  // The view of the last frame drawn, for passes drawn over the scene.
  const SceneView& view() const { return view_; }
  MeshCache& meshes() { return meshes_; }

 private:
  struct Item {
    const engine::MeshRenderer* renderer;
    const GpuMesh* mesh;
    glm::mat4 model;
    float depth;  // along the camera's forward axis
  };
  void Collect(engine::Engine& engine, int64_t frame);
  bool DrawShadowMap(glm::vec3 lightForward, RenderStats& stats);
  void DrawItems(engine::Engine& engine, const std::vector<Item*>& items, RenderStats& stats);

  SceneSettings settings_;
  GlProgram lit_, depth_;
  struct {
    GLint model, normalMatrix, viewProjection, lightViewProjection, color, unlit, lightDirection, lightColor, ambient,
        shadowOn, shadowTexel, shadowStrength, cameraPosition, texture, shadowMap;
  } u_{};
  GLint depthModel_ = -1, depthViewProjection_ = -1;
  GLuint shadowFbo_ = 0, shadowDepth_ = 0;
  glm::mat4 lightViewProjection_{1.0f};
  glm::mat4 shadowReach_{1.0f};  // the camera's view-projection out to the shadow distance
  MeshCache meshes_;
  TextureCache textures_;
  SceneView view_;
  std::vector<Item> items_;
  std::vector<Item*> opaque_, transparent_;
};

}  // namespace platform
