/*
 * Builds the level finish dialog as a hidden tree of UI objects and stores pointers to its parts
 * in a GameFinishDialog, whose methods the buttons call. BuildFinishDialog makes a modal layer,
 * fills its panel, and gets the contents of the middle area from BuildRankList and
 * BuildMatchBracket. Optional parts are switched off as they are built, so showing them is left to
 * whoever holds the stored pointers. Places, colours and fonts come mostly from the tuning
 * constants, which keeps this code to structure and wiring.
 */
#include "scenes/finish_layout.h"

#include <string>
#include <vector>

#include "art/ui_icons.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scenes/dialogs_layout.h"
#include "scenes/panel_kit.h"
#include "scenes/tuning/finish_tuning.h"
#include "ui/dialog_pop.h"
#include "ui/game_finish_dialog.h"
#include "ui/match_board.h"
#include "ui/rank_manager.h"

namespace {

using namespace engine::ui::build;
using namespace panel_kit;
using namespace tuning::finish;

// A string_view does not convert to std::string implicitly, so name constants are copied
// explicitly on their way into the builders.
std::string Name(std::string_view name) { return std::string(name); }

// One row of the rank list: its background, and its place and name.
engine::GameObject& RankRow(engine::Engine& engine) {
  // The row has no parent here: it is made on demand through ItemTemplate, and whoever calls that
  // puts it into the list.
  engine::GameObject& row = Rect(engine, "RankItem", nullptr, {kCentre, kCentre, {0.0f, 0.0f}, kRankRow});
  auto& item = row.AddComponent<RankItem>();
  item.ItemBg = &AddImage(row, "round", kRankRowColor);
  engine::GameObject& content = Stretched(engine, "Content", T(row));
  item.Content = &content;
  item.TextInLeft = &Label(engine, "TextInLeft", T(content), kRankPlace, "", kRankFont);
  item.TextInRight = &Label(engine, "TextInRight", T(content), kRankName, "", kRankNameFont);
  return row;
}

// Nests a holder with the RankManager, a clipping window and an empty list. No rows are made here;
// the manager gets the list and a factory for them.
RankManager& BuildRankList(engine::Engine& engine, engine::Transform* parent) {
  engine::GameObject& panel = Stretched(engine, "RankRef", parent);
  auto& rank = panel.AddComponent<RankManager>();
  // The window the list scrolls in; the list rests on its bottom edge, so the player's old place shows.
  engine::GameObject& window = Rect(engine, "RankWindow", T(panel), kRankWindow);
  AddImage(window, "round", kRankWindowColor);
  // Clips the rows to the window, so the list inside may grow taller than what is visible.
  window.AddComponent<engine::ui::RectMask>();
  // As wide as one row and with no height yet, because the list starts empty.
  engine::GameObject& list = Rect(engine, "ItemContainer", T(window), {kBottom, kBottom, {0.0f, 0.0f}, {kRankRow.x, 0.0f}});
  auto& grid = list.AddComponent<engine::ui::GridLayoutGroup>();
  grid.cellSize = kRankRow;
  grid.spacing = kRankRowSpacing;
  grid.columns = 1;
  rank.ItemContainer = &list;
  // A factory, not a prototype object: each call builds a new row. It captures nothing and takes
  // the engine from the caller, so it stays valid after this function returns.
  rank.ItemTemplate = [](engine::Engine& e) -> engine::GameObject& { return RankRow(e); };
  panel.SetActive(false);
  return rank;
}

}  // namespace

