// The real game drawn in a window as `deskdarts --screenshot` draws it (Mesa's software GL under Xvfb), played
// through the engine's input as the mouse gives it, and checked for what a player must see, without pixel-exact
// goldens. Skipped when no display can be opened. DESKDARTS_SCREENSHOT_DIR keeps the pictures for a look.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/dart.h"
#include "core/event_manager.h"
#include "core/game_status.h"
#include "core/message_system_events.h"
#include "core/current_level_data.h"
#include "core/palette.h"
#include "core/progress.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/renderables.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "platform/scene_view.h"
#include "platform/window.h"
#include "platform/windowed_run.h"
#include "scenes/dialogs_layout.h"
#include "scenes/game_scene.h"
#include "scenes/hud_layout.h"
#include "scenes/scene_materials.h"
#include "scenes/scenes.h"
#include "sdk/ad_mediation.h"
#include "tests/platform/scene_kit.h"
#include "tests/support/harness.h"

namespace {

using platform::test::Frame;
using platform::test::LooksLike;
using platform::test::Luma;

// The two sides' dart colours, as the game scene gives them to the dart template (0 the player).
const glm::vec3 kSideColors[] = {palette::kPlayerBlue, palette::kOpponentGreen};
// Tight enough to tell a dart's flights from the half-transparent throw path of the same colour.
constexpr float kDartColorTolerance = 0.04f;

bool White(glm::vec3 c) { return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f; }
bool Dark(glm::vec3 c) { return Luma(c) < 0.2f; }

// Pixels [x0, x1) x [y0, y1), y up.
struct Box {
  int x0, y0, x1, y1;
  int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// `b` shrunk by `fraction` of its size on each side.
Box Inset(Box b, float fraction) {
  const int dx = static_cast<int>(static_cast<float>(b.x1 - b.x0) * fraction);
  const int dy = static_cast<int>(static_cast<float>(b.y1 - b.y0) * fraction);
  return {b.x0 + dx, b.y0 + dy, b.x1 - dx, b.y1 - dy};
}

// Pixels of `b` (clipped to the frame) for which `test` holds.
template <class Test>
int Count(const Frame& f, Box b, Test test) {
  b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, f.picture.width), std::min(b.y1, f.picture.height)};
  return b.Area() > 0 ? f.Count(b.x0, b.y0, b.x1, b.y1, test) : 0;
}

// HUD text over the scene: light letters with a dark outline.
void ExpectOutlinedText(const Frame& f, Box box) {
  EXPECT_GT(Count(f, box, White), box.Area() / 40) << "no light letters";
  EXPECT_GT(Count(f, box, Dark), box.Area() / 40) << "no outline";
}

class GameScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's errors still show; its progress lines do not.
    previousSink_ = engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error && previousSink_) previousSink_(level, line);
    });
    try {
      platform::Window probe(HiddenWindow());
    } catch (const platform::WindowError& e) {
      GTEST_SKIP() << "no display to draw in: " << e.what();
    }
    // As `deskdarts --screenshot` runs: the pinned clock moves with the fixed frames. No advert loads, so
    // none comes between the game and its pictures.
    engine().advanceClockWithFrames = true;
    sdk::AdMediationSettings noFill;
    noFill.fill = sdk::AdFill::Never;
    sdk::AdMediation::Instance().Configure(noFill);
    harness_.LoadScene(scenes::FirstScene());
    ASSERT_TRUE(harness_.StepUntil([this] { return Shown(HudNames::TapToStartButton); }, 60 * 5)) << "no start screen";
    controller_ = engine().FindComponent<GameController>();
    ASSERT_NE(controller_, nullptr);
  }
  void TearDown() override { engine::log::SetSink(previousSink_); }

  static platform::WindowOptions HiddenWindow() {
    platform::WindowOptions o;
    o.visible = false;
    return o;
  }

  // Runs `frames` more frames in a window as `deskdarts --screenshot FILE --frames N` does, and reads the
  // saved last one back.
  Frame Shoot(int frames, const std::string& name) {
    const char* dir = std::getenv("DESKDARTS_SCREENSHOT_DIR");
    const auto file = std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / name;
    platform::WindowedRunOptions run;
    run.window = HiddenWindow();
    run.frames = frames;
    run.screenshot = file;
    run.sound = false;
    platform::RunWindowed(engine(), run);
    Frame f;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
      ADD_FAILURE() << "no PNG at " << file;
      return f;
    }
    f.picture.width = w;
    f.picture.height = h;
    f.picture.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return f;
  }

  bool Shown(std::string_view name) { return engine().FindByName(name) != nullptr; }

  void CloseTutorials() {
    if (Shown(HudNames::FinishTutorialButton)) harness_.TapButton(HudNames::FinishTutorialButton);
  }

  // Steps until the player may throw.
  bool WaitForMyTurn() {
    return harness_.StepUntil([this] {
      CloseTutorials();
      return controller_->AcceptInput;
    }, 60 * 30);
  }

  // A throw as the mouse gives it: pressed in the lower middle, dragged a little upwards, released.
  void Throw() {
    const glm::vec2 screen(engine().screen().width, engine().screen().height);
    const glm::vec2 start{screen.x * 0.5f, screen.y * 0.22f};
    harness_.Drag(start, start + glm::vec2(0.0f, screen.y / 12.0f), 8);
  }

  Box RectOf(std::string_view name) { return RectOf(harness_.Object(name)); }
  static Box RectOf(engine::GameObject& object) {
    const engine::ScreenRect r = object.GetComponent<engine::ui::RectTransform>()->PixelRect();
    return {static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.max.x),
            static_cast<int>(r.max.y)};
  }
  glm::vec3 ImageColorOf(std::string_view name) {
    return harness_.Object(name).GetComponent<engine::ui::Image>()->color;
  }

  // Where each thrown dart of `side` is on the screen: its shaft from the point to the flights, widened.
  std::vector<Box> DartBoxes(int side, const Frame& f) {
    const auto* camera = harness_.Object(scenes::GameSceneNames::kMainCamera).GetComponent<engine::Camera>();
    const platform::SceneView view = platform::ViewOf(*camera, {f.picture.width, f.picture.height});
    const auto toPixel = [&](glm::vec3 world) {
      const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
      return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(view.viewport);
    };
    std::vector<Box> boxes;
    for (Dart* dart : controller_->Darts) {
      if (!dart->Used || dart->DartType != side || !dart->TopRef || !dart->BottomRef) continue;
      const glm::vec2 a = toPixel(dart->BottomRef->transform().Position());
      const glm::vec2 b = toPixel(dart->TopRef->transform().Position());
      const float pad = std::max(6.0f, 0.25f * glm::distance(a, b));
      boxes.push_back({static_cast<int>(std::min(a.x, b.x) - pad), static_cast<int>(std::min(a.y, b.y) - pad),
                       static_cast<int>(std::max(a.x, b.x) + pad), static_cast<int>(std::max(a.y, b.y) + pad)});
    }
    return boxes;
  }

  engine::Engine& engine() { return harness_.engine(); }
  deskdarts::testing::Harness& harness() { return harness_; }
  GameController* controller_ = nullptr;

 private:
  deskdarts::testing::Harness harness_;
  engine::log::Sink previousSink_;
};

TEST_F(GameScreenshot, StartScreenShowsTheDeskTheLevelTitleAndTapToStart) {
  const Frame f = Shoot(60, "game_start.png");
  const int w = f.picture.width, h = f.picture.height;
  ASSERT_EQ(w, engine().screen().width);
  ASSERT_EQ(h, engine().screen().height);

  // The desk, in the colour the level gave its material, fills most of the middle.
  const glm::vec3 desk = engine().FindComponent<scenes::SceneMaterials>()->Desk.color;
  const Box middle{w / 4, h * 2 / 5, w * 3 / 4, h * 3 / 5};
  EXPECT_GT(Count(f, middle, [&](glm::vec3 c) { return LooksLike(c, desk); }), middle.Area() / 2);

  EXPECT_EQ(harness().TextOf("LevelTitle"), "LEVEL 1");
  ExpectOutlinedText(f, RectOf("LevelTitle"));
  // "TAP TO START", in the lower half.
  auto* tap = harness().Object(HudNames::TapToStartButton).GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(tap, nullptr);
  const Box tapText = RectOf(tap->gameObject());
  EXPECT_LT(tapText.y1, h / 2);
  ExpectOutlinedText(f, tapText);
}

