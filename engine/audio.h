#pragma once
// Sound output as the game sees it: one-shot clips of mono 16-bit PCM. The window backend installs a real
// output; headless runs and tests play into a silent one unless they install their own.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

uint64_t NewAudioClipId();

struct AudioClip {
  std::string name;
  // Samples per second, typically 44100.
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono
  // Outputs keep their copy of a clip by this id, so the samples must not change after the first play;
  // a new sound is a new clip.
  uint64_t id = NewAudioClipId();

  float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts the clip once, over whatever is playing. Volume 0..1 (1 = as recorded).
  virtual void PlayOneShot(const AudioClip& clip, float volume = 1.0f) = 0;
};

class NullAudioOutput final : public AudioOutput {
 public:
  void PlayOneShot(const AudioClip&, float) override {}
};

// The output the game plays through: the installed one, or a silent one.
AudioOutput& Audio();
// Installs `output` (null goes back to silence). The caller keeps it alive while it is installed.
void SetAudio(AudioOutput* output);

// A sine tone with a soft attack and an exponential release: frequency in Hz (880 is a clear beep),
// length in seconds, peak 0..1 of full scale.
AudioClip SynthesizeBeep(float frequencyHz = 880.0f, float seconds = 0.15f, float peak = 0.5f, int sampleRate = 44100);

}  // namespace engine
