#pragma once
// Builds the level finish dialog (coins, bonus strip and buttons, rank list, match bracket, champion panel,
// skin progress and offer) under `parent`, and returns its object; assigns every scene-set reference of its
// GameFinishDialog. The coin rain ends at `coinLabelIcon`, the HUD coin label's icon.
#include <string_view>

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace FinishNames {
constexpr std::string_view Dialog = "FinishDialog";
constexpr std::string_view BonusButton = "MultipleCoinsButton";
constexpr std::string_view DoubleButton = "DoubleCoinsButton";
constexpr std::string_view SkinByAdButton = "EnableSkinByAdButton";
constexpr std::string_view SkinByCoinsButton = "EnableSkinByCoinsButton";
constexpr std::string_view TryItButton = "TryItButton";
}  // namespace FinishNames

engine::GameObject& BuildFinishDialog(engine::Engine& engine, engine::Transform* parent,
                                      engine::GameObject* coinLabelIcon);
// The bracket of the match series (a MatchBoard) under `parent`, `place` in the tuning's units.
engine::GameObject& BuildMatchBracket(engine::Engine& engine, std::string_view name, engine::Transform* parent);
