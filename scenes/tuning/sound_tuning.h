#pragma once
// The game's sound clips, synthesized at start-up: pitches in Hz, lengths in seconds, peaks 0..1 of full
// scale.
namespace tuning::sound {

constexpr int kSampleRate = 44100;

// A dart lands: a short wooden knock, a low tone falling fast, with a click of noise on top.
constexpr float kHitStartHz = 420.0f;
constexpr float kHitEndHz = 140.0f;
constexpr float kHitSeconds = 0.11f;
constexpr float kHitPeak = 0.6f;
constexpr float kHitNoise = 0.25f;

// A coin is collected: two bright notes, the second a fifth above.
constexpr float kCoinFirstHz = 1318.5f;
constexpr float kCoinSecondHz = 1975.5f;
constexpr float kCoinNoteSeconds = 0.07f;
constexpr float kCoinTailSeconds = 0.18f;
constexpr float kCoinPeak = 0.45f;

// A balloon bursts: a sharp burst of noise with a quick decay.
constexpr float kPopSeconds = 0.16f;
constexpr float kPopPeak = 0.7f;
// Seconds for the burst to fall to a third.
constexpr float kPopDecay = 0.03f;

}  // namespace tuning::sound
