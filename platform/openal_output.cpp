/*
 * Plays each one-shot on a source from a fixed pool, with one buffer per clip id kept until
 * destruction. A null context_ is the silent state: the constructor leaves it null on failure, and
 * PlayOneShot, Playing and the destructor then return before any OpenAL call.
 */
#include "platform/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace platform {

OpenAlOutput::OpenAlOutput() {
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    engine::log::Info("deskdarts: no sound device could be opened; playing silently");
    return;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    engine::log::Info("deskdarts: the sound device has no usable context; playing silently");
    // The context goes before its device, and both pointers return to null because the other
    // methods test context_ alone.
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  alGenSources(kVoices, sources_.data());
  for (unsigned s : sources_) alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // one-shots are not placed in the world
  const char* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  engine::log::Info(std::string("deskdarts: sound through ") + (name ? name : "the default device"));
}

OpenAlOutput::~OpenAlOutput() {
  if (!context_) return;
  // Sources are deleted before buffers, since a buffer still attached to a source cannot be
  // deleted. The context stays current until both are gone.
  alSourceStopv(kVoices, sources_.data());
  alDeleteSources(kVoices, sources_.data());
  for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlOutput::PlayOneShot(const engine::AudioClip& clip, float volume) {
  if (!context_ || clip.samples.empty() || clip.sampleRate <= 0 || volume <= 0.0f) return;
  // Samples are read only on the first play of an id; later plays reuse that buffer.
  auto [it, added] = buffers_.try_emplace(clip.id, 0u);
  if (added) {
    alGenBuffers(1, &it->second);
    alBufferData(it->second, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
  }
  // A free voice, or else the one that started longest ago.
  int voice = 0;
  for (int i = 0; i < kVoices; ++i) {
    ALint state = 0;
    alGetSourcei(sources_[static_cast<size_t>(i)], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      voice = i;
      break;
    }
    // With every voice busy and stamps 5, 3, 9, the choice moves to index 1 and stays there.
    if (started_[static_cast<size_t>(i)] < started_[static_cast<size_t>(voice)]) voice = i;
  }
  const unsigned source = sources_[static_cast<size_t>(voice)];
  // A playing source refuses a new buffer, so a voice being taken over must stop first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(it->second));
  alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  alSourcePlay(source);
  started_[static_cast<size_t>(voice)] = ++plays_;
}

int OpenAlOutput::Playing() const {
  if (!context_) return 0;
  int count = 0;
  for (unsigned s : sources_) {
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    count += state == AL_PLAYING;
  }
  return count;
}

}  // namespace platform
