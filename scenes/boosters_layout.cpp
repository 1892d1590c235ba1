/*
 * Builds the paid buttons through one helper and copies pointers to their parts into the HUD,
 * which can then change prices, marks and grey layers without searching the scene. Clicks travel
 * the other way, through lambdas that hold the HUD by reference, so the HUD has to outlive the
 * buttons. The upgrade buttons go under hud.LevelUps, so that panel has to be set before
 * BuildBoosterButtons runs.
 */
#include "scenes/boosters_layout.h"

#include <string>

#include "art/ui_icons.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scenes/panel_kit.h"
#include "scenes/tuning/booster_tuning.h"
#include "ui/game_ui_controller.h"

namespace {

using namespace engine::ui::build;
using namespace panel_kit;
using namespace tuning::boosters;

// The marks and labels of one paid button.
struct PaidButton {
  // MakePaidButton fills in all five pointers. They only refer to parts of the scene, and the
  // struct owns none of them.
  engine::GameObject* object = nullptr;
  engine::GameObject* coin = nullptr;
  engine::GameObject* ad = nullptr;
  engine::GameObject* invalid = nullptr;
  engine::ui::Text* price = nullptr;
};

// A button of `color` with its picture, a price row (the coin mark and the advert mark share a place; the
// HUD shows one) and a greyed-out layer over everything that lets the touch through.
PaidButton MakePaidButton(engine::Engine& engine, std::string_view name, engine::Transform* parent, const Place& place,
                          glm::vec4 color, const char* icon, const Place& iconPlace, const Place& priceRow,
                          std::function<void()> onClick) {
  PaidButton made;
  // The button's own caption is empty; the icon and the price row made below stand in for it.
  made.object = &Button(engine, std::string(name), parent, place, color, "", kPriceFont, std::move(onClick)).gameObject();
  AddImage(Rect(engine, "Icon", T(*made.object), iconPlace), icon, kWhite);
  engine::GameObject& row = Rect(engine, "PriceRow", T(*made.object), priceRow);
  AddImage(row, "round", kPillShade);
  made.coin = &Rect(engine, "CoinLabel", T(row), kPayMark);
  AddImage(*made.coin, art::kCoinIcon, kWhite);
  made.ad = &Rect(engine, "AdLabel", T(row), kPayMark);
  AddImage(*made.ad, art::kAdvertIcon, kWhite);
  // The coin mark stays on as the starting choice. Both marks have the same rectangle, so whoever
  // turns one on has to turn the other off, or they overlap.
  made.ad->SetActive(false);
  // Empty until a price is written through the returned pointer.
  made.price = &Label(engine, "PriceText", T(row), kPriceText, "",
                      {kPriceFont.size, kWhite, true, engine::ui::Text::Align::MiddleRight});
  made.invalid = &Stretched(engine, "InvalidLayer", T(*made.object));
  AddImage(*made.invalid, "round", kInvalidLayer);
  // Off at first, so a new button does not look greyed out.
  made.invalid->SetActive(false);
  return made;
}

}  // namespace

