// The whole game headless: levels the autoplay bot plays per second, the scene load, and the logic's time
// (and C++ allocations) per frame in a level with 20 darts standing on the desk while the player aims.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "actors/dart.h"
#include "actors/player_ai.h"
#include "app/autoplay.h"
#include "bench/allocations.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_instances.h"
#include "core/progress.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "game/game_controller.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"
#include "sdk/ad_mediation.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each benchmark is a launch of its own: no state of an earlier one's engine survives into it.
struct QuietLog {
  QuietLog() : previous(engine::log::SetSink([](engine::LogLevel, std::string_view) {})) {
    GameInstances::ResetForLaunch();
  }
  ~QuietLog() { engine::log::SetSink(previous); }
  engine::log::Sink previous;
};

// Levels 1 to 25 (every kind: ordinary, reward, match, the challenges the bot takes) from a fresh install,
// per iteration, on this one thread. No advert loads: an advert is seconds of waiting, not work.
void BM_AutoplayLevels(benchmark::State& state) {
  QuietLog quiet;
  sdk::AdMediationSettings ads;
  ads.fill = sdk::AdFill::Never;
  sdk::AdMediation::Instance().Configure(ads);
  std::FILE* out = std::fopen("/dev/null", "w");
  int levels = 0;
  for (auto _ : state) {
    GameInstances::ResetForLaunch();
    sdk::AdMediation::Instance().Configure(ads);
    engine::Engine engine({nullptr, 7, DESKDARTS_RESOURCE_DIR});
    scenes::RegisterScenes(engine);
    app::AutoplaySettings settings;
    settings.targetLevel = 26;
    settings.seed = 7;
    if (app::RunAutoplay(engine, settings, out) != 0) state.SkipWithError("the bot did not get through");
    levels += settings.targetLevel - 1;
  }
  std::fclose(out);
  state.SetItemsProcessed(levels);
  state.counters["levels_per_s"] = benchmark::Counter(levels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayLevels)->Unit(benchmark::kMillisecond);

// One load of the game scene at an ordinary level, up to its start screen: the builder, the level set-up and
// the first frame.
void BM_LoadGameScene(benchmark::State& state) {
  QuietLog quiet;
  engine::Engine engine({nullptr, 11, DESKDARTS_RESOURCE_DIR});
  scenes::RegisterScenes(engine);
  Progress::SetLevel(4);
  for (auto _ : state) {
    engine.scenes().LoadScene(scenes::kGameScene);
    engine.Tick(kFrame);
    engine.Tick(kFrame);
  }
  state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

// A level of ten darts a side, all thrown onto the desk at scripted spots, then the player's finger held
// down for the eleventh: one frame of that.
class TwentyDarts {
 public:
  TwentyDarts() : engine_({nullptr, 3, DESKDARTS_RESOURCE_DIR}) {
    GameConfig::DartsPerLevel = 11;
    scenes::RegisterScenes(engine_);
    Progress::SetLevel(4);
    engine_.scenes().LoadScene(scenes::kGameScene);
    Step(1);
    controller_ = engine_.FindComponent<GameController>();
    controller_->TurnIndex = 0;
    controller_->EnableMarkAdders = false;
    std::vector<glm::vec3> mine, theirs;
    for (int i = 0; i < 10; ++i) {
      // Two rows each, 2 apart: every dart stands on the desk, none on another.
      mine.push_back({-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f, -4.0f + 2.0f * static_cast<float>(i / 5)});
      theirs.push_back({-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f, 1.0f + 2.0f * static_cast<float>(i / 5)});
    }
    controller_->TargetPositions = mine;
    engine_.FindComponent<PlayerAI>()->TargetPositions = theirs;
    Step(2);
    Tap({270.0f, 480.0f});
    while (controller_->ThrowCount < 10 && engine_.time().frameCount < 60 * 600) {
      if (controller_->AcceptInput) {
        Touch(engine::TouchPhase::Began, {270.0f, 260.0f});
        Touch(engine::TouchPhase::Moved, {270.0f, 320.0f});
        Touch(engine::TouchPhase::Ended, {270.0f, 320.0f});
      }
      Step(1);
    }
    // The opponent's tenth, then the player's turn again: aim and hold.
    while (!controller_->AcceptInput && engine_.time().frameCount < 60 * 700) Step(1);
    Touch(engine::TouchPhase::Began, {270.0f, 260.0f});
    Touch(engine::TouchPhase::Moved, {270.0f, 300.0f});
  }
  ~TwentyDarts() { GameConfig::DartsPerLevel = 3; }

  int StandingDarts() const { return static_cast<int>(controller_->GetStandDarts().size()); }
  // A frame with the finger resting on the screen.
  void HoldFrame() { Touch(engine::TouchPhase::Stationary, {270.0f, 300.0f}); }

 private:
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_.input().SetTouches({});
      engine_.Tick(kFrame);
    }
  }
  // Through a vector kept from frame to frame, as a platform backend reports touches.
  void Touch(engine::TouchPhase phase, glm::vec2 pixel) {
    touches_.resize(1);
    touches_[0].position = pixel;
    touches_[0].phase = phase;
    engine_.input().SetTouches(touches_);
    engine_.Tick(kFrame);
  }
  void Tap(glm::vec2 pixel) {
    Touch(engine::TouchPhase::Began, pixel);
    Touch(engine::TouchPhase::Ended, pixel);
  }

  engine::Engine engine_;
  std::vector<engine::Touch> touches_;
  GameController* controller_ = nullptr;
};

void BM_FrameWithTwentyDarts(benchmark::State& state) {
  QuietLog quiet;
  TwentyDarts level;
  if (level.StandingDarts() != 20) state.SkipWithError("the darts did not all stand");
  const size_t before = bench::AllocationsOnThisThread();
  for (auto _ : state) level.HoldFrame();
  const size_t allocations = bench::AllocationsOnThisThread() - before;
  state.counters["darts"] = level.StandingDarts();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithTwentyDarts)->Unit(benchmark::kMicrosecond);

}  // namespace
