// The frame loop in a browser: the page's animation frames drive Engine::Tick and the drawing, and a hidden
// page pauses the game as a window losing focus would (no frames, no sound, and no jump of game time after).
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/openal_output.h"
#include "platform/renderer.h"
#include "platform/web/browser_window.h"
#include "platform/windowed_run.h"

namespace platform {
namespace {

// Tells the page how the game is doing (platform/web/pre.js shows it): the first frame is drawn, the game
// stopped with an error.
EM_JS(void, deskdarts_first_frame, (), { Module.deskdartsFirstFrame && Module.deskdartsFirstFrame(); });
EM_JS(void, deskdarts_stopped, (const char* why), {
  Module.deskdartsStopped && Module.deskdartsStopped(UTF8ToString(why));
});

// The sound device's pause, from OpenAL's ALC_SOFT_pause_device.
void PauseSound(bool pause) {
  ALCcontext* context = alcGetCurrentContext();
  ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
  if (!device) return;
  using PauseFn = void (*)(ALCdevice*);
  auto fn = reinterpret_cast<PauseFn>(alcGetProcAddress(device, pause ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (fn) fn(device);
}

struct BrowserLoop {
  BrowserLoop(std::unique_ptr<engine::Engine> e, const WindowedRunOptions& options)
      : engine(std::move(e)),
        window(*engine, OnHidden, this),
        renderer(*engine, BrowserRenderer(options.renderer)),
        audio(options.sound ? std::make_unique<OpenAlOutput>() : nullptr) {
    if (audio) engine::SetAudio(audio.get());
  }

  // The interface font is the one the build packs into the page's files.
  static RendererOptions BrowserRenderer(RendererOptions options) {
    options.fontFolders = {"/fonts"};
    return options;
  }

  static void OnHidden(bool hidden, void* user) {
    auto& loop = *static_cast<BrowserLoop*>(user);
    if (hidden) {
      emscripten_pause_main_loop();
    } else {
      loop.last = emscripten_get_now();
      emscripten_resume_main_loop();
    }
    if (loop.audio) PauseSound(hidden);
  }

  static void Frame(void* user) {
    auto& loop = *static_cast<BrowserLoop*>(user);
    try {
      loop.RunFrame();
    } catch (const std::exception& e) {
      emscripten_cancel_main_loop();
      engine::log::Error(std::string("deskdarts: ") + e.what());
      deskdarts_stopped(e.what());
    }
  }

  void RunFrame() {
    window.PollInput();
    const double now = emscripten_get_now();
    const float delta = static_cast<float>((now - last) / 1000.0);
    last = now;
    const int loadsBefore = engine->scenes().LoadCount();
    engine->Tick(delta);
    // A scene loaded at the end of this frame has not started yet: the last picture stays on the canvas.
    if (engine->scenes().LoadCount() != loadsBefore) return;
    renderer.Draw(*engine, window.FramebufferSize());
    if (++drawn == 1) deskdarts_first_frame();
  }

  std::unique_ptr<engine::Engine> engine;
  BrowserWindow window;
  Renderer renderer;
  std::unique_ptr<OpenAlOutput> audio;
  double last = emscripten_get_now();
  long drawn = 0;
};

}  // namespace

int RunGameLoop(std::unique_ptr<engine::Engine> engine, const WindowedRunOptions& options) {
  // Lives as long as the page: the browser calls Frame until the tab goes.
  static std::unique_ptr<BrowserLoop> loop;
  loop = std::make_unique<BrowserLoop>(std::move(engine), options);
  emscripten_set_main_loop_arg(BrowserLoop::Frame, loop.get(), 0, EM_FALSE);
  return 0;
}

}  // namespace platform
