#pragma once
// "Demo": a small scene that exercises the core while the game scene is being built. A ticker publishes an
// event every half second of game time; a counter handles it, stores the running total in the prefs and logs it.
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kDemoScene = "Demo";
// Prefs key of the demo's total, kept across launches.
inline constexpr const char* kDemoCountKey = "Demo.TickCount";

void BuildDemoScene(engine::Engine& engine);

}  // namespace scenes
