#include "platform/windowed_run.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <memory>
#include <thread>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/openal_output.h"
#include "platform/screenshot.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Installs the sound output for the run and takes it away after.
struct InstalledAudio {
  explicit InstalledAudio(bool open) : output(open ? std::make_unique<OpenAlOutput>() : nullptr) {
    if (output) engine::SetAudio(output.get());
  }
  ~InstalledAudio() {
    if (output) engine::SetAudio(nullptr);
  }
  std::unique_ptr<OpenAlOutput> output;
};

// Sleeps to the next frame's deadline at `fps`; a frame that ran late moves the deadlines instead of
// rushing the next ones.
class FramePacer {
 public:
  void Wait(int fps) {
    const Clock::time_point now = Clock::now();
    if (fps <= 0 || !started_) {
      next_ = now;
      started_ = fps > 0;
      return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    next_ += period;
    if (now > next_ + period)
      next_ = now;
    else if (now < next_)
      std::this_thread::sleep_until(next_);
  }

 private:
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace

int RunWindowed(engine::Engine& engine, const WindowedRunOptions& options) {
  Window window(options.window);
  Renderer renderer(engine, options.renderer);
  InstalledAudio audio(options.sound && !options.screenshot);
  const bool fixedSteps = options.screenshot.has_value();
  // With a target rate the pacer keeps time; the display's refresh only when it matches (or none is set).
  int swapInterval = -1, pacedRate = 0;
  // Asked once: a video mode query is a round trip to the window system.
  const int refresh = window.RefreshRate();
  FramePacer pacer;
  engine::Picture shot;
  Clock::time_point last = Clock::now();
  // A screenshot is of the last frame: the first one unless a count is given.
  const int frames = options.frames.value_or(options.screenshot ? 1 : std::numeric_limits<int>::max());
  int frame = 0;
  while (!window.ShouldClose() && frame < frames) {
    const int fps = engine.time().targetFrameRate;
    if (swapInterval < 0 || fps != pacedRate) {
      const int wanted = fixedSteps ? 0 : (fps <= 0 || std::abs(refresh - fps) <= 2 ? 1 : 0);
      if (wanted != swapInterval) window.SetSwapInterval(swapInterval = wanted);
      pacedRate = fps;
    }

    window.PollInput(engine);
    const Clock::time_point now = Clock::now();
    const float delta = fixedSteps ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    last = now;
    const int loadsBefore = engine.scenes().LoadCount();
    engine.Tick(delta);
    ++frame;
    const bool shotFrame = options.screenshot && frame == frames;
    // A scene loaded at the end of this frame has not started yet (its level is not built): keep showing the
    // last picture and draw it from the next frame on.
    if (engine.scenes().LoadCount() == loadsBefore || shotFrame) {
      const glm::ivec2 size = window.FramebufferSize();
      renderer.Draw(engine, size);
      if (shotFrame) {
        ReadFramebuffer(size, shot);
        SavePng(shot, *options.screenshot);
        engine::log::Info("deskdarts: saved frame " + std::to_string(frame) + " to " + options.screenshot->string());
      }
      window.SwapBuffers();
    }
    if (!fixedSteps) pacer.Wait(fps);
  }
  if (options.screenshot && frame < frames)
    throw ScreenshotError("the window was closed after " + std::to_string(frame) + " frames, before frame " +
                          std::to_string(frames) + " could be saved to " + options.screenshot->string());
  return frame;
}

int RunGameLoop(std::unique_ptr<engine::Engine> engine, const WindowedRunOptions& options) {
  return RunWindowed(*engine, options);
}

}  // namespace platform
