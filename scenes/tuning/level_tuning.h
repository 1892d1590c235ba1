#pragma once
// The level controller's switches as the scene sets them.
namespace tuning::level {

// Negative: the first thrower of an ordinary level is chosen at the tap (the player on level 1).
constexpr int kTurnIndex = -1;
constexpr bool kShowMaskAfterThrow = true;
constexpr bool kShowFinalMasks = true;
constexpr bool kUseEyeView = false;
constexpr bool kAutoRotateArrow = true;
constexpr bool kShowCrown = true;
// Closest-dart scoring; true scores by the rings of CircleMarks.
constexpr bool kCicleMarksCalWay = false;
constexpr bool kAutoConfigBufferCheckSize = true;
constexpr bool kEnableMarkAdders = true;
constexpr bool kEnableAutoAdjustCamera = true;
constexpr bool kEnableShockWave = true;
constexpr bool kAutoSetCamera = true;
// Empty: the player's darts wear the stored skin.
constexpr const char* kForceSkin = "";

}  // namespace tuning::level
