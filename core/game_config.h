#pragma once
// Process-wide settings with their defaults; never stored. Start-up overrides a few from the A/B group, the
// app sets DevShortcuts from its command line.

// The defaults of GameConfig, field by field.
struct GameConfigValues {
  bool InitedSDK = false;
  bool EnableMatch = true;
  int ControlWay = 1;
  int DartsPerLevel = 3;
  bool MultipleReward = true;
  int Difficulty = 15;
  bool EnableChallengeMode = false;
  float ThrowOffsetMaxRangeX = 1.0f;
  int IADCDTime = 20;
  int IADStartLevel = 1;
  bool ShowIADBeforeDialog = true;
  int NoTouchInterstitialTimer = 7;
  bool DevShortcuts = false;
};

class GameConfig {
 public:
  // The defaults, once: the fields start from them and Reset returns to them.
  static constexpr GameConfigValues Defaults{};

  // The publisher SDK has reported that it is ready; adverts and analytics do nothing before.
  static inline bool InitedSDK = Defaults.InitedSDK;
  // Match levels exist (every tenth level); off: every fifth level is a reward level.
  static inline bool EnableMatch = Defaults.EnableMatch;
  // Non-zero: throw-path control; 0: arrow control.
  static inline int ControlWay = Defaults.ControlWay;
  // Darts per thrower in ordinary, reward and match levels from level 2 on.
  static inline int DartsPerLevel = Defaults.DartsPerLevel;
  // The level-finish dialog offers the multiplying coins button instead of the doubling one.
  static inline bool MultipleReward = Defaults.MultipleReward;
  // How fast the computer opponent's aim tightens with the level number.
  static inline int Difficulty = Defaults.Difficulty;
  // Challenge levels are offered after certain won levels (A/B group 2).
  static inline bool EnableChallengeMode = Defaults.EnableChallengeMode;
  // Floor of the computer opponent's largest aiming error, world units (A/B group 3 sets 0).
  static inline float ThrowOffsetMaxRangeX = Defaults.ThrowOffsetMaxRangeX;
  // Seconds between two interstitial adverts.
  static inline int IADCDTime = Defaults.IADCDTime;
  // First level number at which interstitial adverts may show.
  static inline int IADStartLevel = Defaults.IADStartLevel;
  // Read by the fail dialog's replay button.
  static inline bool ShowIADBeforeDialog = Defaults.ShowIADBeforeDialog;
  // Seconds without a touch before an interstitial is offered.
  static inline int NoTouchInterstitialTimer = Defaults.NoTouchInterstitialTimer;

  // Developer keyboard shortcuts of the level controller (B, N, M, R, W, F, Space, C); on with --dev.
  static inline bool DevShortcuts = Defaults.DevShortcuts;

  // Every field back to Defaults (a fresh launch).
  static void Reset() {
    InitedSDK = Defaults.InitedSDK;
    EnableMatch = Defaults.EnableMatch;
    ControlWay = Defaults.ControlWay;
    DartsPerLevel = Defaults.DartsPerLevel;
    MultipleReward = Defaults.MultipleReward;
    Difficulty = Defaults.Difficulty;
    EnableChallengeMode = Defaults.EnableChallengeMode;
    ThrowOffsetMaxRangeX = Defaults.ThrowOffsetMaxRangeX;
    IADCDTime = Defaults.IADCDTime;
    IADStartLevel = Defaults.IADStartLevel;
    ShowIADBeforeDialog = Defaults.ShowIADBeforeDialog;
    NoTouchInterstitialTimer = Defaults.NoTouchInterstitialTimer;
    DevShortcuts = Defaults.DevShortcuts;
  }
};
