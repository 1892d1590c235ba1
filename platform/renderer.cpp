#include "platform/renderer.h"

#include "engine/engine.h"
#include "platform/effects_renderer.h"
#include "platform/scene_renderer.h"
#include "platform/ui_renderer.h"

namespace platform {

constexpr int kGlyphsWarmedPerFrame = 8;

Renderer::Renderer(engine::Engine& engine, const RendererOptions& options)
    : glyphs_(std::make_unique<GlyphTexture>(FindFonts(options.fontFolders))),
      pictures_(std::make_unique<PictureAtlas>(engine.resources())),
      quads_(std::make_unique<QuadIndices>()),
      scene_(std::make_unique<SceneRenderer>(options.scene)),
      effects_(std::make_unique<EffectsRenderer>(*glyphs_, *pictures_, *quads_)),
      ui_(std::make_unique<UiRenderer>(*glyphs_, *pictures_, *quads_)) {
  effects_->batch().sortingLayers = options.sortingLayers;
}

Renderer::~Renderer() = default;

const SceneView& Renderer::view() const { return scene_->view(); }
const std::string& Renderer::fontName() const { return glyphs_->atlas().faceName(); }

void Renderer::Draw(engine::Engine& engine, glm::ivec2 size) {
  stats_ = {};
  // A few glyphs a frame from the second on, until the HUD's whole alphabet is at hand: the first frame
  // waits only for its own.
  if (framesDrawn_++ > 0) glyphs_->atlas().WarmUp(kGlyphsWarmedPerFrame);
  if (scene_->Draw(engine, size, stats_)) effects_->Draw(engine, scene_->view(), stats_);
  ui_->Draw(engine, size, stats_);
}

}  // namespace platform
