#pragma once
// Process-wide settings with their defaults; never stored. Start-up overrides a few from the A/B group, the
// app sets DevShortcuts from its command line.

class GameConfig {
 public:
  // The publisher SDK has reported that it is ready; adverts and analytics do nothing before.
  static inline bool InitedSDK = false;
  // Match levels exist (every tenth level); off: every fifth level is a reward level.
  static inline bool EnableMatch = true;
  // Non-zero: throw-path control; 0: arrow control.
  static inline int ControlWay = 1;
  // Darts per thrower in ordinary, reward and match levels from level 2 on.
  static inline int DartsPerLevel = 3;
  // The level-finish dialog offers the multiplying coins button instead of the doubling one.
  static inline bool MultipleReward = true;
  // How fast the computer opponent's aim tightens with the level number.
  static inline int Difficulty = 15;
  // Challenge levels are offered after certain won levels (A/B group 2).
  static inline bool EnableChallengeMode = false;
  // Floor of the computer opponent's largest aiming error, world units (A/B group 3 sets 0).
  static inline float ThrowOffsetMaxRangeX = 1.0f;
  // Seconds between two interstitial adverts.
  static inline int IADCDTime = 20;
  // First level number at which interstitial adverts may show.
  static inline int IADStartLevel = 1;
  // Read by the fail dialog's replay button.
  static inline bool ShowIADBeforeDialog = true;
  // Seconds without a touch before an interstitial is offered.
  static inline int NoTouchInterstitialTimer = 7;

  // Developer keyboard shortcuts of the level controller (B, N, M, R, W, F, Space, C); on with --dev.
  static inline bool DevShortcuts = false;
};
