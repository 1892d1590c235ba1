#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/autoplay.h"
#include "app/balance.h"
#include "app/capture_file.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/progress.h"
#include "core/startup_notice.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/device_functions.h"
#include "platform/headless.h"
#include "platform/prefs_storage.h"
#include "platform/threads.h"
#include "platform/windowed_run.h"
#include "scenes/ua_helper.h"
#include "sdk/ad_mediation.h"
#include "sdk/device_services.h"
#include "sdk/publisher_sdk.h"
#include "sdk/review_service.h"
#include "scenes/scenes.h"

namespace app {
namespace {

std::filesystem::path PrefsFile(const Options& options) {
  return options.dataDir ? std::filesystem::path(*options.dataDir) / "prefs.sqlite3" : engine::Prefs::DefaultFile();
}

std::unique_ptr<engine::Prefs> OpenPrefs(const std::filesystem::path& file) {
  engine::Prefs::OpenOptions open;
  // A known key of another kind is damage: found before the game writes anything.
  open.expectedKind = [](std::string_view key) -> std::optional<engine::Prefs::Kind> {
    const auto kind = GameDataManager::DataKey::KindOf(key);
    if (!kind) return std::nullopt;
    return *kind == GameDataManager::StoredKind::String ? engine::Prefs::Kind::String : engine::Prefs::Kind::Int;
  };
  platform::ApplyPrefsStorage(open);
  return engine::Prefs::OpenFile(file, open);
}

// A damaged save was moved aside: the player is told on screen (the HUD takes the notice) and in the log.
void ReportRecovery(const engine::Prefs::Recovery& recovery) {
  std::string text = "Your saved progress could not be read, so a new game has started. The old file is kept as " +
                     recovery.keptAs.filename().string() + " beside it.";
  engine::log::Error("deskdarts:OpenPrefs " + recovery.keptAs.string() + " kept aside (" + recovery.reason +
                     "); starting with a fresh store");
  StartupNotice::Set(std::move(text));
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
  if (options.seed) return *options.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The platform's own ways of vibrating, telling reachability and opening links, where it has them.
void UsePlatformDevice() {
  platform::DeviceFunctions device = platform::PlatformDeviceFunctions();
  auto& services = sdk::DeviceServices::Instance();
  if (device.vibrate) services.SetVibrateHandler(std::move(device.vibrate));
  if (device.networkReachable) services.SetReachabilityHandler(std::move(device.networkReachable));
  if (device.openUrl) services.SetOpenUrlHandler(std::move(device.openUrl));
}

// The outside services' stand-ins as the command line sets them up.
void ConfigureServices(const Options& options, const std::filesystem::path& dataFolder) {
  sdk::AdMediationSettings ads;
  ads.fill = sdk::ParseAdFill(options.ads).value_or(sdk::AdFill::Flaky);
  ads.seed = Seed(options) ^ 0xad5eedull;
  ads.ownThread = platform::CanStartThreads();
  sdk::AdMediation::Instance().Configure(ads);

  sdk::PublisherSettings publisher;
  if (options.remoteConfig) publisher.remoteConfigFile = *options.remoteConfig;
  publisher.dataFolder = dataFolder;
  sdk::PublisherSdk::Instance().Configure(std::move(publisher));

  sdk::ReviewSettings review;
  review.interactive = !options.headless;
  sdk::ReviewService::Instance().Configure(review);

  if (options.offline) sdk::DeviceServices::Instance().ForceReachability(false);
}

}  // namespace

int Run(const Options& options, const std::filesystem::path& resourceRoot) {
  // The balance report plays in child processes; this one only gathers.
  if (options.balanceLevels) return RunBalanceCommand(options);
  std::unique_ptr<engine::Prefs> prefs;
  std::filesystem::path file;
  try {
    file = PrefsFile(options);
    prefs = OpenPrefs(file);
  } catch (const engine::PrefsInUseError&) {
    std::fprintf(stderr, "deskdarts: the data folder %s is in use by another deskdarts; close it first\n",
                 file.parent_path().c_str());
    return 1;
  } catch (const engine::PrefsError& e) {
    std::fprintf(stderr, "deskdarts: %s\n", e.what());
    return 1;
  }
  if (options.capture) {
    try {
      capture::Set(ReadCaptureFile(*options.capture));
    } catch (const CaptureFileError& e) {
      std::fprintf(stderr, "deskdarts: %s\n", e.what());
      return 1;
    }
  }
  if (prefs->Recovered()) ReportRecovery(*prefs->Recovered());
  // On the heap: the platform's frame loop may keep the engine after Run returns.
  auto owned = std::make_unique<engine::Engine>(engine::Engine::Options{std::move(prefs), Seed(options), resourceRoot});
  engine::Engine& engine = *owned;
  // Runs that must repeat exactly (headless, screenshots) move a set clock with their fixed frames, from
  // --now or from the time they start; a window's clock runs on with real time.
  const bool fixedFrames = options.headless || options.screenshot;
  if (fixedFrames)
    engine.clock().Set(options.nowUtcMs.value_or(engine.clock().NowUtcMs()));
  else if (options.nowUtcMs)
    engine.clock().SetRunning(*options.nowUtcMs);
  engine.clock().UseSystemZone();
  engine.advanceClockWithFrames = fixedFrames;
  UsePlatformDevice();
  ConfigureServices(options, file.parent_path());
  scenes::RegisterScenes(engine);
  GameConfig::DevShortcuts = options.dev;

  try {
    if (options.level) Progress::SetLevel(*options.level);
    if (options.autoplayTo) {
      AutoplaySettings autoplay = SettingsFor(ParseBotProfile(options.bot).value_or(BotProfile::Expert));
      autoplay.targetLevel = *options.autoplayTo;
      autoplay.seed = Seed(options);
      if (options.maxAttempts) autoplay.maxAttempts = *options.maxAttempts;
      std::unique_ptr<std::FILE, int (*)(std::FILE*)> report(nullptr, std::fclose);
      if (options.autoplayReport) {
        report.reset(std::fopen(options.autoplayReport->c_str(), "w"));
        if (!report) {
          std::fprintf(stderr, "deskdarts: cannot write %s\n", options.autoplayReport->c_str());
          return 1;
        }
        autoplay.report = report.get();
      }
      return RunAutoplay(engine, autoplay, stdout);
    }
    engine.scenes().LoadScene(scenes::FirstScene());
    if (options.headless) {
      const int frames = platform::RunHeadless(engine, options.frames.value_or(kHeadlessFrames));
      engine::log::Info("deskdarts: ran " + std::to_string(frames) + " frames (" +
                        std::to_string(engine.time().unscaledTime) + " s)");
    } else {
      platform::RunGameLoop(std::move(owned), WindowedOptions(options));
    }
  } catch (const platform::WindowError& e) {
    // No silent fallback: a player asked for a window. Headless runs are asked for with --headless.
    std::fprintf(stderr, "deskdarts: %s\n(--headless runs without a window)\n", e.what());
    return 1;
  } catch (const engine::PrefsError& e) {
    // Playing on unsaved would lose what the player earns from here: stop, keeping the last committed state.
    std::fprintf(stderr, "deskdarts: %s\n(the game stopped; the progress saved before this is kept in %s)\n", e.what(),
                 file.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "deskdarts: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace app