// Places columns of 8, 4 and 2 boxes side by side and appends each name text to the MatchBoard
// from top to bottom, so an index in Texts8, Texts4 or Texts2 is a position in that column counted
// from the top.
engine::GameObject& BuildMatchBracket(engine::Engine& engine, std::string_view name, engine::Transform* parent) {
  engine::GameObject& board = Stretched(engine, Name(name), parent);
  auto& bracket = board.AddComponent<MatchBoard>();
  const int counts[3] = {8, 4, 2};
  // The column number c indexes counts, columns, captions and kBracketColumnX alike, so all of
  // them must keep the same order.
  std::vector<engine::ui::Text*>* columns[3] = {&bracket.Texts8, &bracket.Texts4, &bracket.Texts2};
  const char* captions[3] = {"ROUND 1", "SEMI-FINAL", "FINAL"};
  for (int c = 0; c < 3; ++c) {
    // Spacing doubles each round: the factor is 1 for 8 boxes, 2 for 4 and 4 for 2. The division
    // is on integers, so a count that does not divide 8 would lose its fraction.
    const float pitch = kBracketPitch8 * static_cast<float>(8 / counts[c]);
    // The top box of the first column is centred at 3.5 pitches, so 4 pitches plus 10 puts every
    // caption on one line above the boxes.
    Label(engine, "Caption", T(board), {kCentre, kCentre, {kBracketColumnX[c], 4.0f * kBracketPitch8 + 10.0f}, {280.0f, 50.0f}},
          captions[c], kBracketCaptionFont);
    for (int i = 0; i < counts[c]; ++i) {
      // Centres the column on y = 0 and puts each box midway between the two that feed it. With
      // pitch p, the first two of 8 sit at 3.5p and 2.5p, and the first of 4 at (1.5 - 0) * 2p =
      // 3p.
      const float y = (static_cast<float>(counts[c] - 1) * 0.5f - static_cast<float>(i)) * pitch;
      // Numbering restarts in each column, so "Player0" occurs three times under the board; use
      // the text vectors, not the name, to tell boxes apart.
      engine::GameObject& box = Rect(engine, "Player" + std::to_string(i), T(board),
                                     {kCentre, kCentre, {kBracketColumnX[c], y}, kBracketBox});
      AddImage(box, "round", kRankRowColor);
      columns[c]->push_back(&AddText(Stretched(engine, "Name", T(box)), "?", kBracketFont));
    }
  }
  return board;
}

