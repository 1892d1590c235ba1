/*
 * Puts together the rounded pieces of the HUD and its dialogs from rectangles, pictures and texts,
 * keeping no state between calls. A dialog begins with ModalLayer, which returns the layer and
 * passes the panel back through its last parameter. PanelTexts then fills that panel, and further
 * pieces can take it as their parent.
 */
#include "scenes/panel_kit.h"

#include <utility>

#include "art/ui_icons.h"
#include "engine/engine.h"
#include "scenes/tuning/hud_tuning.h"

namespace panel_kit {

using namespace engine::ui::build;
using namespace tuning::hud;

engine::Transform* T(engine::GameObject& object) { return &object.transform(); }

engine::GameObject& Pill(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                         glm::vec4 color, std::string_view text, const Font& font) {
  engine::GameObject& object = Rect(engine, std::move(name), parent, place);
  AddImage(object, "round", color);
  // Empty text creates no "Label" child at all, so a pill whose text is set later needs a
  // placeholder here.
  if (!text.empty()) AddText(Stretched(engine, "Label", T(object)), text, font);
  return object;
}

engine::GameObject& ModalLayer(engine::Engine& engine, std::string name, engine::Transform* parent,
                               const Place& panelPlace, engine::GameObject*& panel) {
  engine::GameObject& layer = Stretched(engine, std::move(name), parent);
  // The last argument makes a picture catch touches. The shade needs it to stop taps beside the
  // panel.
  AddImage(layer, "", kScreenShade, true);
  panel = &Rect(engine, "Panel", T(layer), panelPlace);
  AddImage(*panel, "round", kPanelCream, true);
  return layer;
}

void PanelTexts(engine::Engine& engine, engine::GameObject& panel, glm::vec4 mood, std::string_view title,
                const char* line1, const char* line2) {
  engine::GameObject& header = Rect(engine, "Header", T(panel), kPanelHeader);
  AddImage(header, "round", mood);
  AddText(Stretched(engine, "Title", T(header)), title, kDialogTitleFont);
  // A null line is left out without moving the other: `line2` alone still sits at its own place.
  if (line1) Label(engine, "Line1", T(panel), kPanelLine1, line1, kBodyFont);
  if (line2) Label(engine, "Line2", T(panel), kPanelLine2, line2, kBodyFont);
}

engine::GameObject& CoinIcon(engine::Engine& engine, engine::Transform* parent, const Place& place) {
  engine::GameObject& coin = Rect(engine, "CoinIcon", parent, place);
  AddImage(coin, art::kCoinIcon, kWhite);
  return coin;
}

AdButton MakeAdButton(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                      glm::vec4 color, std::string_view label, const Font& font) {
  AdButton made;
  engine::GameObject& object = Rect(engine, std::move(name), parent, place);
  // The button catches the touch; its backgrounds only show.
  AddImage(object, "round", kClear, true);
  made.button = &object.AddComponent<engine::ui::Button>();
  engine::GameObject& valid = Stretched(engine, "ValidBg", T(object));
  AddImage(valid, "round", color);
  AddImage(Rect(engine, "AdvertIcon", T(valid), kAdButtonIcon), art::kAdvertIcon, kWhite);
  made.label = &AddText(Rect(engine, "Label", T(valid), kAdButtonLabel), label, font);
  engine::GameObject& invalid = Stretched(engine, "InvalidBg", T(object));
  AddImage(invalid, "round", kSoftGrey);
  AddText(Stretched(engine, "Label", T(invalid)), kNoVideo, font);
  // Starts out as playable. Nothing here ties the two backgrounds together, so the caller must
  // switch both. The button sits on their parent and is not affected by the swap.
  invalid.SetActive(false);
  made.valid = &valid;
  made.invalid = &invalid;
  return made;
}

}  // namespace panel_kit
