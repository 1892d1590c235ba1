/*
 * Runs the start-up of the SDK and passes configuration reads and level reports to its two
 * helpers. Configure and AddReadyListener come first, then Initialize loads the files and sets a
 * countdown, and Advance runs it down and calls the listeners once. Reports do not wait for
 * readiness, but before Initialize there is no file for them to go to.
 */
#include "sdk/publisher_sdk.h"

#include <chrono>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"

namespace sdk {
namespace {

int64_t NowUtcMs() {
  // Report times follow the engine's clock while one is running, and the system clock otherwise.
  if (engine::Engine::HasCurrent()) return engine::Engine::Current().clock().NowUtcMs();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PublisherSdk& PublisherSdk::Instance() {
  static PublisherSdk instance;
  return instance;
}

void PublisherSdk::Configure(PublisherSettings settings) { settings_ = std::move(settings); }

void PublisherSdk::Reset() {
  settings_ = {};
  readyListeners_.clear();
  remote_.Clear();
  // An empty path closes the current file and opens none.
  analytics_.Open({});
  initialized_ = ready_ = false;
  untilReady_ = 0.0f;
  remoteReads_ = 0;
}

// Add listeners before the SDK is ready: Advance returns early afterwards and would not call a
// later one.
void PublisherSdk::AddReadyListener(std::function<void()> listener) { readyListeners_.push_back(std::move(listener)); }

void PublisherSdk::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  engine::log::Info("PublisherSdk: initialising");
  // A file named in the settings wins over the data folder and must exist; the one in the folder
  // is optional.
  if (settings_.remoteConfigFile)
    remote_.Load(*settings_.remoteConfigFile, true);
  else if (!settings_.dataFolder.empty())
    remote_.Load(settings_.dataFolder / kRemoteConfigFileName, false);
  analytics_.Open(settings_.dataFolder.empty() ? std::filesystem::path{}
                                               : settings_.dataFolder / AnalyticsLog::kFileName);
  untilReady_ = settings_.readySeconds;
}

void PublisherSdk::Advance(float realSeconds) {
  if (!initialized_ || ready_) return;
  // With 0.8 seconds and frames of 0.3 this leaves 0.5, 0.2 and then -0.1, so the third call makes
  // it ready. Even a wait of zero needs one Advance.
  untilReady_ -= realSeconds;
  if (untilReady_ > 0.0f) return;
  // Set before the listeners run, so they see Ready() as true and a nested Advance does not call
  // them again.
  ready_ = true;
  engine::log::Info("PublisherSdk: ready");
  // A listener may load a scene or add listeners: call the ones there are now, once.
  const std::vector<std::function<void()>> listeners = readyListeners_;
  for (const auto& listener : listeners)
    if (listener) listener();
}

int32_t PublisherSdk::GetRemoteConfigInt(std::string_view key, int32_t defaultValue) {
  ++remoteReads_;
  return remote_.GetInt(key, defaultValue);
}

void PublisherSdk::Report(std::string_view event, int32_t level, std::string_view name) {
  analytics_.Write(NowUtcMs(), event, level, name);
}

void PublisherSdk::LevelStarted(int32_t level) { Report("level_started", level, {}); }

void PublisherSdk::LevelCompleted(int32_t level, const std::function<void()>& onDone, std::string_view name) {
  Report("level_completed", level, name);
  // Runs before this method returns, even when the report could not be written, so the game's flow
  // does not depend on the file.
  if (onDone) onDone();
}

void PublisherSdk::LevelFailed(int32_t level, const std::function<void()>& onDone, std::string_view name) {
  Report("level_failed", level, name);
  if (onDone) onDone();
}

}  // namespace sdk
