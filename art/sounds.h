#pragma once
// The game's sounds, synthesized at start-up: mono 16-bit PCM, the same samples on every run (the noise has
// a fixed seed). Each peaks at a set share of full scale.
#include "engine/audio.h"

namespace art {

struct GameSounds {
  engine::AudioClip hit;      // a dart lands: a short woody thunk
  engine::AudioClip coin;     // a coin is collected: a bright two-note chime
  engine::AudioClip balloon;  // a balloon bursts: a pop of noise
  engine::AudioClip click;    // an interface button
};

engine::AudioClip SynthesizeHit();
engine::AudioClip SynthesizeCoin();
engine::AudioClip SynthesizeBalloonPop();
engine::AudioClip SynthesizeClick();

// Made once per process on first use and kept for its lifetime: outputs hold clips by id, and the audio
// manager by pointer.
const GameSounds& Sounds();

}  // namespace art
