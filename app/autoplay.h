#pragma once
// The autoplay bot: a player that plays the stored level on until the stored level number reaches a goal.
// It gives the inputs a player gives (a tap on the start screen, drags aimed at the desk centre with a small
// error, or at a tempting mark adder it sees, taps on tutorial and dialog buttons) and learns what it needs as
// a player does, from the screen: the HUD's buttons and texts, the numbers on the pads, and where the aiming
// ring is on the desk and how big it is. It never calls the game's code and publishes no event: every dialog
// it needs has a button.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/name_lookup.h"
#include "engine/input.h"
#include "engine/random.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// How the bot aims. The expert reads the ring's pulse and lets go when it is smallest, with a small error of
// its own on the desk. The novice aims as a person does by eye: it drags until the ring looks to sit on its
// target, misjudging where the ring is on the screen, ends the drag a little off, and lets go whenever it
// feels ready; its errors are pixels, so what they cost on the desk follows from the camera and the drag's
// mapping.
enum class BotProfile { Expert, Novice };

struct AutoplaySettings {
  // Play until the stored "GameDataManager.NextLevel" is at least this.
  int targetLevel = 2;
  // Attempts at one level before the run stops with an error.
  int maxAttempts = 4;
  // Seed of the bot's own aiming error (the game's generator is the engine's).
  uint64_t seed = 1;
  BotProfile profile = BotProfile::Expert;
  // World units: the largest distance of the bot's aim point from the point it aims at.
  float aimError = 0.3f;
  // Standard deviations, as shares of the screen's height: where the ring seems to be against the target
  // (per screen axis), and where the finger ends its drag (per axis).
  float seeingError = 0.0f;
  float dragError = 0.0f;
  // Lets go when the pulsing ring is smallest; otherwise after a hold of holdSeconds (a range).
  bool waitForSmallestRing = true;
  glm::vec2 holdSeconds{0.2f, 0.8f};
  // Where the ring would be hidden (behind the thrower or under the HUD), the bot sees nothing of it and
  // judges the drag by feel: errors as shares of the aimed distance, along the aim and across it.
  bool needsToSeeRing = false;
  glm::vec2 feelError{0.15f, 0.06f};
  // Boosters only while their use is free.
  bool freeBoostersOnly = false;
  // Game seconds one attempt may take before the run stops as stuck.
  float attemptSeconds = 240.0f;
  // Aim at a visible mark adder worth at least this much instead of the desk centre while it holds at most
  // one dart (a dart there is worth its number, a dart on that dart twice it); 0 always aims at the centre.
  int padGreed = 4;
  // Boosters and upgrades as a player uses them: paid with coins (or free), never with an advert.
  bool useBoosters = true;
  // Coins kept back for boosters when buying upgrades on the start screen.
  int upgradeReserve = 500;
  // How often the bot takes the finish dialog's bonus advert when one is loaded, and visits the skin shop
  // on a start screen (0..1).
  float bonusAdvertChance = 0.4f;
  float shopVisitChance = 0.25f;
  // How often the bot looks at the publisher's other games on a start screen, and how often it lingers
  // there long enough for the idle advert (0..1).
  float promoVisitChance = 0.1f;
  // How often it takes a challenge when the list is offered (0..1).
  float challengeChance = 0.5f;
  float lingerChance = 0.15f;
  float lingerSeconds = 8.0f;
  // When set: one tab-separated row per attempt, written when the next scene has loaded (so the coins are
  // those after the level's pay): level, type, attempt, result, marks (or coins collected), coins after,
  // boosters used.
  std::FILE* report = nullptr;
};

// The settings of a profile, the rest as defaults.
AutoplaySettings SettingsFor(BotProfile profile);
// "expert" or "novice"; nullopt for anything else.
std::optional<BotProfile> ParseBotProfile(const std::string& name);
const char* BotProfileName(BotProfile profile);

class AutoplayBot {
 public:
  // `out` gets one line per attempt; errors go there too.
  AutoplayBot(engine::Engine& engine, AutoplaySettings settings, std::FILE* out);

  // Reports this frame's touch to the engine's input; false when the run is over (see Failed).
  bool BeforeFrame();
  bool Failed() const { return failed_; }
  int Attempts() const { return attempts_; }
  int LevelsWon() const { return levelsWon_; }

 private:
  enum class Phase { WaitStart, Playing, LevelOver, WaitLoad };
  enum class Aim { Idle, Probe, Calibrate, Drag, Hold, BoosterTarget, BoosterCheck };

  struct Step {
    engine::TouchPhase phase;
    glm::vec2 pixel;
  };

  engine::GameObject* Active(const char* name) const;
  std::string TextOf(const char* name) const;
  glm::vec2 CentreOf(engine::GameObject& object) const;
  void Tap(glm::vec2 pixel);
  void Report(engine::TouchPhase phase, glm::vec2 pixel);
  int StoredLevel() const;

