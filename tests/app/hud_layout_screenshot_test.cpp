// The HUD laid over the real game in a window (Mesa's software GL under Xvfb), in every level type and at a
// tall phone, a large phone and a short landscape window: the element rectangles must not meet each other,
// must stay on the screen, must keep off the desk as the camera shows it, and the start prompt off the
// throwers. DESKDARTS_SCREENSHOT_DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "actors/player.h"
#include "actors/player_ai.h"
#include "actors/player_model.h"
#include "actors/screen_projection.h"
#include "core/current_level_data.h"
#include "core/progress.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/renderables.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "platform/window.h"
#include "platform/windowed_run.h"
#include "scenes/game_scene.h"
#include "scenes/hud_layout.h"
#include "scenes/scenes.h"
#include "sdk/ad_mediation.h"
#include "tests/support/harness.h"

namespace {

// Each case starts the real game at one window size and level type, then turns UI elements, the
// desk and the throwers into the same pixel space, so that plain rectangle and triangle tests can
// compare them. The fixture's SetUp brings the game to the start screen. The test draws and checks
// that screen, taps through to the player's turn, then draws and checks again. ShownBoxes leaves
// out names that are not on show, so one list serves all the level types. Silhouettes are built
// afresh for each check because the camera moves in between.
struct Size {
  int width, height;
};
struct Level {
  const char* name;
  int level;
  LevelType type;
};
struct Case {
  Size size;
  Level level;
};

// A named rectangle on the screen, pixels, y up.
struct Box {
  std::string name;
  engine::ScreenRect rect;
};

// Elements a player reads on the start screen and during a turn; each one counts while it is shown.
const char* const kStartScreen[] = {"SettingsButton", "CurrencyLabel",  "LevelTitle",  "EnvironmentsProgress",
                                    "MatchLabel",     "RewardCoinLabel", "HalvaneCrossPromoRef", "TapToStartText",
                                    "SkinsButton",    "LevelUps",       "MatchButton"};
const char* const kInPlay[] = {"ReplayButton", "ExitChallengeButton", "CurrencyLabel",  "LevelTitle",
                               "BlueMarks",    "GreenMarks",          "RewardCoinLabel", "TurnLabel",
                               "BufferButtonForAddDart", "BufferButtonForSuperDart", "BufferButtonForTakeAway", "HintForSuperDart",
                               "HintForTakeAway", "GuideForThrowPathControl"};
// Parts of the match button that must sit side by side inside it.
const char* const kMatchButtonParts[] = {"Title", "TextInMatchButton", "Cup", "TextInChampionCountLabel"};

// Elements built to sit inside another one: a reward level's coins in the player's panel.
const std::pair<const char*, const char*> kNested[] = {{"BlueMarks", "RewardCoinLabel"}};

bool Meet(const engine::ScreenRect& a, const engine::ScreenRect& b) { return !a.Intersect(b).Empty(); }
// Edges that coincide count as inside. There is no tolerance here, unlike the half pixel that
// ExpectApart allows at the screen's border.
bool Holds(const engine::ScreenRect& outer, const engine::ScreenRect& inner) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}
// The pair is tried both ways round, so the order of names in the element lists does not matter.
// Being listed in kNested is not enough: a coin label that sticks out of its panel is still
// reported as a meeting.
bool NestedByDesign(const Box& a, const Box& b) {
  for (const auto& [outer, inner] : kNested)
    if ((a.name == outer && b.name == inner && Holds(a.rect, b.rect)) ||
        (b.name == outer && a.name == inner && Holds(b.rect, a.rect)))
      return true;
  return false;
}

// The casts drop the fraction, so a failure can print numbers that look right: a right edge at
// 540.7 on a 540 pixel screen fails and reads as 540.
std::string Describe(const engine::ScreenRect& r) {
  return "x " + std::to_string(static_cast<int>(r.min.x)) + ".." + std::to_string(static_cast<int>(r.max.x)) +
         " y " + std::to_string(static_cast<int>(r.min.y)) + ".." + std::to_string(static_cast<int>(r.max.y));
}

// The triangles of meshes as the camera shows them, in pixels.
struct Silhouette {
  std::vector<glm::vec2> corners;  // three per triangle
  // Starts inside out so that the first corner replaces both ends. With no triangles added it
  // stays that way, and Meets answers false for every rectangle.
  engine::ScreenRect bounds{{1e9f, 1e9f}, {-1e9f, -1e9f}};