// The layer comes back inactive. `coinLabelIcon` is only stored for the dialog; nothing here reads
// it.
engine::GameObject& BuildFinishDialog(engine::Engine& engine, engine::Transform* parent,
                                      engine::GameObject* coinLabelIcon) {
  engine::GameObject* panel = nullptr;
  engine::GameObject& layer = ModalLayer(engine, Name(FinishNames::Dialog), parent, kPanel, panel);
  PanelTexts(engine, *panel, kMintGreen, "LEVEL COMPLETE!", nullptr, nullptr);
  layer.AddComponent<DialogPop>().Panel = panel;
  // The button listeners below hold this component by reference, so it must live as long as the
  // buttons do.
  auto& dialog = layer.AddComponent<GameFinishDialog>();
  dialog.CoinIconInCoinsLabel = coinLabelIcon;

  engine::GameObject& coinRow = Rect(engine, "RewardCoins", T(*panel), kCoinRow);
  AddImage(coinRow, "round", kSunnyOrange);
  dialog.CoinIconInRewardCoins = &CoinIcon(engine, T(coinRow), kCoinRowIcon);
  dialog.CoinTextInRewardCoins = &Label(engine, "CoinTextInRewardCoins", T(coinRow), kCoinRowText, "0", kMarksFont);

  engine::GameObject& middle = Rect(engine, "Middle", T(*panel), kMiddle);
  // The rank list, the bracket and the champion panel all fill this same area and all start
  // hidden; showing two together would draw one over the other.
  dialog.RankRef = &BuildRankList(engine, T(middle));
  dialog.MatchBoard = &BuildMatchBracket(engine, "MatchBoard", T(middle));
  dialog.MatchBoard->SetActive(false);
  engine::GameObject& champion = Stretched(engine, "Champion", T(middle));
  AddImage(Rect(engine, "Cup", T(champion), kChampionTrophy), art::kCupIcon, kWhite);
  Label(engine, "Text", T(champion), kChampionText, "CHAMPION!", kDialogTitleFont);
  champion.SetActive(false);
  dialog.Champion = &champion;

  engine::GameObject& skin = Rect(engine, "SkinPart", T(*panel), kSkinPart);
  dialog.SkinIcon = &AddImage(Rect(engine, "SkinIcon", T(skin), kSkinIcon), "", kWhite);
  Label(engine, "Caption", T(skin), kSkinCaption, "NEXT SKIN", kSkinCaptionFont);
  engine::GameObject& bar = Rect(engine, "Bar", T(skin), kSkinBar);
  AddImage(bar, "round", kBarBack);
  engine::ui::Image& fill = AddImage(Stretched(engine, "Fill", T(bar)), "round", kMintGreen);
  // With the Filled type, fillAmount sets how much of the bar is drawn; it starts at 0 to agree
  // with the "0%" text.
  fill.type = engine::ui::Image::Type::Filled;
  fill.fillAmount = 0.0f;
  dialog.BarInUnlockingSkinProgress = &fill;
  dialog.TextInUnlockingSkinProgress = &Label(engine, "Percent", T(bar), kSkinBarText, "0%", kBarFont);
  dialog.TryItButton = &Button(engine, Name(FinishNames::TryItButton), T(skin), kTryIt, kPlayerBlue, "TRY IT",
                               kSmallButtonFont, [&dialog] { dialog.TryIt(); })
                            .gameObject();
  // Hidden separately from the skin part around it, so showing that part does not bring up this
  // button too.
  dialog.TryItButton->SetActive(false);
  skin.SetActive(false);
  dialog.SkinPart = &skin;

  // The strip of multipliers with the pointer sweeping over it.
  engine::GameObject& strip = Rect(engine, "MultipleCoins", T(*panel), kStrip);
  // A zone's ends are offsets from the strip's centre. The band sits on their midpoint, 6 units
  // short of the full span: a zone from -100 to -40 gives a band centred at -70 and 54 wide, so
  // touching zones show a gap of 6.
  for (const StripZone& zone : kZones) {
    engine::GameObject& band = Rect(engine, zone.label, T(strip),
                                    {kCentre, kCentre, {(zone.from + zone.to) * 0.5f, 0.0f}, {zone.to - zone.from - 6.0f, kStrip.size.y}});
    AddImage(band, "round", zone.color);
    AddText(Stretched(engine, "Label", T(band)), zone.label, kStripFont);
  }
  // Made after the bands so that it is drawn on top of them.
  engine::GameObject& pointer = Rect(engine, "Pointer", T(strip), kPointer);
  AddImage(pointer, "round", kInk);
  dialog.PointInMultipleCoinsButton = &RectOf(pointer);
  strip.SetActive(false);
  dialog.MultipleCoins = &strip;

  const AdButton bonus = MakeAdButton(engine, Name(FinishNames::BonusButton), T(*panel), kBonusButton, kSunnyOrange, "0",
                                      kButtonFont);
  bonus.button->AddListener([&dialog] { dialog.OnClickCoinsButton(); });
  dialog.MultipleCoinsButton = &bonus.button->gameObject();
  dialog.NumberInMultipleCoinsButton = bonus.label;
  dialog.ValidBgInMultipleCoinsButton = bonus.valid;
  dialog.InvalidBgInMultipleCoinsButton = bonus.invalid;
  dialog.MultipleCoinsButton->SetActive(false);
  // Shares its place and its click handler with the bonus button above. The handler gets no
  // argument telling the two apart, and both skin offers below use this place as well, so only one
  // of the four can sensibly show at a time.
  const AdButton twice = MakeAdButton(engine, Name(FinishNames::DoubleButton), T(*panel), kBonusButton, kSunnyOrange,
                                      "0", kButtonFont);
  twice.button->AddListener([&dialog] { dialog.OnClickCoinsButton(); });
  dialog.DoubleCoinsButton = &twice.button->gameObject();
  dialog.NumberInDoubleCoinsButton = twice.label;
  dialog.ValidBgInDoubleCoinsButton = twice.valid;
  dialog.InvalidBgInDoubleCoinsButton = twice.invalid;
  dialog.DoubleCoinsButton->SetActive(false);

  const AdButton byAd = MakeAdButton(engine, Name(FinishNames::SkinByAdButton), T(*panel), kBonusButton, kBerryPink,
                                     "GET THE SKIN", kButtonFont);
  byAd.button->AddListener([&dialog] { dialog.OnClickEnableSkinByAdButton(); });
  dialog.EnableSkinByAdButton = &byAd.button->gameObject();
  dialog.ValidBgInEnableSkinButton = byAd.valid;
  dialog.InvalidBgInEnableSkinButton = byAd.invalid;
  dialog.EnableSkinByAdButton->SetActive(false);
  // A plain button, since paying with coins needs no valid and invalid backgrounds; the icon and
  // label reuse the ad buttons' places so the offers look alike.
  engine::GameObject& byCoins = Button(engine, Name(FinishNames::SkinByCoinsButton), T(*panel), kBonusButton,
                                       kBerryPink, "", kButtonFont, [&dialog] { dialog.OnClickEnableSkinByCoinsButton(); })
                                    .gameObject();
  CoinIcon(engine, T(byCoins), kAdButtonIcon);
  dialog.TextInEnableSkinByCoinsButton = &Label(engine, "Label", T(byCoins), kAdButtonLabel, "1000", kButtonFont);
  byCoins.SetActive(false);
  dialog.EnableSkinByCoinsButton = &byCoins;

  dialog.NextButton = &Button(engine, Name(DialogNames::NextButton), T(*panel), kNextButton, kMintGreen, "NEXT",
                              kButtonFont, [&dialog] { dialog.NextLevel(); })
                           .gameObject();
  // Revealed by the dialog after its delay; inactive from the start so no frame shows it early.
  dialog.NextButton->SetActive(false);
  // Hidden last, on top of the parts' own states: activating the layer later reveals the header
  // and coin row, while the optional parts stay hidden until each is switched on.
  layer.SetActive(false);
  return layer;
}