  void OnSceneLoaded();
  bool ReadStartScreen();
  void PlayFrame();
  void AimFrame();
  void FinishAttempt(const char* result);
  // The start screen's offers: the offline profit to collect, an upgrade to buy. True when it tapped one.
  bool StartScreenChores();
  // At the player's turn: a booster worth its price now; true when it tapped one.
  bool TryBooster();
  // A booster button that is shown and payable with coins (or free).
  bool Payable(const char* button) const;
  int ShownNumber(const char* name) const;
  // Where `world` shows on the screen (pixels, y up), through the main camera as it stands.
  glm::vec2 ScreenOf(glm::vec3 world) const;
  // The rival's standing dart that carries nothing, nearest the centre; none when there is none.
  std::optional<glm::vec3> RivalTopDart() const;
  // A dart standing alone in play, either side; none when there is none.
  std::optional<glm::vec3> LoneDart() const;
  // A free pad worth at least padGreed, as ChooseTarget sees it; none when there is none.
  std::optional<glm::vec3> TemptingPad() const;
  // In the balloon challenge: the next balloon to burst; none when all are gone.
  std::optional<glm::vec3> BalloonTarget() const;
  bool TapMovingButton();
  // The finish dialog as a player meets it: the offered skin when it can be paid, now and then the bonus
  // advert (stopping the pointer wherever it is), else next. True when it tapped.
  bool FinishDialogChoice();
  // A visit to the skin shop: buy an unlocked skin it can pay for, wear an owned one, close. True while busy.
  bool ShopVisit();
  // The named child of the active object `name` is shown.
  bool ChildShown(const char* name, const char* child) const;
  void Fail(const std::string& why);
  // A point on the playfield near the bottom of the screen, clear of buttons.
  glm::vec2 DragStart() const;
  // Where this throw goes: the desk centre, or a tempting mark adder (see padGreed).
  glm::vec3 ChooseTarget() const;
  // The ring at `world` would show: no HUD element over it and no part of the player's thrower in front.
  bool RingVisibleAt(glm::vec3 world) const;
  // The point of the desk's plane (y = 0) that shows at `pixel`, through the main camera as it stands.
  std::optional<glm::vec3> DeskPointAt(glm::vec2 pixel) const;
  // Where the bot means to put the ring: the target with its own error (see the profile).
  glm::vec3 AimPoint(glm::vec3 pivot);
  float Gaussian();
  // The report row of the attempt just finished, completed at the next load.
  void WriteReport();

  engine::Engine& engine_;
  AutoplaySettings settings_;
  std::FILE* out_;
  engine::Random random_;
  mutable NameLookup names_;

  Phase phase_ = Phase::WaitLoad;
  Aim aim_ = Aim::Idle;
  int loads_ = -1;
  int framesInPhase_ = 0;
  int cooldown_ = 0;
  int64_t attemptStartFrame_ = 0;
  std::deque<Step> steps_;
  bool fingerDown_ = false;
  glm::vec2 finger_{0.0f};

  // The attempt on screen.
  int level_ = 0;
  std::string type_;
  int attempt_ = 0;
  int lastLevel_ = 0;
  std::string lastType_;
  // Aiming: the drag's start, the ring at the pivot and after the calibration drag, the drag's end.
  glm::vec2 dragStart_{0.0f};
  glm::vec2 dragEnd_{0.0f};
  glm::vec3 pivot_{0.0f};
  int dragFrame_ = 0;
  int holdFrames_ = 0;
  int holdGoal_ = 0;
  float lastRadius_ = 0.0f;
  // The attempt waiting for its report row: what it showed at its end.
  std::string pendingRow_, pendingBoosters_;

  // Boosters used in this attempt, and the target of the one waiting for its tap.
  bool usedAddDart_ = false, usedSuperDart_ = false, usedTakeAway_ = false;
  glm::vec3 boosterTarget_{0.0f};
  int boosterWait_ = 0;
  int boosterTries_ = 0;
  // The hint of the booster waiting for its tap: "HintForSuperDart" or "HintForTakeAway".
  const char* boosterHint_ = nullptr;

  // The skin shop visit of this start screen: 0 not yet decided, then its steps; -1 done.
  int shopStep_ = 0;
  int shopWait_ = 0;
  // This start screen's look at the other games (still to make) and its frames of lingering left.
  bool promoVisit_ = false;
  int lingerFrames_ = 0;

  int attempts_ = 0;
  int levelsWon_ = 0;
  bool failed_ = false;
  bool done_ = false;
};

// Plays headless with `engine` (scenes registered, no scene loaded yet) until the goal is reached or the
// run fails; prints one line per attempt to `out`. Returns the process exit code: 0 reached, 1 failed.
int RunAutoplay(engine::Engine& engine, const AutoplaySettings& settings, std::FILE* out);

}  // namespace app
