/*
 * Plays the scene's one-shot sounds and the hit vibration for callers that reach it through one
 * static pointer. Volume doubles as the mute switch, since nothing is played at 0; vibration has
 * its own switch and ignores the volume.
 */
#include "actors/audio_manager.h"

#include "core/game_instances.h"
#include "core/game_util.h"

AudioManager* AudioManager::Instance = nullptr;

void AudioSource::PlayOneShot(const engine::AudioClip* clip) const {
  if (clip && volume > 0.0f) engine::Audio().PlayOneShot(*clip, volume);
}

void AudioManager::OnCreate() {
  Instance = this;
  GameInstances::Register(GameInstances::Scope::SceneLoad, [] { Instance = nullptr; });
}

// The comparison keeps a late destruction from clearing the pointer after another manager has
// taken it over.
void AudioManager::OnDestroy() {
  // A destroyed scene's manager must not be reached through Instance.
  if (Instance == this) Instance = nullptr;
}

void AudioManager::OnDartHitDesk() {
  SoundPlayer.PlayOneShot(HitSound);
  if (EnableVibrate) QuillfenGames::GameUtil::Instance().Vibrate(7);
}

void AudioManager::OnGetCoin() { SoundPlayer.PlayOneShot(CoinSound); }

void AudioManager::OnBalloonBomb() { SoundPlayer.PlayOneShot(BalloonSound); }
