/*
 * Routes sound to the installed output, or to a silent one when there is none, and builds beeps as
 * sample data.
 */
#include "engine/audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

NullAudioOutput silence;
AudioOutput* installed = nullptr;

}  // namespace

uint64_t NewAudioClipId() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough: threads need distinct ids, not ordering of other memory. Counting
  // starts at 1.
  return next.fetch_add(1, std::memory_order_relaxed);
}

AudioOutput& Audio() { return installed ? *installed : silence; }
void SetAudio(AudioOutput* output) { installed = output; }

AudioClip SynthesizeBeep(float frequencyHz, float seconds, float peak, int sampleRate) {
  AudioClip clip;
  clip.name = "Beep";
  clip.sampleRate = std::max(sampleRate, 1);
  // 0.15 s at 44100 Hz gives 6615 samples; a negative length gives an empty clip.
  const int count = std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(clip.sampleRate))));
  clip.samples.resize(static_cast<size_t>(count));
  const double attack = 0.005, rate = clip.sampleRate;
  const double level = std::clamp(static_cast<double>(peak), 0.0, 1.0) * 32767.0;
  const double length = count / rate;
  for (int i = 0; i < count; ++i) {
    const double t = i / rate;
    // The attack avoids a click at the start; the release then falls to about -60 dB at the end.
    const double release = std::max(t - attack, 0.0) / std::max(length - attack, 1e-6);
    const double envelope = std::min(1.0, t / attack) * std::exp(-6.9 * release);
    const double s = std::sin(2.0 * std::numbers::pi * frequencyHz * t) * envelope * level;
    clip.samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(s));
  }
  return clip;
}

}  // namespace engine
