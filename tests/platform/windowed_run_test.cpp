// The windowed frame loop as `deskdarts --screenshot FILE --frames N` runs it, and what happens without a display.
#include "platform/windowed_run.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "platform/screenshot.h"
#include "tests/platform/scene_kit.h"

namespace platform {
namespace {

// Runs the windowed frame loop on a real engine and checks what it leaves behind: the frame count,
// the engine's clock and the pixels of the saved picture. The drawing test needs a display, so it
// first asks this helper, which counts a variable set to an empty string as no display, and it
// also skips on a WindowError. The remaining tests need no window: one removes both variables in a
// child process, the other saves a one-pixel picture into a missing folder.
bool CanOpenAWindow() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

TEST(WindowedRun, SavesTheLastOfNFixedStepFramesAsPng) {
  if (!CanOpenAWindow()) GTEST_SKIP() << "no display to draw in";
  const auto file = std::filesystem::path(::testing::TempDir()) / "deskdarts_run.png";
  // A picture left by an earlier run would satisfy the checks below even if this run saved
  // nothing.
  std::filesystem::remove(file);
  engine::Engine engine({});
  engine.BeginBuild();
  test::AddCamera(engine, {0, 1, -5}, {0, 0, 0}, {0.2f, 0.6f, 0.4f, 1.0f});
  engine.EndBuild();
  WindowedRunOptions options;
  options.window.width = 270;
  options.window.height = 480;
  options.window.visible = false;
  options.frames = 5;
  options.screenshot = file;
  options.sound = false;
  int frames = 0;
  try {
    frames = RunWindowed(engine, options);
  } catch (const WindowError& e) {
    GTEST_SKIP() << "no display to draw in: " << e.what();
  }
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(engine.time().frameCount, 5);
  // The clock advances by a fixed step, not by real time: 5 frames of 1/60 s give about 0.0833 s
  // however slowly they were drawn.
  EXPECT_NEAR(engine.time().unscaledTime, 5.0 / 60.0, 1e-6);
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "no PNG at " << file;
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  // Four channels were requested, so the offset is (240 * 270 + 135) * 4 = 259740 bytes. The scene
  // holds only a camera, so the centre shows its clear colour, about 51, 153, 102.
  const unsigned char* centre = pixels + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
  EXPECT_NEAR(centre[0], 0.2 * 255, 2);
  EXPECT_NEAR(centre[1], 0.6 * 255, 2);
  EXPECT_NEAR(centre[2], 0.4 * 255, 2);
  stbi_image_free(pixels);
}

TEST(WindowedRun, WithoutADisplaySaysSoClearly) {
  // The threadsafe style runs the statement in a freshly started process, so the removed variables
  // and the replaced log sink don't reach the other tests. Exit code 7 is reached only through the
  // catch; a normal return exits with 0 and fails the test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        engine::log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Engine engine({});
        try {
          RunWindowed(engine, {});
        } catch (const WindowError& e) {
          std::fprintf(stderr, "%s\n", e.what());
          std::exit(7);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "DISPLAY is not set");
}

TEST(Screenshot, SayingWhichFileCannotBeWritten) {
  engine::Picture picture{1, 1, {1, 2, 3, 255}};
  try {
    SavePng(picture, "/no/such/folder/shot.png");
    FAIL() << "saved into a missing folder";
  } catch (const ScreenshotError& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/folder/shot.png"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
