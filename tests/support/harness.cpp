/*
 * Runs a whole engine for a test, one fixed step at a time and with no real waiting. Frame is the
 * centre: it passes the finger and mouse state to the input, ticks the engine once and drops a
 * finished touch. The input helpers set that state and run frames themselves, so each of them
 * moves the game on. Lookups by name throw when nothing fits, so a test stops with a clear message
 * instead of using a null pointer.
 */
#include "tests/support/harness.h"

#include <stdexcept>

#include "core/game_instances.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "scenes/scenes.h"

namespace deskdarts::testing {

Harness::Harness(HarnessOptions options) {
  // Only prefs is moved out of the options; the lines below still read the other fields.
  engine_ = std::make_unique<engine::Engine>(
      engine::Engine::Options{std::move(options.prefs), options.seed, DESKDARTS_RESOURCE_DIR});
  engine_->clock().Set(options.nowUtcMs);
  engine_->clock().SetUtcOffsetMinutes(options.utcOffsetMinutes);
  engine_->screen().Resize(options.screenWidth, options.screenHeight);
  scenes::RegisterScenes(*engine_);
}

Harness::~Harness() = default;

void Harness::LoadScene(const std::string& name) {
  engine_->scenes().LoadScene(name);
  Step();
}

void Harness::Frame() {
  engine::Input& input = engine_->input();
  if (finger_) {
    // A phase counts for a single frame. Without this a held finger would report Began again on
    // every frame.
    if (!touchReported_) finger_->phase = engine::TouchPhase::Stationary;
    input.SetTouches({*finger_});
  } else {
    input.SetTouches({});
  }
  input.SetMouse(mouse_, mouseHeld_);
  engine_->Tick(kFrame);
  touchReported_ = false;
  // Cleared after the tick, so the engine sees the end of the touch once and no touch on the next
  // frame.
  if (finger_ && (finger_->phase == engine::TouchPhase::Ended || finger_->phase == engine::TouchPhase::Canceled))
    finger_.reset();
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

// The half rounds to the nearest frame, so a product just under a whole number loses none: 1.2 s
// gives 72 frames.
void Harness::StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

// The condition is tested after a frame, so one frame runs even if it already holds. False means
// that maxFrames ran out.
bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Frame();
    if (done()) return true;
  }
  return false;
}

void Harness::ReportTouch(engine::TouchPhase phase, glm::vec2 pixel) {
  engine::Touch t;
  t.fingerId = 0;
  t.position = pixel;
  t.phase = phase;
  finger_ = t;
  touchReported_ = true;
  Frame();
}

void Harness::TouchDown(glm::vec2 pixel) { ReportTouch(engine::TouchPhase::Began, pixel); }
void Harness::TouchMove(glm::vec2 pixel) { ReportTouch(engine::TouchPhase::Moved, pixel); }
void Harness::TouchUp(glm::vec2 pixel) { ReportTouch(engine::TouchPhase::Ended, pixel); }
void Harness::TouchCancel(glm::vec2 pixel) { ReportTouch(engine::TouchPhase::Canceled, pixel); }

void Harness::Tap(glm::vec2 pixel) {
  TouchDown(pixel);
  TouchUp(pixel);
}

void Harness::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  TouchDown(from);
  // The last move lands exactly on `to`: with 4 frames it goes to a quarter, a half, three
  // quarters and the end. With the press and the release that takes 6 frames.
  for (int i = 1; i <= frames; ++i) TouchMove(from + (to - from) * (static_cast<float>(i) / frames));
  TouchUp(to);
}

void Harness::MouseDown(glm::vec2 pixel) {
  mouse_ = pixel;
  // Stays held on every later frame until MouseUp.
  mouseHeld_ = true;
  Frame();
}

void Harness::MouseUp(glm::vec2 pixel) {
  mouse_ = pixel;
  mouseHeld_ = false;
  Frame();
}

void Harness::PressKey(int keyCode) {
  engine_->input().PressKey(keyCode);
  Frame();
}

engine::GameObject& Harness::Object(std::string_view name) {
  engine::GameObject* o = engine_->FindByName(name);
  if (!o) throw std::runtime_error("no active object named \"" + std::string(name) + "\"");
  return *o;
}

glm::vec2 Harness::CentreOf(std::string_view name) {
  auto* rect = Object(name).GetComponent<engine::ui::RectTransform>();
  if (!rect) throw std::runtime_error("\"" + std::string(name) + "\" has no rectangle");
  return rect->PixelRect().Center();
}

void Harness::TapButton(std::string_view name) {
  if (!Object(name).GetComponent<engine::ui::Button>())
    throw std::runtime_error("\"" + std::string(name) + "\" is not a button");
  // Goes through a real touch at the button's centre, which takes two frames, and not straight to
  // its handler.
  Tap(CentreOf(name));
}

std::string Harness::TextOf(std::string_view name) {
  auto* text = Object(name).GetComponentInChildren<engine::ui::Text>();
  if (!text) throw std::runtime_error("\"" + std::string(name) + "\" has no text");
  return text->text;
}

void Relaunch(std::unique_ptr<Harness>& harness, HarnessOptions options) {
  // The old engine must be gone before the shared instances are reset. Assigning alone would build
  // the new harness while the old one still lived. References to the old harness are invalid from
  // here on.
  harness.reset();
  GameInstances::ResetForLaunch();
  harness = std::make_unique<Harness>(std::move(options));
}

}  // namespace deskdarts::testing
