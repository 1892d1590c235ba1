#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/headless.h"
#include "scenes/scenes.h"

namespace app {
namespace {

std::unique_ptr<engine::Prefs> OpenPrefs(const Options& options) {
  const auto file = options.dataDir ? std::filesystem::path(*options.dataDir) / "prefs.sqlite3"
                                    : engine::Prefs::DefaultFile();
  return engine::Prefs::OpenFile(file);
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
  engine.advanceClockWithFrames = options.headless && options.nowUtcMs.has_value();
  scenes::RegisterScenes(engine);

  if (!options.headless) engine::log::Info("deskdarts: no window backend yet; running headless");
  try {
    engine.scenes().LoadScene(scenes::FirstScene());
    const int frames = platform::RunHeadless(engine, options.frames);
    engine::log::Info("deskdarts: ran " + std::to_string(frames) + " frames (" +
                      std::to_string(engine.time().unscaledTime) + " s)");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "deskdarts: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace app
