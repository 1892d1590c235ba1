/*
 * Computes the game's three effects as 16-bit samples: a gliding tone with a click at its start,
 * two beeps in a row, and a fading burst of noise. Hit and Pop shape each sample with an envelope
 * and pass it through Sample, while Coin joins two ready-made beeps. Sounds gathers the results in
 * one static object.
 */
#include "scenes/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scenes/tuning/sound_tuning.h"

namespace scenes {
namespace {

namespace sound = tuning::sound;
constexpr float kTau = 6.28318530718f;

// Clamps first, because converting a float that does not fit into int16_t is undefined; full scale
// maps to 32767 and -32767.
int16_t Sample(float value) { return static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f); }

// A fixed noise sequence, so every launch sounds the same.
struct Noise {
  // Must not start at 0: the shifts and xors would then give 0 for ever.
  uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit range to -1..1; a state of 2147483648 gives 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

engine::AudioClip Hit() {
  engine::AudioClip clip;
  clip.name = "Hit";
  clip.sampleRate = sound::kSampleRate;
  const int n = static_cast<int>(sound::kHitSeconds * clip.sampleRate);
  Noise noise;
  float phase = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float hz = sound::kHitStartHz + (sound::kHitEndHz - sound::kHitStartHz) * t;
    // Adds up the phase step by step, because the pitch changes along the way; multiplying the
    // current pitch by the time would bend the glide.
    phase += kTau * hz / static_cast<float>(clip.sampleRate);
    // Here t is the fraction of the clip played. The level rises over the first sixtieth and falls
    // to under 1% by the end, which avoids a click at either edge.
    const float envelope = std::min(1.0f, t * 60.0f) * std::exp(-5.0f * t);
    const float click = noise.Next() * sound::kHitNoise * std::exp(-40.0f * t);
    clip.samples.push_back(Sample(sound::kHitPeak * envelope * (std::sin(phase) + click)));
  }
  return clip;
}

engine::AudioClip Coin() {
  engine::AudioClip clip;
  clip.name = "Coin";
  clip.sampleRate = sound::kSampleRate;
  const engine::AudioClip first = engine::SynthesizeBeep(sound::kCoinFirstHz, sound::kCoinNoteSeconds,
                                                         sound::kCoinPeak, sound::kSampleRate);
  const engine::AudioClip second = engine::SynthesizeBeep(sound::kCoinSecondHz, sound::kCoinTailSeconds,
                                                          sound::kCoinPeak, sound::kSampleRate);
  clip.samples = first.samples;
  // Both beeps use the clip's own sample rate, so they can simply be joined end to end.
  clip.samples.insert(clip.samples.end(), second.samples.begin(), second.samples.end());
  return clip;
}

engine::AudioClip Pop() {
  engine::AudioClip clip;
  clip.name = "Balloon";
  clip.sampleRate = sound::kSampleRate;
  const int n = static_cast<int>(sound::kPopSeconds * clip.sampleRate);
  Noise noise;
  float low = 0.0f;
  for (int i = 0; i < n; ++i) {
    // Real seconds, unlike the fraction in Hit, so changing the clip's length does not change how
    // fast the burst fades.
    const float seconds = static_cast<float>(i) / static_cast<float>(clip.sampleRate);
    // A touch of low-passing gives the burst some body.
    low += (noise.Next() - low) * 0.35f;
    const float envelope = std::exp(-seconds / sound::kPopDecay);
    clip.samples.push_back(Sample(sound::kPopPeak * envelope * low * 1.6f));
  }
  return clip;
}

}  // namespace

const GameSounds& Sounds() {
  static const GameSounds sounds{Hit(), Coin(), Pop()};
  return sounds;
}

}  // namespace scenes
