#pragma once
// The windowed backend's frame loop: input, Engine::Tick, draw, swap, paced at the engine's target frame rate.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/renderer.h"
#include "platform/window.h"

namespace engine {
class Engine;
}

namespace platform {

struct WindowedRunOptions {
  WindowOptions window;
  RendererOptions renderer;
  // Stop after this many frames; without it the run lasts until the window is closed.
  std::optional<int> frames;
  // Save the last frame here. Frames then step exactly 1/60 s and are not paced, so the picture shows the
  // same moment of the game on any machine.
  std::optional<std::filesystem::path> screenshot;
  // Open the sound device (off for tests and screenshots that want no sound).
  bool sound = true;
};

// Runs the engine in a window; returns the number of frames run. Throws WindowError when no window can be
// opened, ScreenshotError when the screenshot cannot be saved.
int RunWindowed(engine::Engine& engine, const WindowedRunOptions& options);

// Runs the game for the rest of the program. On the desktop this is RunWindowed, and the engine goes when the
// window closes. In a browser the page drives the frames: it returns at once (0 frames) and the loop keeps the
// engine for the page's life. Throws WindowError when there is nothing to draw in.
int RunGameLoop(std::unique_ptr<engine::Engine> engine, const WindowedRunOptions& options);

}  // namespace platform
