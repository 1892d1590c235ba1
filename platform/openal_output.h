#pragma once
// Sound through OpenAL: a device and context opened at start, a pool of sources for one-shot clips, and one
// buffer per clip, uploaded on its first play. Without a device (a server, CI) it logs once and stays silent.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/audio.h"

// OpenAL's device and context types, declared as its header names them.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

class OpenAlOutput final : public engine::AudioOutput {
 public:
  // Voices that can sound at once; the oldest is cut when all are busy.
  static constexpr int kVoices = 16;

  OpenAlOutput();
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  bool IsOpen() const { return context_ != nullptr; }
  void PlayOneShot(const engine::AudioClip& clip, float volume) override;
  // Voices sounding now.
  int Playing() const;

 private:
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  std::array<unsigned, kVoices> sources_{};
  std::array<uint64_t, kVoices> started_{};  // play counter when each voice started
  uint64_t plays_ = 0;
  std::unordered_map<uint64_t, unsigned> buffers_;  // by clip id
};

}  // namespace platform
