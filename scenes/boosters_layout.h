#pragma once
// Builds the booster half of the HUD: the three booster buttons of the player's turn (hidden until the HUD
// shows them), the two upgrade buttons in the start screen's upgrade panel, the boosters' hints and the
// offline-profit popup, and assigns the HUD's references. Object names are the HUD's field names.
#include <string_view>

namespace engine {
class Engine;
class Transform;
}  // namespace engine

class GameUIController;

namespace BoosterNames {
constexpr std::string_view AddDart = "BufferButtonForAddDart";
constexpr std::string_view SuperDart = "BufferButtonForSuperDart";
constexpr std::string_view TakeAway = "BufferButtonForTakeAway";
constexpr std::string_view LevelUpOfflineProfit = "LevelUpOfflineProfit";
constexpr std::string_view LevelUpShockWave = "LevelUpShockWave";
constexpr std::string_view OfflineProfitPopup = "OfflineProfitPopup";
constexpr std::string_view CollectOfflineProfit = "CollectOfflineProfitButton";
}  // namespace BoosterNames

// The buttons and hints under `canvas`; the upgrades into hud.LevelUps, which must exist.
void BuildBoosterButtons(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud);
// The popup, a modal layer of its own under `canvas`.
void BuildOfflineProfitPopup(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud);
