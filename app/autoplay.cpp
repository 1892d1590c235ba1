#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "actors/dart.h"
#include "actors/scenery.h"
#include "actors/screen_projection.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/progress.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/renderables.h"
#include "engine/render/ring_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "scenes/dialogs_layout.h"
#include "scenes/game_scene.h"
#include "scenes/hud_layout.h"
#include "scenes/scenes.h"
#include "sdk/ad_mediation.h"
#include "sdk/publisher_sdk.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// What a player learns by trying: the aim turns 45 degrees at a sideways drag of a third of the screen's
// width (how far it reaches the probe drag shows).
constexpr float kAimSwing = 45.0f;
// The calibration drag: a sixth of the screen up shows which way "straight ahead" points.
constexpr float kCalibrationFraction = 1.0f / 6.0f;
constexpr int kDragFrames = 8;
// Frames to wait before trying again after a touch that did not start aiming, and after a throw.
constexpr int kProbeCooldown = 6;
constexpr int kThrowCooldown = 30;
constexpr int kMaxHoldFrames = 240;
// The scene's components start on the frame after its load; the HUD is written by then.
constexpr int kStartScreenDelay = 3;
// Frames after a dialog choice within which the next scene loads (the finish dialog leaves after 1.7 s).
constexpr int kChoiceSettleFrames = 180;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

AutoplaySettings SettingsFor(BotProfile profile) {
  AutoplaySettings s;
  s.profile = profile;
  if (profile == BotProfile::Novice) {
    // A careful new player with a mouse: sees the ring against its target to about half a percent of the
    // screen's height, ends the drag a little off, does not time the pulse, and takes only big pads.
    s.aimError = 0.0f;
    s.seeingError = 0.010f;
    s.dragError = 0.006f;
    s.waitForSmallestRing = false;
    s.holdSeconds = {0.15f, 0.9f};
    s.needsToSeeRing = true;
    s.freeBoostersOnly = true;
    s.padGreed = 6;
  }
  return s;
}

std::optional<BotProfile> ParseBotProfile(const std::string& name) {
  if (name == "expert") return BotProfile::Expert;
  if (name == "novice") return BotProfile::Novice;
  return std::nullopt;
}

const char* BotProfileName(BotProfile profile) { return profile == BotProfile::Novice ? "novice" : "expert"; }

AutoplayBot::AutoplayBot(engine::Engine& engine, AutoplaySettings settings, std::FILE* out)
    : engine_(engine), settings_(settings), out_(out), random_(settings.seed * 7919u + 17u), names_(engine) {}

engine::GameObject* AutoplayBot::Active(const char* name) const { return names_.Find(name); }

std::string AutoplayBot::TextOf(const char* name) const {
  engine::GameObject* object = Active(name);
  if (!object) return "-";
  auto* text = object->GetComponentInChildren<engine::ui::Text>();
  return text ? Trim(text->text) : "-";
}

glm::vec2 AutoplayBot::CentreOf(engine::GameObject& object) const {
  auto* rect = object.GetComponent<engine::ui::RectTransform>();
  return rect ? rect->PixelRect().Center() : glm::vec2(0.0f);
}

int AutoplayBot::StoredLevel() const {
  return Progress::Level();
}

void AutoplayBot::Tap(glm::vec2 pixel) {
  steps_.push_back({engine::TouchPhase::Began, pixel});
  steps_.push_back({engine::TouchPhase::Ended, pixel});
}