void BuildBoosterButtons(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  // The boosters share one icon place and one price row, so they line up inside; only name, place,
  // colour, picture and click handler differ.
  const PaidButton add =
      MakePaidButton(engine, BoosterNames::AddDart, canvas, kAddDartButton, kAddDartColor, art::kAddDartIcon,
                     kBoosterIcon, kPriceRow, [&hud] { hud.OnClickAddDart(); });
  hud.BufferButtonForAddDart = add.object;
  hud.PriceTextForAddDart = add.price;
  hud.CoinLabelInAddDart = add.coin;
  hud.AdLabelInAddDart = add.ad;
  hud.InvalidLayerInAddDart = add.invalid;
  const PaidButton super =
      MakePaidButton(engine, BoosterNames::SuperDart, canvas, kSuperDartButton, kSuperDartColor, art::kSuperDartIcon,
                     kBoosterIcon, kPriceRow, [&hud] { hud.OnClickSuperDart(); });
  hud.BufferButtonForSuperDart = super.object;
  hud.PriceTextForSuperDart = super.price;
  hud.CoinLabelInSuperDart = super.coin;
  hud.AdLabelInSuperDart = super.ad;
  hud.InvalidLayerInSuperDart = super.invalid;
  const PaidButton take =
      MakePaidButton(engine, BoosterNames::TakeAway, canvas, kTakeAwayButton, kTakeAwayColor, art::kTakeAwayIcon,
                     kBoosterIcon, kPriceRow, [&hud] { hud.OnClickTakeAway(); });
  hud.BufferButtonForTakeAway = take.object;
  hud.PriceTextForTakeAway = take.price;
  hud.CoinLabelInTakeAway = take.coin;
  hud.AdLabelInTakeAway = take.ad;
  hud.InvalidLayerInTakeAway = take.invalid;
  // Hidden buttons are listed as well, so BottomLayoutElements gets all three whatever is shown
  // later. The entries are appended in the order add, super, take away; building twice on one HUD
  // would add three more.
  for (engine::GameObject* button : {add.object, super.object, take.object}) {
    button->SetActive(false);
    hud.BottomLayoutElements.push_back(&RectOf(*button));
  }

  // Both hints occupy the same place, so at most one should be visible at a time; both start
  // hidden.
  hud.HintForSuperDart = &Pill(engine, "HintForSuperDart", canvas, kHint, kPillShade, kSuperDartHint, kHintFont);
  hud.HintForTakeAway = &Pill(engine, "HintForTakeAway", canvas, kHint, kPillShade, kTakeAwayHint, kHintFont);
  hud.HintForSuperDart->SetActive(false);
  hud.HintForTakeAway->SetActive(false);

  // Without an upgrade panel the buttons land directly on the canvas. Unlike the boosters, they
  // are left active and stay out of BottomLayoutElements.
  engine::Transform* panel = hud.LevelUps ? T(*hud.LevelUps) : canvas;
  // Adds a level and a title to a paid button. `level` is a reference to the HUD's own pointer, so
  // the label is stored there directly, while the other parts come back for the caller to assign.
  const auto upgrade = [&](std::string_view name, const Place& place, glm::vec4 color, const char* icon,
                           const char* title, engine::ui::Text*& level, std::function<void()> onClick) {
    PaidButton made = MakePaidButton(engine, name, panel, place, color, icon, kUpgradeIcon, kUpgradePriceRow,
                                     std::move(onClick));
    // "Lv. 1" is only the starting text; the stored pointer lets the HUD replace it.
    level = &Label(engine, "LvText", T(*made.object), kUpgradeLevel, "Lv. 1", kUpgradeLevelFont);
    Label(engine, "Name", T(*made.object), kUpgradeName, title, kUpgradeNameFont);
    return made;
  };
  // The HUD gets the parts of an upgrade button but no pointer to the button object itself.
  const PaidButton offline =
      upgrade(BoosterNames::LevelUpOfflineProfit, kOfflineProfitButton, kOfflineProfitColor, art::kOfflineProfitIcon,
              "OFFLINE", hud.LvTextInLevelUpOfflineProfit, [&hud] { hud.OnClickLevelUpOfflineProfit(); });
  hud.PriceTextInLevelUpOfflineProfit = offline.price;
  hud.CoinLabelInLevelUpOfflineProfit = offline.coin;
  hud.AdLabelInLevelUpOfflineProfit = offline.ad;
  hud.InvalidLayerInLevelUpOfflineProfit = offline.invalid;
  const PaidButton wave =
      upgrade(BoosterNames::LevelUpShockWave, kShockWaveButton, kShockWaveColor, art::kShockWaveIcon, "SHOCK WAVE",
              hud.LvTextInLevelUpShockWave, [&hud] { hud.OnClickLevelUpShockWave(); });
  hud.PriceTextInLevelUpShockWave = wave.price;
  hud.CoinLabelInLevelUpShockWave = wave.coin;
  hud.AdLabelInLevelUpShockWave = wave.ad;
  hud.InvalidLayerInLevelUpShockWave = wave.invalid;
}

void BuildOfflineProfitPopup(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  engine::GameObject* panel = nullptr;
  // The call returns the whole layer and hands its inner panel back through the last argument. The
  // contents go into the panel, while the layer is what gets shown and hidden.
  engine::GameObject& popup = ModalLayer(engine, std::string(BoosterNames::OfflineProfitPopup), canvas, kPopupPanel, panel);
  PanelTexts(engine, *panel, kOfflineProfitColor, kPopupTitle, kPopupLine, nullptr);
  engine::GameObject& row = Rect(engine, "CoinRow", T(*panel), kPopupCoinRow);
  AddImage(row, "round", kSunnyOrange);
  CoinIcon(engine, T(row), kPopupCoinIcon);
  // Shows 0 until the profit is written through this pointer, which should happen before the popup
  // opens.
  hud.NumberInOfflineProfitPopup = &Label(engine, "NumberInOfflineProfitPopup", T(row), kPopupCoinText, "0", kMarksFont);
  Button(engine, std::string(BoosterNames::CollectOfflineProfit), T(*panel), kPanelButton, kMintGreen, "COLLECT",
         kButtonFont, [&hud] { hud.OnClickGotOfflineProfit(); });
  // Switching off the layer rather than the panel hides everything built above in one step.
  popup.SetActive(false);
  hud.OfflineProfitPopup = &popup;
}