  // Takes the mesh's indices three at a time, moves each vertex from mesh space to world space and
  // then to a pixel, and widens the bounds as it goes. The corners are frozen at the camera and
  // transform of this moment, so a silhouette is out of date once either moves.
  void Add(const engine::Camera& camera, const engine::Screen& screen, const engine::MeshRenderer& renderer) {
    if (!renderer.mesh) return;
    const glm::mat4 toWorld = renderer.transform().LocalToWorld();
    const auto& v = renderer.mesh->vertices;
    const auto& index = renderer.mesh->indices;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge unsigned number for an
    // empty index list.
    for (size_t i = 0; i + 2 < index.size(); i += 3)
      for (int k = 0; k < 3; ++k) {
        const glm::vec3 world = toWorld * glm::vec4(v[index[i + k]].position, 1.0f);
        const glm::vec2 p = ProjectToScreen(camera, screen, world).pixel;
        corners.push_back(p);
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
      }
  }
  // Twice the signed area of the triangle a, b, p: above zero when p lies left of the way from a
  // to b with y up, zero on the line. For a (0,0), b (10,0) and p (5,3) it is 10 * 3 - 0 * 5 = 30;
  // p (5,-3) gives -30.
  static float Side(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  }
  bool Covers(glm::vec2 p) const {
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
      const float d0 = Side(corners[i], corners[i + 1], p), d1 = Side(corners[i + 1], corners[i + 2], p),
                  d2 = Side(corners[i + 2], corners[i], p);
      // A point is inside when it lies on the same side of all three edges. Both signs are
      // accepted because a triangle may run either way round on the screen, and zero counts, so a
      // point on an edge is covered.
      if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    }
    return false;
  }
  // Whether the silhouette shows anywhere inside `r` (sampled every few pixels).
  bool Meets(const engine::ScreenRect& r) const {
    // Clipping to the bounds first keeps the sampling small, as every sample may walk the whole
    // triangle list. An overlap of 300 by 90 pixels already takes 101 * 31 = 3131 samples.
    const engine::ScreenRect part = r.Intersect(bounds);
    if (part.Empty()) return false;
    for (float y = part.min.y; y <= part.max.y; y += 3.0f)
      for (float x = part.min.x; x <= part.max.x; x += 3.0f)
        if (Covers({x, y})) return true;
    return false;
  }
};

// Adds the visible renderers under root to s. An empty `only` takes them all; otherwise the name
// of the renderer's own object must match exactly.
void AddMeshes(Silhouette& s, const engine::Camera& camera, const engine::Screen& screen, engine::GameObject& root,
               const std::string& only = "") {
  std::vector<engine::MeshRenderer*> parts;
  root.GetComponentsInChildren<engine::MeshRenderer>(parts, false);
  for (const engine::MeshRenderer* part : parts)
    if (part->visible && (only.empty() || part->gameObject().name == only)) s.Add(camera, screen, *part);
}