void AutoplayBot::Report(engine::TouchPhase phase, glm::vec2 pixel) {
  engine::Touch touch;
  touch.fingerId = 0;
  touch.position = pixel;
  touch.phase = phase;
  engine_.input().SetTouches({touch});
  finger_ = pixel;
  fingerDown_ = phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

void AutoplayBot::Fail(const std::string& why) {
  std::fprintf(out_, "autoplay: %s\n", why.c_str());
  std::fflush(out_);
  failed_ = true;
}

bool AutoplayBot::BeforeFrame() {
  if (done_ || failed_) return false;
  const int loads = engine_.scenes().LoadCount();
  if (loads != loads_) {
    loads_ = loads;
    OnSceneLoaded();
    if (done_ || failed_) return false;
  }
  ++framesInPhase_;
  if (engine_.time().frameCount - attemptStartFrame_ > static_cast<int64_t>(settings_.attemptSeconds * 60.0f)) {
    Fail("level " + std::to_string(level_) + " attempt " + std::to_string(attempt_) + " made no progress for " +
         std::to_string(static_cast<int>(settings_.attemptSeconds)) + " s");
    return false;
  }

  // A player watches an advert to its end, hands off the screen.
  if (Active(sdk::AdMediation::kOverlay)) {
    steps_.clear();
    if (fingerDown_) steps_.push_back({engine::TouchPhase::Canceled, finger_});
    framesInPhase_ = 0;
  } else if (steps_.empty()) {
    switch (phase_) {
      case Phase::WaitStart:
        if (framesInPhase_ < kStartScreenDelay || StartScreenChores()) break;
        if (ReadStartScreen()) {
          Tap(CentreOf(*Active(std::string(HudNames::TapToStartButton).c_str())));
          phase_ = Phase::Playing;
          aim_ = Aim::Idle;
          cooldown_ = kProbeCooldown;
        }
        break;
      case Phase::Playing:
        PlayFrame();
        break;
      case Phase::LevelOver:
        // A dialog's buttons settle on the frame after it opens.
        if (framesInPhase_ <= 2) break;
        if (Active("FinishDialog") ? FinishDialogChoice() : TapMovingButton()) {
          phase_ = Phase::WaitLoad;
          framesInPhase_ = 0;
        }
        break;
      case Phase::WaitLoad:
        // A dialog may open over the one just left: the challenge list, where the bot takes one now and then.
        if (engine::GameObject* skip = Active(std::string(DialogNames::SkipButton).c_str())) {
          const float pick = random_.Value();
          const std::string_view choice = pick < settings_.challengeChance * 0.5f ? DialogNames::BalloonChallengeButton
                                          : pick < settings_.challengeChance      ? DialogNames::StackChallengeButton
                                                                                   : DialogNames::SkipButton;
          engine::GameObject* button = Active(std::string(choice).c_str());
          Tap(CentreOf(button ? *button : *skip));
        }
        // The dialog stayed (its advert failed or was not paid): choose again.
        else if (framesInPhase_ > kChoiceSettleFrames) {
          phase_ = Phase::LevelOver;
          framesInPhase_ = 0;
        }
        break;
    }
  }

  if (!steps_.empty()) {
    const Step step = steps_.front();
    steps_.pop_front();
    Report(step.phase, step.pixel);
  } else if (fingerDown_) {
    Report(engine::TouchPhase::Stationary, finger_);
  } else {
    engine_.input().SetTouches({});
  }
  return true;
}

void AutoplayBot::OnSceneLoaded() {
  WriteReport();
  steps_.clear();
  shopStep_ = 0;
  promoVisit_ = random_.Value() < settings_.promoVisitChance;
  lingerFrames_ = random_.Value() < settings_.lingerChance ? static_cast<int>(settings_.lingerSeconds * 60.0f) : 0;
  fingerDown_ = false;
  phase_ = Phase::WaitStart;
  framesInPhase_ = 0;
  attemptStartFrame_ = engine_.time().frameCount;
  if (StoredLevel() >= settings_.targetLevel) {
    std::fprintf(out_, "autoplay: reached level %d after %d attempts (%d won)\n", StoredLevel(), attempts_,
                 levelsWon_);
    std::fflush(out_);
    done_ = true;
  }
}

bool AutoplayBot::ReadStartScreen() {
  engine::GameObject* tap = Active(std::string(HudNames::TapToStartButton).c_str());
  if (!tap || !tap->GetComponent<engine::ui::Button>()) return false;
  const std::string title = TextOf("LevelTitle");
  if (title.rfind("LEVEL ", 0) == 0) {
    level_ = std::atoi(title.c_str() + 6);
    if (Active("MatchLabel"))
      type_ = "Match";
    else if (Active("RewardCoinLabel"))
      type_ = "Reward";
    else
      type_ = "Default";
  } else if (title == "CHALLENGE") {
    type_ = Active("Balloon") ? "Challenge_Balloon" : "Challenge_Stack";
  } else {
    return false;
  }
  attempt_ = level_ == lastLevel_ && type_ == lastType_ ? attempt_ + 1 : 1;
  lastLevel_ = level_;
  lastType_ = type_;
  if (attempt_ > settings_.maxAttempts) {
    Fail("level " + std::to_string(level_) + " lost " + std::to_string(settings_.maxAttempts) + " times");
    return false;
  }
  return true;
}

void AutoplayBot::PlayFrame() {
  static constexpr const char* kFailDialogs[] = {"FailDialog", "MatchFailDialog", "ChallengeFailDialog"};
  const char* result = Active("FinishDialog") ? "Win" : nullptr;
  for (const char* dialog : kFailDialogs)
    if (!result && Active(dialog)) result = "Fail";
  if (result) {
    if (fingerDown_) steps_.push_back({engine::TouchPhase::Ended, finger_});
    FinishAttempt(result);
    phase_ = Phase::LevelOver;
    framesInPhase_ = 0;
    return;
  }
  if (engine::GameObject* close = Active(std::string(HudNames::FinishTutorialButton).c_str()); close && !fingerDown_) {
    Tap(CentreOf(*close));
    return;
  }
  AimFrame();
}

glm::vec2 AutoplayBot::DragStart() const {
  const float w = static_cast<float>(engine_.screen().width), h = static_cast<float>(engine_.screen().height);
  static constexpr glm::vec2 kCandidates[] = {{0.5f, 0.22f}, {0.5f, 0.3f}, {0.35f, 0.25f}, {0.65f, 0.25f},
                                              {0.5f, 0.4f},  {0.5f, 0.15f}};
  for (glm::vec2 c : kCandidates) {
    const glm::vec2 p{c.x * w, c.y * h};
    if (!engine_.ui().IsOverUI(p)) return p;
  }
  return {0.5f * w, 0.22f * h};
}

void AutoplayBot::AimFrame() {
  const float w = static_cast<float>(engine_.screen().width), h = static_cast<float>(engine_.screen().height);
  engine::GameObject* ring = Active("Aim");
  switch (aim_) {
    case Aim::Idle:
      if (cooldown_ > 0) {
        --cooldown_;
        return;
      }
      if (settings_.useBoosters && TryBooster()) return;
      dragStart_ = DragStart();
      steps_.push_back({engine::TouchPhase::Began, dragStart_});
      aim_ = Aim::Probe;
      return;
    case Aim::Probe:
      // The ring shows where the finger went down only when it is this player's turn.
      if (!ring) {
        steps_.push_back({engine::TouchPhase::Ended, dragStart_});
        aim_ = Aim::Idle;
        cooldown_ = kProbeCooldown;
        return;
      }
      pivot_ = ring->transform().Position();
      steps_.push_back({engine::TouchPhase::Moved, dragStart_ + glm::vec2(0.0f, h * kCalibrationFraction)});
      aim_ = Aim::Calibrate;
      return;
    case Aim::Calibrate: {
      const glm::vec3 moved = ring ? ring->transform().Position() : pivot_;
      glm::vec3 ahead = moved - pivot_;
      ahead.y = 0.0f;
      if (glm::length(ahead) < 1.0f) {
        // The ring was the last throw's, still on the desk: not this player's turn yet.
        steps_.push_back({engine::TouchPhase::Ended, finger_});
        aim_ = Aim::Idle;
        cooldown_ = kProbeCooldown;
        return;
      }
      // The reach as the probe showed it: the probe is half of a full drag.
      const float reach = glm::length(ahead) * 2.0f;
      glm::vec3 toTarget = AimPoint(pivot_) - pivot_;
      toTarget.y = 0.0f;
      const float t = std::clamp(glm::length(toTarget) / reach, 0.0f, 1.0f);
      float turn = glm::degrees(std::atan2(toTarget.x, toTarget.z) - std::atan2(ahead.x, ahead.z));
      while (turn > 180.0f) turn -= 360.0f;
      while (turn < -180.0f) turn += 360.0f;
      const float s = std::clamp(turn / kAimSwing, -1.0f, 1.0f);
      dragEnd_ = dragStart_ + glm::vec2(s * w / 3.0f, t * h / 3.0f);
      if (settings_.dragError > 0.0f) dragEnd_ += glm::vec2(Gaussian(), Gaussian()) * (settings_.dragError * h);
      if (!settings_.waitForSmallestRing)
        holdGoal_ = static_cast<int>(random_.Range(settings_.holdSeconds.x, settings_.holdSeconds.y) * 60.0f);
      dragFrame_ = 0;
      aim_ = Aim::Drag;
      [[fallthrough]];
    }
    case Aim::Drag: {
      ++dragFrame_;
      const glm::vec2 from = dragStart_ + glm::vec2(0.0f, h * kCalibrationFraction);
      const float f = static_cast<float>(dragFrame_) / kDragFrames;
      steps_.push_back({engine::TouchPhase::Moved, from + (dragEnd_ - from) * f});
      if (dragFrame_ >= kDragFrames) {
        aim_ = Aim::Hold;
        holdFrames_ = 0;
        lastRadius_ = 1e9f;
      }
      return;
    }
    case Aim::BoosterTarget:
      // The camera glides to the view from above for a second; then the player taps the target.
      if (--boosterWait_ > 0) return;
      Tap(ScreenOf(boosterTarget_));
      aim_ = Aim::BoosterCheck;
      boosterWait_ = 30;
      return;
    case Aim::BoosterCheck: {
      if (--boosterWait_ > 0) return;
      // The hint goes when the booster took its target; while it stays, the tap found nothing: look again.
      if (!Active(boosterHint_)) {
        aim_ = Aim::Idle;
        cooldown_ = kThrowCooldown;
        return;
      }
      const bool super = std::string_view(boosterHint_) == "HintForSuperDart";
      std::optional<glm::vec3> again = super ? TemptingPad() : RivalTopDart();
      if (super && !again) again = LoneDart();
      if (again && ++boosterTries_ < 8) {
        // A little off the last point each time, in case something of the screen was in the way.
        const float a = static_cast<float>(boosterTries_) * 2.4f;
        boosterTarget_ = *again + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 0.15f * static_cast<float>(boosterTries_ % 3);
        Tap(ScreenOf(boosterTarget_));
        boosterWait_ = 30;
      } else {
        const glm::vec2 at = ScreenOf(boosterTarget_);
        const engine::GameObject* over = engine_.ui().Raycast(at);
        Fail("the " + std::string(super ? "super dart" : "take-away") + " found no target it could take (last tap at " +
             std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + " for " +
             std::to_string(boosterTarget_.x) + "," + std::to_string(boosterTarget_.y) + "," +
             std::to_string(boosterTarget_.z) + (over ? ", over " + over->name : "") + ")");
      }
      return;
    }
    case Aim::Hold: {
      // Let go when the pulsing ring has just passed its smallest: the throw scatters least then.
      auto* circle = ring ? ring->GetComponentInChildren<engine::RingRenderer>() : nullptr;
      const float radius = circle ? circle->Radius() : 0.0f;
      const bool growing = radius > lastRadius_ + 1e-4f;
      const bool still = std::fabs(radius - lastRadius_) <= 1e-4f && holdFrames_ > 10;
      lastRadius_ = radius;
      const bool ready = settings_.waitForSmallestRing ? growing || still : holdFrames_ >= holdGoal_;
      if (ready || !circle || ++holdFrames_ > kMaxHoldFrames) {
        steps_.push_back({engine::TouchPhase::Ended, dragEnd_});
        aim_ = Aim::Idle;
        cooldown_ = kThrowCooldown;
      }
      return;
    }
  }
}

glm::vec3 AutoplayBot::AimPoint(glm::vec3 pivot) {
  const float r = settings_.aimError * std::sqrt(random_.Value());
  const float a = random_.Range(0.0f, 6.2831853f);
  const glm::vec3 target = ChooseTarget() + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
  if (settings_.needsToSeeRing && !RingVisibleAt(target)) {
    glm::vec3 along = target - pivot;
    along.y = 0.0f;
    const float distance = glm::length(along);
    if (distance < 1e-3f) return target;
    along /= distance;
    const glm::vec3 across(-along.z, 0.0f, along.x);
    return target +
           (along * (Gaussian() * settings_.feelError.x) + across * (Gaussian() * settings_.feelError.y)) * distance;
  }
  if (settings_.seeingError <= 0.0f) return target;
  // The ring looks centred on the target while it is this far off on the screen.
  const float h = static_cast<float>(engine_.screen().height);
  const glm::vec2 seen = ScreenOf(target) + glm::vec2(Gaussian(), Gaussian()) * (settings_.seeingError * h);
  return DeskPointAt(seen).value_or(target);
}

float AutoplayBot::Gaussian() {
  // Box-Muller; the first draw is kept away from 0.
  const float u = std::max(random_.Value(), 1e-7f);
  const float v = random_.Value();
  return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

bool AutoplayBot::RingVisibleAt(glm::vec3 world) const {
  auto* camera = engine_.FindComponent<engine::Camera>();
  const glm::vec2 pixel = ScreenOf(world);
  if (engine_.ui().IsOverUI(pixel)) return false;
  engine::GameObject* player = Active(scenes::GameSceneNames::kPlayer);
  engine::Transform* model = player ? player->transform().Find(scenes::GameSceneNames::kPlayerModel) : nullptr;
  if (!camera || !model) return true;
  engine::GameObject* thrower = &model->gameObject();
  // The character's outline on the screen, as the box round its parts' corners, a little drawn in (the box
  // takes in the gaps between arms and body).
  const float ringDepth = ProjectToScreen(*camera, engine_.screen(), world).depth;
  glm::vec2 lo(1e9f), hi(-1e9f);
  float nearest = 1e9f;
  std::vector<engine::MeshRenderer*> parts;
  thrower->GetComponentsInChildren<engine::MeshRenderer>(parts, false);
  for (engine::MeshRenderer* part : parts) {
    if (!part->mesh || !part->visible || part->material.color.a < 0.5f) continue;
    const glm::mat4 toWorld = part->transform().LocalToWorld();
    for (const engine::Vertex& v : part->mesh->vertices) {
      const glm::vec3 p = glm::vec3(toWorld * glm::vec4(v.position, 1.0f));
      const ScreenPoint q = ProjectToScreen(*camera, engine_.screen(), p);
      nearest = std::min(nearest, q.depth);
      lo = glm::min(lo, q.pixel);
      hi = glm::max(hi, q.pixel);
    }
  }
  if (nearest >= ringDepth || lo.x > hi.x) return true;
  const glm::vec2 inset = (hi - lo) * 0.12f;
  const bool inside = pixel.x > lo.x + inset.x && pixel.x < hi.x - inset.x && pixel.y > lo.y + inset.y &&
                      pixel.y < hi.y - inset.y;
  return !inside;
}

std::optional<glm::vec3> AutoplayBot::DeskPointAt(glm::vec2 pixel) const {
  auto* camera = engine_.FindComponent<engine::Camera>();
  if (!camera) return std::nullopt;
  const auto& t = camera->transform();
  const float w = static_cast<float>(engine_.screen().width), h = static_cast<float>(engine_.screen().height);
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float ndcX = pixel.x / w * 2.0f - 1.0f, ndcY = pixel.y / h * 2.0f - 1.0f;
  const glm::vec3 ray = t.Forward() + t.Right() * (ndcX * tanHalf * w / h) + t.Up() * (ndcY * tanHalf);
  if (ray.y > -1e-4f) return std::nullopt;
  const float along = -t.Position().y / ray.y;
  return t.Position() + ray * along;
}

glm::vec3 AutoplayBot::ChooseTarget() const {
  if (type_ == "Challenge_Balloon") return BalloonTarget().value_or(glm::vec3(0.0f));
  if (settings_.padGreed <= 0) return glm::vec3(0.0f);
  return TemptingPad().value_or(glm::vec3(0.0f));
}

std::optional<glm::vec3> AutoplayBot::TemptingPad() const {
  // What is on the desk as a player sees it: the numbers on the pads, and the darts standing up.
  std::vector<glm::vec3> darts;
  std::vector<std::pair<int, glm::vec3>> pads;
  for (engine::Component* c : engine_.OrderedComponents()) {
    engine::GameObject& object = c->gameObject();
    if (!object.ActiveInHierarchy()) continue;
    if (object.name.rfind("Dart-", 0) == 0 && object.transform().Position().y > -0.5f) {
      const glm::vec3 p = object.transform().Position();
      if (std::none_of(darts.begin(), darts.end(), [&](glm::vec3 d) { return glm::length(d - p) < 1e-4f; }))
        darts.push_back(p);
    } else if (auto* text = dynamic_cast<engine::TextMesh*>(c); text && object.name == "Label") {
      // A pad's number stands over the pad.
      engine::Transform* pad = object.transform().Parent();
      const int value = std::atoi(text->text.c_str());
      if (pad && pad->gameObject().name.rfind("MarkAdder", 0) == 0 && value > 0)
        pads.emplace_back(value, pad->Position());
    }
  }
  int best = std::max(settings_.padGreed, 1) - 1;
  std::optional<glm::vec3> target;
  for (const auto& [value, at] : pads) {
    int on = 0;
    for (glm::vec3 d : darts)
      if (glm::length(glm::vec2(d.x - at.x, d.z - at.z)) < 0.3f) ++on;
    if (on <= 1 && value > best) {
      best = value;
      target = glm::vec3(at.x, 0.0f, at.z);
    }
  }
  return target;
}

std::optional<glm::vec3> AutoplayBot::BalloonTarget() const {
  // The balloon still floating nearest the desk's centre, aimed at on the desk under it.
  std::optional<glm::vec3> best;
  for (engine::Component* c : engine_.OrderedComponents()) {
    auto* balloon = dynamic_cast<Balloon*>(c);
    if (!balloon || balloon->Used || !balloon->gameObject().ActiveInHierarchy()) continue;
    const glm::vec3 p = balloon->transform().Position();
    if (!best || glm::length(glm::vec2(p.x, p.z)) < glm::length(glm::vec2(best->x, best->z)))
      best = glm::vec3(p.x, 0.0f, p.z);
  }
  return best;
}

std::optional<glm::vec3> AutoplayBot::RivalTopDart() const {
  // The side a dart is on shows in its colour; the bot reads it from the dart as a player sees it.
  std::optional<glm::vec3> best;
  for (engine::Component* c : engine_.OrderedComponents()) {
    auto* dart = dynamic_cast<Dart*>(c);
    if (!dart || !dart->gameObject().ActiveInHierarchy() || dart->DartType != 1 || !dart->Used || dart->FallDart ||
        dart->DartConnectBy)
      continue;
    // Tapped where it stands on the desk: a tap goes to the desk point under the finger.
    const glm::vec3 p = dart->transform().Position();
    if (!best || glm::length(glm::vec2(p.x, p.z)) < glm::length(glm::vec2(best->x, best->z)))
      best = glm::vec3(p.x, 0.0f, p.z);
  }
  return best;
}

std::optional<glm::vec3> AutoplayBot::LoneDart() const {
  for (engine::Component* c : engine_.OrderedComponents()) {
    auto* dart = dynamic_cast<Dart*>(c);
    if (dart && dart->gameObject().ActiveInHierarchy() && dart->Used && !dart->FallDart && !dart->DartConnectBy &&
        !dart->DartConnectTo)
      return dart->transform().Position();
  }
  return std::nullopt;
}

glm::vec2 AutoplayBot::ScreenOf(glm::vec3 world) const {
  auto* camera = engine_.FindComponent<engine::Camera>();
  return camera ? ProjectToScreen(*camera, engine_.screen(), world).pixel : glm::vec2(0.0f);
}

int AutoplayBot::ShownNumber(const char* name) const { return std::atoi(TextOf(name).c_str()); }

bool AutoplayBot::Payable(const char* button) const {
  engine::GameObject* object = Active(button);
  if (!object) return false;
  engine::Transform* row = object->transform().Find("PriceRow");
  engine::Transform* price = row ? row->Find("PriceText") : nullptr;
  auto* text = price ? price->gameObject().GetComponent<engine::ui::Text>() : nullptr;
  if (text && text->text == "FREE") return true;
  if (settings_.freeBoostersOnly) return false;
  engine::Transform* coin = row ? row->Find("CoinLabel") : nullptr;
  return coin && coin->gameObject().ActiveSelf();
}

bool AutoplayBot::TryBooster() {
  const int mine = ShownNumber("BlueMarkTextInStatusBar"), theirs = ShownNumber("GreenMarkTextInStatusBar");
  int dartsLeft = 0;
  for (int i = 0; i < 6; ++i)
    if (engine::GameObject* slot = Active(("DartsCounterA" + std::to_string(i)).c_str()))
      if (slot->transform().ChildCount() > 0 && slot->transform().GetChild(0)->gameObject().ActiveSelf()) ++dartsLeft;
  const auto use = [this](const char* button) {
    Tap(CentreOf(*Active(button)));
    return true;
  };
  // The rival leads: knock its best-placed free dart off.
  if (!usedTakeAway_ && theirs > mine && Payable("BufferButtonForTakeAway")) {
    if (const auto rival = RivalTopDart()) {
      usedTakeAway_ = true;
      boosterTarget_ = *rival;
      boosterWait_ = 70;
      boosterTries_ = 0;
      boosterHint_ = "HintForTakeAway";
      aim_ = Aim::BoosterTarget;
      return use("BufferButtonForTakeAway");
    }
  }
  // A free pad worth a lot: the super dart lands in it for sure.
  if (!usedSuperDart_ && Payable("BufferButtonForSuperDart")) {
    if (const auto pad = TemptingPad()) {
      usedSuperDart_ = true;
      boosterTarget_ = *pad;
      boosterWait_ = 70;
      boosterTries_ = 0;
      boosterHint_ = "HintForSuperDart";
      aim_ = Aim::BoosterTarget;
      return use("BufferButtonForSuperDart");
    }
  }
  // The last dart of a close level: one more chance.
  if (!usedAddDart_ && dartsLeft == 1 && theirs - mine >= -2 && Payable("BufferButtonForAddDart")) {
    usedAddDart_ = true;
    cooldown_ = kProbeCooldown;
    return use("BufferButtonForAddDart");
  }
  return false;
}

bool AutoplayBot::ChildShown(const char* name, const char* child) const {
  engine::GameObject* object = Active(name);
  engine::Transform* found = object ? object->transform().Find(child) : nullptr;
  return found && found->gameObject().ActiveSelf();
}

bool AutoplayBot::FinishDialogChoice() {
  const auto tap = [this](const char* name) {
    Tap(CentreOf(*Active(name)));
    return true;
  };
  if (Active("EnableSkinByCoinsButton")) return tap("EnableSkinByCoinsButton");
  if (Active("EnableSkinByAdButton") && ChildShown("EnableSkinByAdButton", "ValidBg")) return tap("EnableSkinByAdButton");
  if (Active("MultipleCoinsButton") && ChildShown("MultipleCoinsButton", "ValidBg") &&
      random_.Value() < settings_.bonusAdvertChance)
    return tap("MultipleCoinsButton");
  // Without a way to own the new skin, try it on for the next level.
  if (Active("TryItButton")) return tap("TryItButton");
  if (Active("NextButton")) return tap("NextButton");
  return false;
}

bool AutoplayBot::ShopVisit() {
  if (shopStep_ < 0) return false;
  if (shopStep_ == 0) {
    if (!Active("SkinsButton") || random_.Value() >= settings_.shopVisitChance) {
      shopStep_ = -1;
      return false;
    }
    Tap(CentreOf(*Active("SkinsButton")));
    shopStep_ = 1;
    shopWait_ = 30;
    return true;
  }
  if (--shopWait_ > 0) return true;
  engine::GameObject* grid = Active("SkinItemsContainer");
  if (shopStep_ == 1 && grid) {
    // Buy the first skin it can pay for with coins to spare, else wear an owned one not worn yet.
    const int coins = ShownNumber("CurrencyCountText");
    engine::GameObject* pick = nullptr;
    for (engine::Transform* entry : grid->transform().Children()) {
      const auto shown = [entry](const char* overlay) {
        engine::Transform* o = entry->Find(overlay);
        return o && o->gameObject().ActiveSelf();
      };
      const bool owned = !shown("LockLayer") && !shown("Price") && !shown("Ad") && !shown("Selected");
      if ((shown("Price") && coins >= 1000 + settings_.upgradeReserve) || (owned && !pick)) pick = &entry->gameObject();
    }
    shopStep_ = 2;
    shopWait_ = 20;
    if (pick) {
      Tap(CentreOf(*pick));
      return true;
    }
  }
  // Close the shop.
  if (engine::GameObject* shop = Active("SkinsDialog")) {
    if (engine::Transform* header = shop->transform().Find("Panel")) {
      if (engine::Transform* close = header->Find("Header") ? header->Find("Header")->Find("CloseButton") : nullptr) {
        Tap(CentreOf(close->gameObject()));
        shopWait_ = 30;
        shopStep_ = 3;
        return true;
      }
    }
  }
  shopStep_ = -1;
  return false;
}

bool AutoplayBot::StartScreenChores() {
  // A notice from the start-up (a damaged save kept aside): read, then OK.
  if (engine::GameObject* ok = Active("NoticeOkButton")) {
    Tap(CentreOf(*ok));
    return true;
  }
  if (Active("NoticeDialog")) return true;
  if (engine::GameObject* collect = Active("CollectOfflineProfitButton")) {
    if (collect->transform().LossyScale().x > 0.99f) {
      Tap(CentreOf(*collect));
      return true;
    }
    // The popup is still growing, or shrinking away.
    return collect->transform().LossyScale().x > 0.01f;
  }
  if (ShopVisit()) return true;
  // The publisher's other games: a look, then close.
  if (engine::GameObject* close = Active(sdk::PublisherSdk::kCloseCrossPromotionButton)) {
    Tap(CentreOf(*close));
    return true;
  }
  if (engine::GameObject* promo = Active("HalvaneCrossPromoRef"); promo && promoVisit_) {
    promoVisit_ = false;
    Tap(CentreOf(*promo));
    return true;
  }
  if (lingerFrames_ > 0) {
    --lingerFrames_;
    return true;
  }
  if (!settings_.useBoosters || !Active("LevelUps")) return false;
  const int coins = ShownNumber("CurrencyCountText");
  for (const char* upgrade : {"LevelUpShockWave", "LevelUpOfflineProfit"}) {
    engine::GameObject* button = Active(upgrade);
    if (!button) continue;
    engine::Transform* row = button->transform().Find("PriceRow");
    engine::Transform* price = row ? row->Find("PriceText") : nullptr;
    engine::Transform* coin = row ? row->Find("CoinLabel") : nullptr;
    auto* text = price ? price->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    const int cost = text ? std::atoi(text->text.c_str()) : 0;
    if (coin && coin->gameObject().ActiveSelf() && cost > 0 && coins >= cost + settings_.upgradeReserve) {
      Tap(CentreOf(*button));
      return true;
    }
  }
  return false;
}

void AutoplayBot::FinishAttempt(const char* result) {
  ++attempts_;
  if (std::string(result) == "Win") ++levelsWon_;
  std::string marks;
  if (type_ == "Reward") {
    marks = "coins " + TextOf("NumberInRewardCoinLabel");
  } else if (Active("FinalMasks")) {
    marks = "marks " + TextOf("BlueMarkTextInFinalMasks") + " : " + TextOf("GreenMarkTextInFinalMasks");
  } else {
    marks = "marks " + TextOf("BlueMarkTextInStatusBar") + " : " + TextOf("GreenMarkTextInStatusBar");
  }
  std::string boosters;
  if (usedAddDart_) boosters += " add-dart";
  if (usedSuperDart_) boosters += " super-dart";
  if (usedTakeAway_) boosters += " take-away";
  usedAddDart_ = usedSuperDart_ = usedTakeAway_ = false;
  std::fprintf(out_, "level %d %s attempt %d: %s, %s, boosters%s\n", level_, type_.c_str(), attempt_, result,
               marks.c_str(), boosters.empty() ? " none" : boosters.c_str());
  std::fflush(out_);
  if (settings_.report) {
    const std::string shown = marks.substr(marks.find(' ') + 1);
    pendingRow_ =
        std::to_string(level_) + "\t" + type_ + "\t" + std::to_string(attempt_) + "\t" + result + "\t" + shown;
    pendingBoosters_ = boosters.empty() ? "none" : boosters.substr(1);
  }
}

void AutoplayBot::WriteReport() {
  if (!settings_.report || pendingRow_.empty()) return;
  std::fprintf(settings_.report, "%s\t%d\t%s\n", pendingRow_.c_str(), Progress::Coins(), pendingBoosters_.c_str());
  std::fflush(settings_.report);
  pendingRow_.clear();
}

bool AutoplayBot::TapMovingButton() {
  // The way on that a player takes: next, try again, a retry only while its advert is there to watch (its
  // coloured background shows), else give up; the challenge list's skip.
  static constexpr std::string_view kButtons[] = {DialogNames::NextButton, DialogNames::TryAgainButton,
                                                  DialogNames::RetryButton, DialogNames::GiveUpButton,
                                                  DialogNames::SkipButton};
  for (std::string_view name : kButtons) {
    engine::GameObject* button = Active(std::string(name).c_str());
    if (!button || !button->GetComponent<engine::ui::Button>()) continue;
    if (name == DialogNames::RetryButton) {
      // A failed challenge is left for the next level; a lost match is worth an advert.
      if (type_.rfind("Challenge", 0) == 0) continue;
      engine::Transform* valid = button->transform().Find(DialogNames::ValidBg);
      if (!valid || !valid->gameObject().ActiveSelf()) continue;
    }
    Tap(CentreOf(*button));
    return true;
  }
  return false;
}

int RunAutoplay(engine::Engine& engine, const AutoplaySettings& settings, std::FILE* out) {
  AutoplayBot bot(engine, settings, out);
  // The game's information lines would drown the bot's; errors still go to stderr.
  auto previous = engine::log::SetSink([](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  engine.scenes().LoadScene(scenes::FirstScene());
  while (bot.BeforeFrame()) engine.Tick(kFrame);
  engine::log::SetSink(previous);
  return bot.Failed() ? 1 : 0;
}

}  // namespace app
