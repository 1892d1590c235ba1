/*
 * Builds two hidden modal views on a common base and wires their widgets to the components that
 * run them. View makes the layer, panel, header and close button, and each public function then
 * adds its own component and content to what View returns. The skin grid starts empty: the dialog
 * receives a function that builds one entry per call. The components keep plain pointers to the
 * widgets, so those must stay alive as long as the components use them.
 */
#include "scenes/shop_layout.h"

#include <string>

#include "art/ui_icons.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scenes/dialogs_layout.h"
#include "scenes/finish_layout.h"
#include "scenes/panel_kit.h"
#include "scenes/tuning/shop_tuning.h"
#include "ui/dialog_pop.h"
#include "ui/match_series_view.h"
#include "ui/skin_item.h"
#include "ui/skins_dialog.h"

namespace {

using namespace engine::ui::build;
using namespace panel_kit;
using namespace tuning::shop;

// A pill along the bottom of an entry with a mark and a text.
engine::GameObject& BottomPill(engine::Engine& engine, const char* name, engine::Transform* parent, glm::vec4 color,
                               const char* mark, std::string_view text, engine::ui::Text** label = nullptr) {
  engine::GameObject& pill = Rect(engine, name, parent, kBottomPill);
  AddImage(pill, "round", color);
  if (mark) AddImage(Rect(engine, "Mark", T(pill), kPillMark), mark, kWhite);
  // Without a mark the text gets the whole pill and is centred on it, as with "IN USE"; with one
  // it moves to the place left beside the mark.
  engine::ui::Text& t = Label(engine, "Text", T(pill), mark ? kPillText : Place{kCentre, kCentre, {0, 0}, kBottomPill.size},
                              text, kPillFont);
  // Passes the text out for callers that change it later, as the price does; the others leave
  // `label` null.
  if (label) *label = &t;
  return pill;
}

// Builds one complete shop entry without a parent and fills in the SkinItem's references to its
// parts. The caller has to place the entry under the grid and activate it.
engine::GameObject& SkinEntry(engine::Engine& engine) {
  engine::GameObject& entry = Rect(engine, "SkinItem", nullptr, {kCentre, kCentre, {0.0f, 0.0f}, kCell});
  AddImage(entry, "round", kEntryColor, true);
  auto& item = entry.AddComponent<SkinItem>();
  // The lambda refers to the component itself, not to a local of this function, so it stays valid
  // after the return for as long as the SkinItem exists. The button sits on the same object.
  entry.AddComponent<engine::ui::Button>().AddListener([&item] { item.OnClick(); });
  item.ContentImgRef = &AddImage(Rect(engine, "Content", T(entry), kPicture), "", kWhite);
  engine::GameObject& lock = Stretched(engine, "LockLayer", T(entry));
  AddImage(lock, "round", kLockShade);
  AddText(Stretched(engine, "Text", T(lock)), "LOCKED", kLockFont);
  item.LockLayer = &lock;
  item.Price = &BottomPill(engine, "Price", T(entry), kSunnyOrange, art::kCoinIcon, "1000", &item.TextInPrice);
  engine::GameObject& ad = Rect(engine, "Ad", T(entry), kBottomPill);
  item.ValidBgInAd = &BottomPill(engine, "ValidBg", T(ad), kBerryPink, art::kAdvertIcon, "FREE");
  item.InvalidBgInAd = &BottomPill(engine, "InvalidBg", T(ad), kSoftGrey, art::kAdvertIcon, "LATER");
  // Both pills take the same place inside "Ad", so only one may be active; turning "Ad" on shows
  // the "FREE" one until they are swapped.
  item.InvalidBgInAd->SetActive(false);
  item.Ad = &ad;
  item.Selected = &BottomPill(engine, "Selected", T(entry), kMintGreen, nullptr, "IN USE");
  // The price, the advert and the "IN USE" mark occupy the same strip, so all start hidden along
  // with the lock, leaving just the picture on its background.
  for (engine::GameObject* overlay : {item.LockLayer, item.Price, item.Ad, item.Selected}) overlay->SetActive(false);
  entry.SetActive(false);
  return entry;
}

// A hidden modal view with its header, its entrance and a close button on the header.
engine::GameObject& View(engine::Engine& engine, std::string_view name, engine::Transform* parent, const Place& place,
                         glm::vec4 mood, const char* title, engine::GameObject*& panel) {
  // `panel` is passed by reference and filled in here; the lines below and both callers
  // dereference it, so this call has to come first.
  engine::GameObject& layer = ModalLayer(engine, std::string(name), parent, place, panel);
  PanelTexts(engine, *panel, mood, title, nullptr, nullptr);
  auto& pop = layer.AddComponent<DialogPop>();
  pop.Panel = panel;
  engine::Transform* header = panel->transform().Find("Header");
  // The button hangs on the header when the panel has one, and otherwise on the panel, so the view
  // can still be closed. Its place is then relative to that other parent.
  Button(engine, std::string(DialogNames::CloseButton), header ? header : T(*panel), kCloseButton, kBerryPink, "X",
         kCloseFont, [&pop] { pop.Close(); });
  // The layer is already inactive when the callers add their components and content to it.
  layer.SetActive(false);
  return layer;
}

}  // namespace

