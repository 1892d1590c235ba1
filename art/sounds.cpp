#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace art {
namespace {

constexpr double kTau = 6.283185307179586;

// ---- The recipes: pitches in Hz, times in seconds, peaks as shares of full scale ----
struct Recipes {
  int sampleRate = 44100;
  // Hit: a low body falling in pitch, a hollow wooden partial and a click of filtered noise at the start.
  float hitSeconds = 0.16f, hitBodyFrom = 190.0f, hitBodyTo = 95.0f, hitWood = 610.0f, hitPeak = 0.8f;
  // Coin: two bell-like notes, the second a fourth higher, overlapping a little.
  float coinFirst = 1046.5f, coinSecond = 1396.9f, coinGap = 0.075f, coinSeconds = 0.42f, coinPeak = 0.6f;
  // Balloon: a burst of noise with a fast fall and a low thump under it.
  float popSeconds = 0.22f, popThump = 85.0f, popPeak = 0.85f;
  // Click: a short bright tick.
  float clickSeconds = 0.035f, clickTone = 2200.0f, clickPeak = 0.5f;
  uint32_t noiseSeed = 0x2545F491u;
};
constexpr Recipes kRecipes;

// Xorshift noise in -1..1 from a fixed seed.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Renders `seconds` of `wave` (time in seconds -> any scale) and normalises it to `peak` of full scale.
engine::AudioClip Render(const char* name, float seconds, float peak, const std::function<double(double)>& wave) {
  engine::AudioClip clip;
  clip.name = name;
  clip.sampleRate = kRecipes.sampleRate;
  const size_t count = static_cast<size_t>(std::lround(seconds * clip.sampleRate));
  std::vector<double> raw(count);
  double loudest = 1e-9;
  for (size_t i = 0; i < count; ++i) {
    raw[i] = wave(static_cast<double>(i) / clip.sampleRate);
    loudest = std::max(loudest, std::fabs(raw[i]));
  }
  // A few milliseconds of fade at the end so no clip stops on a click.
  const size_t fade = std::min<size_t>(count, static_cast<size_t>(clip.sampleRate * 0.004));
  clip.samples.resize(count);
  const double scale = std::clamp(static_cast<double>(peak), 0.0, 1.0) * 32767.0 / loudest;
  for (size_t i = 0; i < count; ++i) {
    const double tail = i + fade >= count ? static_cast<double>(count - i) / static_cast<double>(fade + 1) : 1.0;
    clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(raw[i] * scale * tail, -32767.0, 32767.0)));
  }
  return clip;
}

double Attack(double t, double seconds) { return std::min(1.0, t / seconds); }

}  // namespace

engine::AudioClip SynthesizeHit() {
  const Recipes& r = kRecipes;
  Noise noise(r.noiseSeed);
  double phase = 0.0, low = 0.0, band = 0.0;
  const double dt = 1.0 / r.sampleRate;
  return Render("Hit", r.hitSeconds, r.hitPeak, [&](double t) {
    // The body's pitch glides down fast, as a struck board's does.
    const double hz = r.hitBodyTo + (r.hitBodyFrom - r.hitBodyTo) * std::exp(-t * 40.0);
    phase += kTau * hz * dt;
    const double body = std::sin(phase) * std::exp(-t * 28.0);
    const double wood = std::sin(kTau * r.hitWood * t) * std::exp(-t * 70.0) * 0.45;
    // Noise through a rough band-pass: a low-pass, less a slower one.
    const double n = noise.Next();
    low += (n - low) * 0.35;
    band += (low - band) * 0.08;
    const double click = (low - band) * std::exp(-t * 180.0) * 1.2;
    return Attack(t, 0.0015) * (body + wood + click);
  });
}

engine::AudioClip SynthesizeCoin() {
  const Recipes& r = kRecipes;
  auto bell = [](double t, double hz) {
    if (t < 0.0) return 0.0;
    // A bright partial an octave and a fifth up fades first.
    const double tone = std::sin(kTau * hz * t) + 0.35 * std::sin(kTau * hz * 3.0 * t) * std::exp(-t * 25.0);
    return tone * Attack(t, 0.002) * std::exp(-t * 9.0);
  };
  return Render("Coin", r.coinSeconds, r.coinPeak, [&](double t) {
    // The first note is cut short where the second begins, as a quick pair of strikes sounds.
    const double first = bell(t, r.coinFirst) * (t < r.coinGap ? 1.0 : std::exp(-(t - r.coinGap) * 60.0));
    return first * 0.8 + bell(t - r.coinGap, r.coinSecond);
  });
}

engine::AudioClip SynthesizeBalloonPop() {
  const Recipes& r = kRecipes;
  Noise noise(r.noiseSeed ^ 0x9E3779B9u);
  double low = 0.0;
  return Render("Balloon", r.popSeconds, r.popPeak, [&](double t) {
    const double n = noise.Next();
    low += (n - low) * 0.5;
    const double crack = (n * 0.6 + low * 0.8) * std::exp(-t * 45.0);
    const double thump = std::sin(kTau * r.popThump * t) * std::exp(-t * 30.0) * 0.7;
    return Attack(t, 0.0005) * (crack + thump);
  });
}

engine::AudioClip SynthesizeClick() {
  const Recipes& r = kRecipes;
  Noise noise(r.noiseSeed ^ 0x85EBCA6Bu);
  return Render("Click", r.clickSeconds, r.clickPeak, [&](double t) {
    const double tick = std::sin(kTau * r.clickTone * t) * std::exp(-t * 160.0);
    return Attack(t, 0.0005) * (tick + noise.Next() * 0.25 * std::exp(-t * 400.0));
  });
}

const GameSounds& Sounds() {
  static const GameSounds sounds{SynthesizeHit(), SynthesizeCoin(), SynthesizeBalloonPop(), SynthesizeClick()};
  return sounds;
}

}  // namespace art
