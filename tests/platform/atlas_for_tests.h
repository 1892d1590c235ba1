#pragma once
// A glyph atlas for tests that need text but no particular font: the system's interface font, or the
// built-in block font (its missing-font error is kept out of the test output).
#include <memory>

#include "engine/log.h"
#include "platform/glyph_atlas.h"

namespace platform::test {

inline std::unique_ptr<GlyphAtlas> AnyGlyphAtlas() {
  const FontFiles fonts = FindFonts();
  if (!fonts.primary.empty() || !fonts.fallback.empty()) return std::make_unique<GlyphAtlas>(fonts);
  const auto previous = engine::log::SetSink([](engine::LogLevel, std::string_view) {});
  auto atlas = std::make_unique<GlyphAtlas>(FontFiles{});
  engine::log::SetSink(previous);
  return atlas;
}

}  // namespace platform::test
