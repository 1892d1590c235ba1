#pragma once
// Draws a frame of the engine: the 3D scene (meshes, then effects), then the interface canvases on top.
// Needs a current GLES 3 context (the window's). GPU resources are made on construction or on first use and
// reused after, so a steady frame allocates nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/font_files.h"
#include "platform/render_settings.h"
#include "platform/render_stats.h"

namespace engine {
class Engine;
}

namespace platform {

class EffectsRenderer;
class GlyphTexture;
class PictureAtlas;
class QuadIndices;
class SceneRenderer;
class UiRenderer;
struct SceneView;

struct RendererOptions {
  SceneSettings scene;
  // Where the interface fonts are looked for.
  std::vector<std::filesystem::path> fontFolders = SystemFontFolders();
  // Sorting layers of sprites and 3D texts, bottom first; unnamed layers draw above these.
  std::vector<std::string> sortingLayers{"Default"};
};

class Renderer {
 public:
  // Throws GlError when a shader does not build.
  explicit Renderer(engine::Engine& engine, const RendererOptions& options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into the bound framebuffer of `size` pixels.
  void Draw(engine::Engine& engine, glm::ivec2 size);
  const RenderStats& stats() const { return stats_; }
  // The camera's view of the last frame.
  const SceneView& view() const;
  // What draws the interface text, e.g. "Comfortaa-Bold.ttf".
  const std::string& fontName() const;

 private:
  std::unique_ptr<GlyphTexture> glyphs_;
  std::unique_ptr<PictureAtlas> pictures_;
  std::unique_ptr<QuadIndices> quads_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<EffectsRenderer> effects_;
  std::unique_ptr<UiRenderer> ui_;
  RenderStats stats_;
  int64_t framesDrawn_ = 0;
};

}  // namespace platform
