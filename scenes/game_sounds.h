#pragma once
// The game's sound clips, synthesized once per process on first use and kept for its lifetime (the audio
// manager and the outputs keep pointers and ids to them).
#include "engine/audio.h"

namespace scenes {

struct GameSounds {
  engine::AudioClip hit;
  engine::AudioClip coin;
  engine::AudioClip balloon;
};

const GameSounds& Sounds();

}  // namespace scenes