SkinsDialog& BuildSkinsDialog(engine::Engine& engine, engine::Transform* parent) {
  engine::GameObject* panel = nullptr;
  engine::GameObject& layer = View(engine, DialogNames::SkinsDialog, parent, kPanel, kBerryPink, "SKINS", panel);
  auto& shop = layer.AddComponent<SkinsDialog>();
  engine::GameObject& grid = Rect(engine, "SkinItemsContainer", T(*panel), kGrid);
  auto& layout = grid.AddComponent<engine::ui::GridLayoutGroup>();
  layout.cellSize = kCell;
  layout.spacing = kCellSpacing;
  layout.columns = kColumns;
  shop.SkinItemsContainer = &grid;
  // Nothing is built at this point; every call makes a fresh entry. The return type is spelled out
  // because a lambda would otherwise deduce a plain GameObject and return a copy instead of the
  // reference.
  shop.SkinItemTemplate = [](engine::Engine& e) -> engine::GameObject& { return SkinEntry(e); };
  const AdButton add =
      MakeAdButton(engine, std::string(DialogNames::AddCoinsButton), T(*panel), kAddCoins, kSunnyOrange, "+1000", kButtonFont);
  add.button->AddListener([&shop] { shop.OnClicAddCoinsButton(); });
  // The two backgrounds and the label belong to the button just made; the dialog needs them to
  // switch its look and to change the "+1000" text.
  shop.ValidBgInAddCoinsButton = add.valid;
  shop.InvalidBgInAddCoinsButton = add.invalid;
  shop.TextInRewardCoins = add.label;
  return shop;
}

engine::GameObject& BuildMatchSeriesDialog(engine::Engine& engine, engine::Transform* parent) {
  engine::GameObject* panel = nullptr;
  engine::GameObject& layer =
      View(engine, DialogNames::MatchSeriesDialog, parent, kSeriesPanel, kGrapePurple, "MATCH SERIES", panel);
  engine::GameObject& bracket = Rect(engine, "Bracket", T(*panel), kBracket);
  auto& view = layer.AddComponent<MatchSeriesView>();
  // The board goes into its own rectangle on the panel, but the view sits on the layer, so it
  // reaches the board and the text through these pointers.
  view.Board = &BuildMatchBracket(engine, "MatchBoard", T(bracket));
  // Starts empty, since the next match is not known while the scene is being built.
  view.NextMatchText = &Label(engine, "NextMatch", T(*panel), kNextMatch, "", kNextMatchFont);
  return layer;
}
