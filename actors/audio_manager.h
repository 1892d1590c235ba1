#pragma once
// The scene's sound and vibration service. One per scene; `Instance` is the current scene's.
#include "engine/audio.h"
#include "engine/component.h"

// The one-shot player of the scene: every game sound goes through it at its volume.
struct AudioSource {
  float volume = 1.0f;
  void PlayOneShot(const engine::AudioClip* clip) const;
};

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance;

  // Starts before the controller, which sets the switches below at its start.
  int ExecutionOrder() const override { return -100; }

  bool EnableVibrate = true;
  AudioSource SoundPlayer;
  // Clips; scene-set.
  const engine::AudioClip* HitSound = nullptr;
  const engine::AudioClip* CoinSound = nullptr;
  const engine::AudioClip* BalloonSound = nullptr;

  // Set already when created, so the controller's start finds it whatever the order.
  void OnCreate() override;
  void Start() override { Instance = this; }
  void OnDestroy() override;

  void OnDartHitDesk();
  void OnGetCoin();
  void OnBalloonBomb();
  void Mute() { SoundPlayer.volume = 0.0f; }
  void Resume() { SoundPlayer.volume = 1.0f; }
};