class HudLayoutScreenshot : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // Lets only error lines through to the sink that was there before. The lambda holds `this`, so
    // TearDown must put the old sink back before the fixture goes away.
    previousSink_ = engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error && previousSink_) previousSink_(level, line);
    });
    // The window is opened and closed again just to learn whether there is a display. Without one
    // the case is skipped, not failed. The skip leaves SetUp before harness_ is made, and TearDown
    // still runs, with a null harness_.
    try {
      platform::Window probe(Window());
    } catch (const platform::WindowError& e) {
      GTEST_SKIP() << "no display to draw in: " << e.what();
    }
    deskdarts::testing::HarnessOptions options;
    // The layout gets the same size as the window from Window(), so element rectangles and drawn
    // pixels agree.
    options.screenWidth = GetParam().size.width;
    options.screenHeight = GetParam().size.height;
    deskdarts::testing::Relaunch(harness_, std::move(options));
    engine().advanceClockWithFrames = true;
    sdk::AdMediationSettings noFill;
    noFill.fill = sdk::AdFill::Never;
    sdk::AdMediation::Instance().Configure(noFill);
    // Level and type are set separately because the number alone does not decide the type here:
    // kLevels uses level 7 for both the stack and the balloon. Both are in place before the scene
    // loads.
    Progress::SetLevel(GetParam().level.level);
    CurrentLevelData::Instance().CurrentLevelType = GetParam().level.type;
    harness_->LoadScene(scenes::FirstScene());
    // Waits at most 600 steps. A fatal failure here keeps the test body from running with
    // controller_ still null.
    ASSERT_TRUE(harness_->StepUntil([this] { return Shown(HudNames::TapToStartButton); }, 60 * 10))
        << "no start screen";
    controller_ = engine().FindComponent<GameController>();
    ASSERT_NE(controller_, nullptr);
  }
  // The harness goes first, while the filter is still in place, so whatever the game logs on its
  // way out is filtered too. After the reset controller_ must not be used.
  void TearDown() override {
    harness_.reset();
    engine::log::SetSink(previousSink_);
  }

  platform::WindowOptions Window() const {
    platform::WindowOptions o;
    o.visible = false;
    o.width = GetParam().size.width;
    o.height = GetParam().size.height;
    return o;
  }
  engine::Engine& engine() { return harness_->engine(); }
  // FindByName passes over inactive objects, so this means present and active, not merely created.
  bool Shown(std::string_view name) { return engine().FindByName(name) != nullptr; }

  // Draws two frames and keeps the last one when pictures are wanted.
  void Shoot(const std::string& moment) {
    const char* dir = std::getenv("DESKDARTS_SCREENSHOT_DIR");
    platform::WindowedRunOptions run;
    run.window = Window();
    run.frames = 2;
    run.sound = false;
    // With the variable unset or empty the frames are still drawn; only the file is left out. A
    // picture is named like layout_ordinary_540x960_start.png.
    if (dir && *dir) {
      const Case& c = GetParam();
      run.screenshot = std::filesystem::path(dir) / ("layout_" + std::string(c.level.name) + "_" +
                                                     std::to_string(c.size.width) + "x" +
                                                     std::to_string(c.size.height) + "_" + moment + ".png");
    }
    platform::RunWindowed(engine(), run);
  }

  std::vector<Box> ShownBoxes(const std::vector<const char*>& names) {
    std::vector<Box> boxes;
    for (const char* name : names) {
      engine::GameObject* o = engine().FindByName(name);
      if (!o) continue;
      auto* rect = o->GetComponent<engine::ui::RectTransform>();
      // A label that pops up counts at its full size.
      const glm::vec3 scale = o->transform().LocalScale();
      // Only the element's own scale is lifted, and it is put back right after measuring, so a
      // running pop-up is not disturbed. A scale on a parent still counts.
      o->transform().SetLocalScale(glm::vec3(1.0f));
      if (rect) boxes.push_back({name, rect->PixelRect()});
      o->transform().SetLocalScale(scale);
    }
    return boxes;
  }

  // Only meshes on objects named "Top" count, so an element may lie over other parts of the desk.
  // Without a camera or a current desk the silhouette is empty and meets nothing.
  Silhouette Desk() {
    Silhouette s;
    const auto* camera = engine().FindComponent<engine::Camera>();
    if (camera && controller_->CurrentDesk) AddMeshes(s, *camera, engine().screen(), *controller_->CurrentDesk, "Top");
    return s;
  }
  Silhouette Throwers() {
    Silhouette s;
    const auto* camera = engine().FindComponent<engine::Camera>();
    // The second side stays null in a level where no PlayerAI is found, and the loop passes over
    // it. A model that is switched off is left out as well.
    Player* sides[] = {controller_->PlayerRef, nullptr};
    if (auto* ai = engine().FindComponent<PlayerAI>()) sides[1] = ai->PlayerRef;
    for (Player* p : sides)
      if (camera && p && p->PlayerModelRef && p->PlayerModelRef->gameObject().ActiveInHierarchy())
        AddMeshes(s, *camera, engine().screen(), p->PlayerModelRef->gameObject());
    return s;
  }

  // No two of `boxes` meet, each is on the screen, none covers the desk.
  void ExpectApart(const std::vector<Box>& boxes, const Silhouette& desk) {
    const engine::ScreenRect screen{{0.0f, 0.0f},
                                    {static_cast<float>(engine().screen().width),
                                     static_cast<float>(engine().screen().height)}};
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      // Half a pixel of slack absorbs rounding in the layout: on a 540 pixel screen a right edge
      // at 540.4 passes and one at 540.6 fails.
      EXPECT_TRUE(a.rect.min.x >= screen.min.x - 0.5f && a.rect.min.y >= screen.min.y - 0.5f &&
                  a.rect.max.x <= screen.max.x + 0.5f && a.rect.max.y <= screen.max.y + 0.5f)
          << a.name << " leaves the screen: " << Describe(a.rect);
      EXPECT_FALSE(desk.Meets(a.rect)) << a.name << " covers the desk: " << Describe(a.rect) << ", desk "
                                       << Describe(desk.bounds);
      // Starting at i + 1 visits each pair once and never sets a box against itself. The checks
      // are EXPECTs, so one run reports all the collisions.
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_TRUE(!Meet(a.rect, boxes[j].rect) || NestedByDesign(a, boxes[j]))
            << a.name << " (" << Describe(a.rect) << ") meets " << boxes[j].name << " (" << Describe(boxes[j].rect)
            << ")";
    }
  }

  // Borrowed from the engine inside harness_, and valid only as long as that lives.
  GameController* controller_ = nullptr;
  std::unique_ptr<deskdarts::testing::Harness> harness_;

 private:
  engine::log::Sink previousSink_;
};

