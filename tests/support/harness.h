#pragma once
// A headless engine for scene tests: in-memory prefs, a seed and a set clock, with frames stepped at
// exactly 1/60 s and input given as a player gives it (touches, mouse, keys, button taps).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/engine.h"

namespace deskdarts::testing {

struct HarnessOptions {
  uint64_t seed = 1;
  // 2026-03-14 12:00:00 UTC.
  int64_t nowUtcMs = 1773489600000;
  int utcOffsetMinutes = 0;
  int screenWidth = 540;
  int screenHeight = 960;
  // Prefs to start from; in memory when null.
  std::unique_ptr<engine::Prefs> prefs;
};

class Harness {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Harness(HarnessOptions options = {});
  ~Harness();

  engine::Engine& engine() { return *engine_; }

  // Registers the game's scenes and loads one; returns after the frame in which the load happened.
  void LoadScene(const std::string& name);

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until `done` is true (checked after each frame); false when `maxFrames` ran out.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60);

  // Touch 0, one frame each. While the finger stays down, frames without a call report it stationary.
  void TouchDown(glm::vec2 pixel);
  void TouchMove(glm::vec2 pixel);
  void TouchUp(glm::vec2 pixel);
  void TouchCancel(glm::vec2 pixel);
  void Tap(glm::vec2 pixel);
  // Down at `from`, `frames` moves to `to`, up at `to`.
  void Drag(glm::vec2 from, glm::vec2 to, int frames);
  bool FingerDown() const { return finger_.has_value(); }

  // The left mouse button, one frame each.
  void MouseDown(glm::vec2 pixel);
  void MouseUp(glm::vec2 pixel);
  void PressKey(int keyCode);

  // Taps the centre of the active button object called `name`; throws when there is none.
  void TapButton(std::string_view name);
  // The text of the active Text component on the object called `name`; throws when there is none.
  std::string TextOf(std::string_view name);
  glm::vec2 CentreOf(std::string_view name);
  engine::GameObject& Object(std::string_view name);

 private:
  void ReportTouch(engine::TouchPhase phase, glm::vec2 pixel);
  void Frame();

  std::unique_ptr<engine::Engine> engine_;
  std::optional<engine::Touch> finger_;
  bool touchReported_ = false;
  bool mouseHeld_ = false;
  glm::vec2 mouse_{0.0f};
};

// A fresh process for the next case of a table: the engine goes, the launch state is reset, a new engine
// comes.
void Relaunch(std::unique_ptr<Harness>& harness, HarnessOptions options = {});

}  // namespace deskdarts::testing
