/*
 * Flips stored booleans for sound and vibration, then brings the audio manager and the switch
 * pictures in line with them. The click handlers write only the store; the two status methods read
 * it back, so Show can reuse them to refresh the dialog without changing a setting.
 */
#include "ui/settings_dialog.h"

#include "actors/audio_manager.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "engine/game_object.h"
#include "sdk/publisher_sdk.h"
#include "ui/dialog_pop.h"

namespace {

using Key = GameDataManager::DataKey;

// Both pictures go off before the chosen one goes on, so at most one stays lit whatever state they
// were in; a null picture is skipped.
void ShowOneOf(engine::GameObject* on, engine::GameObject* off, bool value) {
  if (on) on->SetActive(false);
  if (off) off->SetActive(false);
  if (engine::GameObject* shown = value ? on : off) shown->SetActive(true);
}

void Toggle(const char* key) {
  auto& data = GameDataManager::Instance();
  data.SetBoolValue(key, !data.GetBoolValue(key));
}

}  // namespace

void SettingsDialog::Show() {
  gameObject().SetActive(true);
  UpdateVolumeStatus();
  UpdateVibrateStatus();
}

void SettingsDialog::Close() {
  if (auto* pop = gameObject().GetComponent<DialogPop>())
    pop->Close();
  else
    gameObject().SetActive(false);
}

void SettingsDialog::OnVolumeSwitchClick() {
  Toggle(Key::EnableVolume);
  UpdateVolumeStatus();
}

void SettingsDialog::OnVibrateSwitchClick() {
  Toggle(Key::EnableVibrate);
  UpdateVibrateStatus();
}

void SettingsDialog::UpdateVolumeStatus() {
  const bool on = GameDataManager::Instance().GetBoolValue(Key::EnableVolume);
  // With no audio manager the picture still follows the stored value.
  if (AudioManager::Instance) {
    if (on)
      AudioManager::Instance->Resume();
    else
      AudioManager::Instance->Mute();
  }
  ShowOneOf(VolumeSwitchOn, VolumeSwitchOff, on);
}

void SettingsDialog::UpdateVibrateStatus() {
  const bool on = GameDataManager::Instance().GetBoolValue(Key::EnableVibrate);
  if (AudioManager::Instance) AudioManager::Instance->EnableVibrate = on;
  ShowOneOf(VibrateSwitchOn, VibrateSwitchOff, on);
}

void SettingsDialog::OnClickPrivacySettingButtons() { sdk::PublisherSdk::Instance().ShowPrivacySettings(); }