TEST_P(HudLayoutScreenshot, StartScreenAndTurnKeepTheirElementsApartAndOffTheDesk) {
  const Level& level = GetParam().level;
  harness_->Step(60);
  Shoot("start");
  {
    SCOPED_TRACE("start screen");
    ExpectApart(ShownBoxes({std::begin(kStartScreen), std::end(kStartScreen)}), Desk());
    const std::vector<Box> prompt = ShownBoxes({"TapToStartText"});
    // ShownBoxes drops what it cannot find, so the count is checked before prompt[0] is read.
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_FALSE(Throwers().Meets(prompt[0].rect)) << "TAP TO START over a thrower: " << Describe(prompt[0].rect);
    if (Shown("MatchButton")) {
      std::vector<Box> parts;
      engine::Transform& button = engine().FindByName("MatchButton")->transform();
      const engine::ScreenRect outline = button.gameObject().GetComponent<engine::ui::RectTransform>()->PixelRect();
      for (const char* name : kMatchButtonParts) {
        // Searched under the button rather than in the whole scene, so an object elsewhere with a
        // plain name such as "Title" cannot be picked up instead.
        engine::Transform* part = button.Find(name);
        ASSERT_NE(part, nullptr) << name;
        parts.push_back({name, part->gameObject().GetComponent<engine::ui::RectTransform>()->PixelRect()});
        EXPECT_TRUE(Holds(outline, parts.back().rect))
            << name << " leaves the match button";
      }
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Meet(parts[i].rect, parts[j].rect)) << parts[i].name << " meets " << parts[j].name;
    }
  }

  harness_->TapButton(HudNames::TapToStartButton);
  // The condition also acts: on each step it taps the tutorial away if its button is up, then
  // reports whether the player may throw. Without that tap a tutorial could hold the turn back
  // until the 1800 steps run out.
  ASSERT_TRUE(harness_->StepUntil([this] {
    if (Shown(HudNames::FinishTutorialButton)) harness_->TapButton(HudNames::FinishTutorialButton);
    return controller_->AcceptInput;
  }, 60 * 30)) << "the player's turn never came";
  // The camera settles behind the player; the turn label is up.
  harness_->Step(50);
  Shoot("turn");
  SCOPED_TRACE("the player's turn");
  ExpectApart(ShownBoxes({std::begin(kInPlay), std::end(kInPlay)}), Desk());
  // A level without a rival shows none of its marks or darts.
  if (level.type != LevelType::Default && level.type != LevelType::Match) {
    // This applies to the reward, stack and balloon cases. DartsCounterB is not in kInPlay, so
    // this is the only place that looks at it.
    EXPECT_FALSE(Shown("GreenMarks"));
    EXPECT_FALSE(Shown("DartsCounterB"));
  }
}

// The name goes into both the test name and the picture's file name, so it must differ between
// rows and keep to letters, digits and underscores.
const Level kLevels[] = {{"ordinary", 6, LevelType::Default},
                         {"reward", 5, LevelType::Reward},
                         {"match", 10, LevelType::Match},
                         {"stack", 7, LevelType::Challenge_Stack},
                         {"balloon", 7, LevelType::Challenge_Balloon}};
const Size kSizes[] = {{540, 960}, {1080, 1920}, {800, 500}};

// Every size is paired with every level: 3 * 5 = 15 cases, each with its own launch of the game.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Size& s : kSizes)
    for (const Level& l : kLevels) cases.push_back({s, l});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(LevelTypesAndSizes, HudLayoutScreenshot, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Gives names such as reward_1080x1920. GoogleTest needs them to be
                           // unique within the suite.
                           return std::string(info.param.level.name) + "_" + std::to_string(info.param.size.width) +
                                  "x" + std::to_string(info.param.size.height);
                         });

}  // namespace
