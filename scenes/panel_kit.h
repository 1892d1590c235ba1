#pragma once
// The pieces the HUD and the dialogs are made of, in the HUD's style: pills, a modal layer with its panel,
// a panel's header and lines, coin icons, and buttons whose look says "this plays an advert".
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/ui_builder.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace panel_kit {

using engine::ui::build::Font;
using engine::ui::build::Place;

engine::Transform* T(engine::GameObject& object);

// A rounded pill behind a short text (child "Label").
engine::GameObject& Pill(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                         glm::vec4 color, std::string_view text, const Font& font);
// A full-screen layer that keeps touches off the game, with a centred panel ("Panel").
engine::GameObject& ModalLayer(engine::Engine& engine, std::string name, engine::Transform* parent,
                               const Place& panelPlace, engine::GameObject*& panel);
// The header band in the colour of the panel's mood with the title, and up to two lines of body text.
void PanelTexts(engine::Engine& engine, engine::GameObject& panel, glm::vec4 mood, std::string_view title,
                const char* line1, const char* line2);
engine::GameObject& CoinIcon(engine::Engine& engine, engine::Transform* parent, const Place& place);
// A button that plays a rewarded advert: two backgrounds under one button, "ValidBg" (its colour, the
// advert mark and `label`) and "InvalidBg" (grey, "NO VIDEO"), of which the dialog shows one.
struct AdButton {
  engine::ui::Button* button = nullptr;
  engine::GameObject* valid = nullptr;
  engine::GameObject* invalid = nullptr;
  // The label beside the advert mark.
  engine::ui::Text* label = nullptr;
};
AdButton MakeAdButton(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                      glm::vec4 color, std::string_view label, const Font& font);

}  // namespace panel_kit