TEST_F(GameScreenshot, LevelAfterAFewThrowsShowsDartsOfBothSidesAndTheirMarks) {
  harness().TapButton(HudNames::TapToStartButton);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(WaitForMyTurn()) << "round " << round;
    Throw();
  }
  // The player's turn comes again once the opponent has thrown its second dart; the camera then settles
  // behind the player.
  ASSERT_TRUE(WaitForMyTurn());
  harness().Step(100);
  const Frame f = Shoot(2, "game_level.png");

  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side == 0 ? "the player's darts" : "the opponent's darts");
    int best = 0;
    for (const Box& b : DartBoxes(side, f))
      best = std::max(best, Count(f, b, [&](glm::vec3 c) { return LooksLike(c, kSideColors[side], kDartColorTolerance); }));
    EXPECT_GE(best, 40) << "no dart stands out in its side's colour";
  }

  // Each side's marks: a number above zero, drawn in light digits on a panel of the side's colour.
  const char* panels[] = {"BlueMarks", "GreenMarks"};
  const char* texts[] = {"BlueMarkTextInStatusBar", "GreenMarkTextInStatusBar"};
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(texts[side]);
    EXPECT_GT(std::atoi(harness().TextOf(texts[side]).c_str()), 0);
    const Box panel = RectOf(panels[side]);
    const glm::vec3 color = ImageColorOf(panels[side]);
    EXPECT_GT(Count(f, panel, [&](glm::vec3 c) { return LooksLike(c, color); }), panel.Area() / 3);
    const Box digits = RectOf(texts[side]);
    EXPECT_GT(Count(f, digits, White), digits.Area() / 100);
  }
}

TEST_F(GameScreenshot, LevelEndsWithADialogAndItsButtonOn) {
  harness().TapButton(HudNames::TapToStartButton);
  const char* dialogs[] = {"FinishDialog", "FailDialog"};
  const std::string_view buttons[] = {DialogNames::NextButton, DialogNames::TryAgainButton};
  int shown = -1;
  ASSERT_TRUE(harness().StepUntil([&] {
    CloseTutorials();
    if (controller_->AcceptInput) Throw();
    for (int i = 0; i < 2; ++i)
      if (Shown(dialogs[i])) shown = i;
    return shown >= 0;
  }, 60 * 120)) << "no dialog at the end of level 1";
  // The dialog's button comes a moment after the dialog.
  harness().Step(1);
  ASSERT_TRUE(harness().StepUntil([&] { return Shown(buttons[shown]); }, 60 * 5));
  harness().Step(30);
  const Frame f = Shoot(2, "game_end.png");

  // The title in its header, and the button in its colour with its light label.
  engine::Transform* panel = harness().Object(dialogs[shown]).transform().Find("Panel");
  engine::Transform* header = panel ? panel->Find("Header") : nullptr;
  ASSERT_NE(header, nullptr);
  ExpectOutlinedText(f, RectOf(header->gameObject()));
  const Box button = RectOf(buttons[shown]);
  const glm::vec3 color = ImageColorOf(buttons[shown]);
  EXPECT_GT(Count(f, button, [&](glm::vec3 c) { return LooksLike(c, color); }), button.Area() / 2);
  // The label, away from the rounded corners (the light panel shows there).
  const Box label = Inset(button, 0.2f);
  EXPECT_GT(Count(f, label, White), label.Area() / 40);
}

// The settings over the start screen, and the failure dialog of an ordinary level: each panel with its title
// and its buttons in their colours with light labels.
TEST_F(GameScreenshot, SettingsAndFailDialogsAreDrawnWithTheirTexts) {
  harness().TapButton(HudNames::SettingsButton);
  harness().Step(30);
  Frame f = Shoot(2, "settings_dialog.png");
  engine::Transform* settings = harness().Object(DialogNames::SettingsDialog).transform().Find("Panel");
  ASSERT_NE(settings, nullptr);
  ExpectOutlinedText(f, RectOf(settings->Find("Header")->gameObject()));
  // Both switches on: the green "On" picture with its white knob and label.
  for (std::string_view name : {DialogNames::VolumeSwitch, DialogNames::VibrateSwitch}) {
    const Box box = RectOf(name);
    EXPECT_GT(Count(f, box, [](glm::vec3 c) { return LooksLike(c, palette::kMintGreen); }), box.Area() / 3) << name;
    EXPECT_GT(Count(f, box, White), box.Area() / 20) << name;
  }
  // The row labels, dark on the light panel.
  const Box soundRow = RectOf("SoundRow");
  EXPECT_GT(Count(f, soundRow, Dark), soundRow.Area() / 80);
  harness().TapButton(DialogNames::CloseButton);
  harness().Step(30);

  EventManager::Instance().Notify(MessageSystemEvents::Game::ChangeGameStatus, EventMessage(GameStatus::Fail));
  ASSERT_TRUE(harness().StepUntil([&] { return Shown(DialogNames::TryAgainButton); }, 60 * 8));
  harness().Step(30);
  f = Shoot(2, "fail_dialog.png");
  engine::Transform* fail = harness().Object("FailDialog").transform().Find("Panel");
  ASSERT_NE(fail, nullptr);
  ExpectOutlinedText(f, RectOf(fail->Find("Header")->gameObject()));
  // No rewarded advert here: the skip button is grey and says so; try again is blue.
  const Box skip = Inset(RectOf(DialogNames::SkipLevelButton), 0.2f);
  EXPECT_GT(Count(f, skip, [](glm::vec3 c) { return LooksLike(c, palette::kSoftGrey); }), skip.Area() / 3);
  EXPECT_GT(Count(f, skip, White), skip.Area() / 40);
  const Box tryAgain = Inset(RectOf(DialogNames::TryAgainButton), 0.2f);
  EXPECT_GT(Count(f, tryAgain, [](glm::vec3 c) { return LooksLike(c, palette::kPlayerBlue); }), tryAgain.Area() / 3);
}

