#pragma once
// The settings: sound and vibration switches, stored at once and applied to the sound manager at once (the
// level controller applies them again at every level start), and the publisher SDK's privacy settings.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class SettingsDialog : public engine::Component {
 public:
  // Scene-set: the on and off pictures of the two switches; exactly one of each pair is shown.
  engine::GameObject* VolumeSwitchOn = nullptr;
  engine::GameObject* VolumeSwitchOff = nullptr;
  engine::GameObject* VibrateSwitchOn = nullptr;
  engine::GameObject* VibrateSwitchOff = nullptr;

  // Shows the dialog and refreshes both switches.
  void Show();
  // The close button: the dialog leaves (with its motion when it has one).
  void Close();

  void OnVolumeSwitchClick();
  void OnVibrateSwitchClick();
  // The stored "GameDataManager.EnableVolume": the sound manager's Resume or Mute, and its picture.
  void UpdateVolumeStatus();
  // The stored "GameDataManager.EnableVibrate": the sound manager's vibration switch, and its picture.
  void UpdateVibrateStatus();
  // Asks the publisher SDK to open its privacy-settings screen.
  void OnClickPrivacySettingButtons();
};
