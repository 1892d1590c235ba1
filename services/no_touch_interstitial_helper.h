#pragma once
// Offers an interstitial when the start screen of a level stays untouched for
// GameConfig::NoTouchInterstitialTimer seconds. The level controller makes it on a new object named
// "NoTouchInterstitialHelper" when a level starts; it destroys its object at the tap to start.
#include <cstdint>

#include "core/event_message.h"
#include "core/message_system_behaviour.h"

class NoTouchInterstitialHelper : public MessageSystemBehaviour {
 public:
  // The last one created; null once it is gone.
  static NoTouchInterstitialHelper* Instance;

  // Whole seconds since 1970-01-01 UTC of the last reset.
  int32_t Timer = 0;
  // True while its own interstitial is on screen.
  bool ShowingIAD = false;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void ResetTimer();
  void TapToStart(const EventMessage* msg);
};