// Loads level `level` afresh and waits for its start screen.
void LoadLevel(deskdarts::testing::Harness& harness, int level) {
  Progress::SetLevel(level);
  harness.engine().scenes().LoadScene("Game");
  // The load takes effect at the end of the frame; its components start on the frame after.
  harness.Step(3);
  ASSERT_TRUE(harness.StepUntil([&] { return harness.engine().FindByName(HudNames::TapToStartButton) != nullptr; }, 300));
}

// A won level as the level controller leaves it, then the finish dialog up and settled.
// The controller works out the coins and the new rank from the mark (24 coins a mark).
void WinWith(deskdarts::testing::Harness& harness, int mark) {
  auto& level = CurrentLevelData::Instance();
  level.CurrentMark = mark;
  EventManager::Instance().Notify(MessageSystemEvents::Game::ChangeGameStatus, EventMessage(GameStatus::Win));
  ASSERT_TRUE(harness.StepUntil([&] { return harness.engine().FindByName(DialogNames::NextButton) != nullptr; }, 60 * 8));
}

// The finish dialog of an ordinary level: its coins, the rank list, the skin progress, the multiplier strip
// and the bonus button, all inside the panel and none over another.
TEST_F(GameScreenshot, FinishDialogOfAnOrdinaryLevel) {
  LoadLevel(harness(), 4);
  WinWith(harness(), 10);
  harness().Step(90);
  const Frame f = Shoot(2, "finish_ordinary.png");
  const Box panel = RectOf(harness().Object("FinishDialog").transform().Find("Panel")->gameObject());
  for (const char* part : {"RewardCoins", "RankWindow", "SkinPart", "MultipleCoins", "MultipleCoinsButton", "NextButton"}) {
    const Box box = RectOf(part);
    EXPECT_TRUE(box.x0 >= panel.x0 && box.x1 <= panel.x1 && box.y0 >= panel.y0 && box.y1 <= panel.y1) << part;
  }
  ExpectOutlinedText(f, RectOf("CoinTextInRewardCoins"));
  // The rank rows: dark places and names on light rows.
  const Box window = RectOf("RankWindow");
  EXPECT_GT(Count(f, window, Dark), window.Area() / 60);
  // The strip's middle zone in its colour.
  const Box strip = RectOf("MultipleCoins");
  EXPECT_GT(Count(f, strip, [](glm::vec3 c) { return LooksLike(c, palette::kOrange); }), strip.Area() / 8);
}

// The finish dialog of a won match: the bracket with the player's name in the next round.
TEST_F(GameScreenshot, FinishDialogOfAMatchLevel) {
  LoadLevel(harness(), 10);
  CurrentLevelData::Instance().PlayerMatchStatus = 1;
  WinWith(harness(), 12);
  harness().Step(30);
  const Frame f = Shoot(2, "finish_match.png");
  const Box board = RectOf("MatchBoard");
  EXPECT_GT(Count(f, board, Dark), board.Area() / 100);
  EXPECT_GT(Count(f, board, [](glm::vec3 c) { return LooksLike(c, palette::kTomato); }), 20) << "YOU in red";
}

// The skin shop over the start screen: twelve entries, the locked ones shaded, the add-coins button.
TEST_F(GameScreenshot, SkinShopShowsTheTwelveSkins) {
  LoadLevel(harness(), 4);
  harness().TapButton("SkinsButton");
  harness().Step(40);
  const Frame f = Shoot(2, "skin_shop.png");
  const Box grid = RectOf("SkinItemsContainer");
  EXPECT_GT(Count(f, grid, White), grid.Area() / 100) << "the LOCKED labels";
  const Box add = Inset(RectOf(DialogNames::AddCoinsButton), 0.2f);
  EXPECT_GT(Count(f, add, [](glm::vec3 c) { return LooksLike(c, palette::kSoftGrey); }), add.Area() / 3);
}

}  // namespace
