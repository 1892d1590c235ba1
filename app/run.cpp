#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/autoplay.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/progress.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/headless.h"
#include "platform/windowed_run.h"
#include "scenes/scenes.h"

namespace app {
namespace {

std::unique_ptr<engine::Prefs> OpenPrefs(const Options& options) {
  const auto file = options.dataDir ? std::filesystem::path(*options.dataDir) / "prefs.sqlite3"
                                    : engine::Prefs::DefaultFile();
  return engine::Prefs::OpenFile(file);
}

platform::WindowedRunOptions WindowedOptions(const Options& options) {
  platform::WindowedRunOptions w;
  w.window.width = options.width;
  w.window.height = options.height;
  w.window.fullscreen = options.fullscreen;
  w.frames = options.frames;
  if (options.screenshot) {
    w.screenshot = *options.screenshot;
    if (!w.frames) w.frames = kScreenshotFrames;
  }
  return w;
}

uint64_t Seed(const Options& options) {
  if (options.seed != 0) return options.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int Run(const Options& options, const std::filesystem::path& resourceRoot) {
  std::unique_ptr<engine::Prefs> prefs;
  try {
    prefs = OpenPrefs(options);
  } catch (const engine::PrefsError& e) {
    std::fprintf(stderr, "deskdarts: %s\n", e.what());
    return 1;
  }
  engine::Engine engine({std::move(prefs), Seed(options), resourceRoot});
  if (options.nowUtcMs) engine.clock().Set(*options.nowUtcMs);
  // Runs that must repeat exactly (headless, screenshots) move a pinned clock with their fixed frames.
  engine.advanceClockWithFrames = (options.headless || options.screenshot) && options.nowUtcMs.has_value();
  scenes::RegisterScenes(engine);
  GameConfig::DevShortcuts = options.dev;

  try {
    if (options.level) Progress::SetLevel(*options.level);
    if (options.autoplayTo) {
      AutoplaySettings autoplay;
      autoplay.targetLevel = *options.autoplayTo;
      autoplay.seed = Seed(options);
      return RunAutoplay(engine, autoplay, stdout);
    }
    engine.scenes().LoadScene(scenes::FirstScene());
    if (options.headless) {
      const int frames = platform::RunHeadless(engine, options.frames.value_or(kHeadlessFrames));
      engine::log::Info("deskdarts: ran " + std::to_string(frames) + " frames (" +
                        std::to_string(engine.time().unscaledTime) + " s)");
    } else {
      platform::RunWindowed(engine, WindowedOptions(options));
    }
  } catch (const platform::WindowError& e) {
    // No silent fallback: a player asked for a window. Headless runs are asked for with --headless.
    std::fprintf(stderr, "deskdarts: %s\n(--headless runs without a window)\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "deskdarts: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace app
