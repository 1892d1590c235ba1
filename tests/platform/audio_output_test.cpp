// Sound: the synthesized beep, and the OpenAL output, each OpenAL case in a process of its own (OpenAL reads
// its configuration once per process). A wave-file device stands in for a sound card.
#include "platform/openal_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace platform {
namespace {

// Tests sound in three layers: the clip's samples read directly, the global output swapped for a
// recorder, and OpenAlOutput run in a child process. The parent sets an environment variable
// before EXPECT_EXIT so that the child opens its device under it, and judges the child by its exit
// code. In the playback case the child leaves a wave file, and the parent measures its loudest
// sample with PeakOf.
TEST(Beep, IsAShortToneThatStartsAndEndsQuietly) {
  const engine::AudioClip beep = engine::SynthesizeBeep(1000.0f, 0.2f, 0.5f, 48000);
  ASSERT_EQ(beep.samples.size(), 9600u);
  EXPECT_FLOAT_EQ(beep.Seconds(), 0.2f);
  int peak = 0, crossings = 0;
  for (size_t i = 0; i < beep.samples.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(beep.samples[i])));
    if (i > 0 && (beep.samples[i - 1] < 0) != (beep.samples[i] < 0)) ++crossings;
  }
  EXPECT_NEAR(peak, 0.5 * 32767, 0.05 * 32767);
  // A sine crosses zero twice a cycle, so 1000 Hz for 0.2 s gives 400 sign changes.
  EXPECT_NEAR(crossings, 2 * 1000 * 0.2, 4) << "not a 1000 Hz tone";
  EXPECT_LT(std::abs(beep.samples.front()), 200) << "a click at the start";
  EXPECT_LT(std::abs(beep.samples.back()), 0.01 * 32767) << "a click at the end";
  EXPECT_NE(beep.id, engine::SynthesizeBeep().id);
}

TEST(AudioSeam, PlaysIntoTheInstalledOutputOrIntoSilence) {
  struct Recorder final : engine::AudioOutput {
    void PlayOneShot(const engine::AudioClip& clip, float volume) override {
      last = clip.id;
      lastVolume = volume;
    }
    uint64_t last = 0;
    float lastVolume = 0;
  } recorder;
  const engine::AudioClip beep = engine::SynthesizeBeep();
  engine::Audio().PlayOneShot(beep, 1.0f);  // silence: nothing to see, nothing breaks
  engine::SetAudio(&recorder);
  engine::Audio().PlayOneShot(beep, 0.25f);
  // The recorder lives on this test's stack, so it is taken out before the test returns. The last
  // play at 1.0 must not reach it, or lastVolume would no longer be 0.25.
  engine::SetAudio(nullptr);
  engine::Audio().PlayOneShot(beep, 1.0f);
  EXPECT_EQ(recorder.last, beep.id);
  EXPECT_FLOAT_EQ(recorder.lastVolume, 0.25f);
}

// The loudest sample of a wave file OpenAL Soft wrote (16-bit or float samples), 0..1.
float PeakOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size before
  // its content.
  size_t at = 12;
  int bits = 16, format = 1;
  float peak = 0.0f;
  while (at + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, &bytes[at + 4], 4);
    const std::string id(&bytes[at], 4);
    at += 8;
    if (id == "fmt ") {
      uint16_t f = 0, b = 0;
      std::memcpy(&f, &bytes[at], 2);
      std::memcpy(&b, &bytes[at + 14], 2);
      format = f, bits = b;
      if (format == 0xFFFE) format = bits == 32 ? 3 : 1;  // extensible: float for 32 bits here
    } else if (id == "data") {
      // A size of 0 or all ones is taken as not filled in, and the samples run to the end of the
      // file; another size is cut to the file's length.
      const size_t end = std::min(bytes.size(), size == 0 || size == 0xFFFFFFFFu ? bytes.size() : at + size);
      for (size_t i = at; i + bits / 8 <= end; i += static_cast<size_t>(bits / 8)) {
        float v = 0.0f;
        if (format == 3 && bits == 32) std::memcpy(&v, &bytes[i], 4);
        if (format == 1 && bits == 16) {
          int16_t s = 0;
          std::memcpy(&s, &bytes[i], 2);
          v = s / 32768.0f;
        }
        peak = std::max(peak, std::abs(v));
      }
      break;
    }
    // RIFF pads chunks to an even length: a size of 5 moves on by 6.
    at += size + (size & 1);
  }
  return peak;
}

class OpenAlOutputTest : public ::testing::Test {
 protected:
  // The threadsafe style starts the test binary afresh for the child and runs the test again up to
  // EXPECT_EXIT, so the setup lines before it run in both processes.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(OpenAlOutputTest, PlaysABeepOnTheDevice) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "deskdarts_audio";
  std::filesystem::create_directories(dir);
  const auto wave = dir / "out.wav", config = dir / "alsoft.conf";
  // A file left by an earlier run could pass the loudness check by itself.
  std::filesystem::remove(wave);
  std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
  setenv("ALSOFT_CONF", config.c_str(), 1);
  // Exit codes name the failed step: 3 not opened, 4 not two voices, 5 still playing after 400 ms,
  // twice the clip's length. The inner block destroys the output before std::exit, which runs no
  // destructors of locals.
  EXPECT_EXIT(
      {
        engine::log::SetSink([](engine::LogLevel, std::string_view) {});
        {
          OpenAlOutput output;
          if (!output.IsOpen()) std::exit(3);
          const engine::AudioClip beep = engine::SynthesizeBeep(660.0f, 0.2f, 0.8f);
          output.PlayOneShot(beep, 1.0f);
          output.PlayOneShot(beep, 0.5f);
          if (output.Playing() != 2) std::exit(4);
          std::this_thread::sleep_for(std::chrono::milliseconds(400));
          if (output.Playing() != 0) std::exit(5);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("ALSOFT_CONF");
  EXPECT_GT(PeakOf(wave), 0.3f) << "the device wrote silence";
}

TEST_F(OpenAlOutputTest, WithoutADeviceItSaysSoAndStaysSilent) {
  // No backend has this name, so opening a device fails whatever hardware the machine has.
  setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  EXPECT_EXIT(
      {
        std::string said;
        engine::log::SetSink([&](engine::LogLevel, std::string_view text) { said += text; });
        OpenAlOutput output;
        output.PlayOneShot(engine::SynthesizeBeep(), 1.0f);
        const bool ok = !output.IsOpen() && output.Playing() == 0 && said.find("no sound device") != std::string::npos;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
}  // namespace platform
