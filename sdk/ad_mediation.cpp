/*
 * Plays the part of an advert SDK on a clock that moves only in Advance. Load calls start
 * countdowns; when one runs out, Advance decides whether the load succeeded, sets the ready flag
 * and raises the event. StartShow uses up a ready advert and puts up the overlay, and a later
 * Advance ends the show through EndShow, which raises the closing events. Every event goes through
 * Raise, which returns only after the handler has, either by calling it directly or by handing it
 * to the worker thread.
 */
#include "sdk/ad_mediation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace sdk {
namespace {

namespace build = engine::ui::build;

// The stand-in's own look, above everything the game draws.
constexpr int kOverlaySortingOrder = 2000;
// Below the overlay's order, so a full-screen advert covers the banner.
constexpr int kBannerSortingOrder = 900;
constexpr glm::vec4 kOverlayColor{0.06f, 0.06f, 0.08f, 0.96f};
constexpr glm::vec4 kBannerColor{0.92f, 0.92f, 0.94f, 1.0f};
constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkText{0.25f, 0.25f, 0.3f, 1.0f};
constexpr glm::vec4 kClose{0.35f, 0.35f, 0.4f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f}, kTopRight{1.0f, 1.0f};
// Canvas units on the 1080 x 1920 reference.
constexpr float kBannerHeight = 150.0f;

// Null when no engine is running: loads, shows and events then still keep their times, with
// nothing drawn.
engine::Engine* CurrentEngine() { return engine::Engine::HasCurrent() ? &engine::Engine::Current() : nullptr; }

// Views are kept as ids and looked up at each use, so one destroyed elsewhere comes back as null
// instead of a dangling pointer. Id 0 means no view.
engine::GameObject* Find(engine::ObjectId id) {
  engine::Engine* engine = CurrentEngine();
  return engine && id ? engine->Find(id) : nullptr;
}

engine::GameObject& OverlayCanvas(engine::Engine& engine, const char* name, int sortingOrder) {
  engine::GameObject& root = engine.CreateObject(name);
  root.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  root.AddComponent<engine::ui::RectTransform>();
  // The SDK's views are its own: a scene load of the game does not take them away.
  engine.DontDestroyOnLoad(root);
  return root;
}

}  // namespace

std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "never") return AdFill::Never;
  if (text == "always") return AdFill::Always;
  if (text == "flaky") return AdFill::Flaky;
  return std::nullopt;
}

AdMediation& AdMediation::Instance() {
  static AdMediation instance;
  return instance;
}

AdMediation::AdMediation() : random_(settings_.seed) {}

AdMediation::~AdMediation() {
  {
    // Set under the lock, so that the worker cannot miss it between testing its condition and
    // going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The thread exists only if Raise has started it, hence the test.
  if (thread_.joinable()) thread_.join();
}

// Reseeding makes a run with the same settings and calls draw the same successes and failures
// again. A late reward still due is dropped.
void AdMediation::Configure(const AdMediationSettings& settings) {
  settings_ = settings;
  random_.Seed(settings.seed);
  banner_ = interstitial_ = rewarded_ = Load{};
  bannerLoaded_ = bannerShown_ = interstitialReady_ = rewardedAvailable_ = rewardedStarted_ = false;
  bannerObject_ = 0;
  show_ = Show{};
  lateRewardIn_ = -1.0f;
}

void AdMediation::Reset() {
  Configure(AdMediationSettings{});
  events = Events{};
}

// With ownThread on, call it from a thread other than the worker: only the worker can end the wait
// below.
void AdMediation::Raise(std::function<void()> event) {
  if (!settings_.ownThread) {
    if (event) event();
    return;
  }
  std::unique_lock lock(mutex_);
  if (!running_) {
    running_ = true;
    thread_ = std::thread([this] { Worker(); });
  }
  pending_.push_back(std::move(event));
  // The ticket is this event's place in the count of all raised. If four were raised before, it is
  // 5, and the wait ends once delivered_ reaches 5.
  const uint64_t ticket = ++raised_;
  // The worker and the waiting caller sleep on the same condition variable, so all are woken and
  // each tests its own condition.
  wake_.notify_all();
  wake_.wait(lock, [&] { return delivered_ >= ticket; });
}

void AdMediation::Worker() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    // Stopping comes before delivery: events still queued are dropped.
    if (stopping_) return;
    std::function<void()> event = std::move(pending_.front());
    pending_.pop_front();
    // The handler runs without the lock. It is counted as delivered only after it returns, which
    // is what keeps the caller of Raise waiting until then. An empty function is counted too, or
    // its caller would wait forever.
    lock.unlock();
    if (event) event();
    lock.lock();
    ++delivered_;
    wake_.notify_all();
  }
}

bool AdMediation::LoadSucceeds() {
  switch (settings_.fill) {
    case AdFill::Never:
      return false;
    case AdFill::Always:
      return true;
    case AdFill::Flaky:
      // A draw below the rate fails: at the default 0.3, 0.25 fails and 0.3 succeeds. Only flaky
      // fill uses up a random number here.
      return random_.Value() >= settings_.loadFailRate;
  }
  return false;
}

bool AdMediation::ShowFails() { return settings_.fill == AdFill::Flaky && random_.Value() < settings_.showFailRate; }

void AdMediation::LoadBanner() {
  // A call during a load leaves the running countdown as it is.
  if (banner_.remaining < 0.0f) banner_.remaining = settings_.loadSeconds;
}

void AdMediation::DisplayBanner() {
  // The wish is remembered even if no banner has loaded yet; Advance calls MakeBanner again when
  // the load succeeds.
  bannerShown_ = true;
  MakeBanner();
}

void AdMediation::HideBanner() {
  bannerShown_ = false;
  if (engine::GameObject* banner = Find(bannerObject_)) banner->SetActive(false);
}

// Builds the banner on first need, and again if its object has gone; otherwise it only sets the
// visibility. A banner that loads before DisplayBanner is built but stays inactive.
void AdMediation::MakeBanner() {
  engine::Engine* engine = CurrentEngine();
  if (!engine || !bannerLoaded_) return;
  engine::GameObject* banner = Find(bannerObject_);
  if (!banner) {
    banner = &OverlayCanvas(*engine, kBanner, kBannerSortingOrder);
    bannerObject_ = banner->Id();
    engine::GameObject& strip = build::Rect(*engine, "Strip", &banner->transform(),
                                            {kBottom, kBottom, {0.0f, 0.0f}, {1080.0f, kBannerHeight}});
    // Anchored to both bottom corners with no extra width, the strip spans the canvas whatever its
    // width, in place of the fixed 1080 above.
    build::RectOf(strip).anchorMin = {0.0f, 0.0f};
    build::RectOf(strip).anchorMax = {1.0f, 0.0f};
    build::RectOf(strip).sizeDelta = {0.0f, kBannerHeight};
    build::AddImage(strip, "", kBannerColor);
    build::AddText(build::Stretched(*engine, "Text", &strip.transform()), "Advert", {44.0f, kDarkText, false});
  }
  banner->SetActive(bannerShown_);
}

void AdMediation::LoadInterstitial() {
  if (interstitial_.remaining < 0.0f && !interstitialReady_) interstitial_.remaining = settings_.loadSeconds;
}

void AdMediation::ShowInterstitial() { StartShow(ShowKind::Interstitial, ""); }

void AdMediation::ShowRewardedVideo(std::string_view placement) { StartShow(ShowKind::Rewarded, placement); }

// A refusal because another advert is up is raised at once and leaves that advert alone. A show
// with nothing loaded is only marked failed here; the next Advance raises its event, and until
// then Showing() is true.
void AdMediation::StartShow(ShowKind kind, std::string_view placement) {
  // A show while another advert is up, or with nothing loaded, fails as the real SDK's does.
  if (Showing()) {
    if (kind == ShowKind::Interstitial)
      Raise([this] {
        if (events.interstitialShowFailed) events.interstitialShowFailed("another advert is showing");
      });
    else
      Raise([this] {
        if (events.rewardedShowFailed) events.rewardedShowFailed("another advert is showing");
      });
    return;
  }
  const bool loaded = kind == ShowKind::Interstitial ? interstitialReady_ : rewardedAvailable_;
  show_ = Show{kind, std::string(placement),
               kind == ShowKind::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds};
  // ShowFails is not asked when nothing is loaded, so such a show uses up no random number.
  show_.failed = !loaded || ShowFails();
  // The loaded advert is spent even if the show fails, so another needs a new load.
  if (kind == ShowKind::Interstitial)
    interstitialReady_ = false;
  else
    rewardedAvailable_ = false;
  if (!show_.failed) MakeOverlay();
}

void AdMediation::MakeOverlay() {
  engine::Engine* engine = CurrentEngine();
  if (!engine) return;
  engine::GameObject& root = OverlayCanvas(*engine, kOverlay, kOverlaySortingOrder);
  show_.overlay = root.Id();
  engine::GameObject& shade = build::Stretched(*engine, "Screen", &root.transform());
  build::AddImage(shade, "", kOverlayColor, true);
  const bool rewarded = show_.kind == ShowKind::Rewarded;
  build::Label(*engine, "Title", &shade.transform(), {kCentre, kCentre, {0.0f, 160.0f}, {1000.0f, 120.0f}},
               rewarded ? "Rewarded video" : "Advert", {84.0f, kText, false});
  build::Label(*engine, "Countdown", &shade.transform(), {kCentre, kCentre, {0.0f, 0.0f}, {1000.0f, 90.0f}}, "",
               {56.0f, kText, false});
  build::Label(*engine, "Note", &shade.transform(), {kCentre, kCentre, {0.0f, -110.0f}, {1000.0f, 70.0f}},
               rewarded ? "Watch to the end for your reward" : "", {40.0f, kText, false});
  // The button only sets a flag. The next Advance ends the show, so the overlay is not destroyed
  // from within its own button's click.
  build::Button(*engine, kCloseButton, &shade.transform(), {kTopRight, kTopRight, {-40.0f, -40.0f}, {130.0f, 130.0f}},
                kClose, "X", {64.0f, kText, true}, [this] { show_.closedEarly = true; });
  UpdateOverlay();
}

// Rounds up, so 4.2 seconds left reads "Ends in 5 s" and 0 appears only when no time is left.
void AdMediation::UpdateOverlay() {
  engine::GameObject* overlay = Find(show_.overlay);
  if (!overlay) return;
  if (engine::Transform* countdown = overlay->transform().Find("Screen")->Find("Countdown"))
    if (auto* text = countdown->gameObject().GetComponent<engine::ui::Text>())
      text->text = "Ends in " + std::to_string(static_cast<int>(std::ceil(std::max(show_.remaining, 0.0f)))) + " s";
}

void AdMediation::EndShow() {
  if (engine::GameObject* overlay = Find(show_.overlay)) engine::Engine::Current().Destroy(*overlay);
  const Show ended = show_;
  // Cleared before any event is raised, so a handler that asks Showing() finds the show over. The
  // copy keeps what the events below need.
  show_ = Show{};
  // An interstitial closed early and one that ran out raise the same closed event.
  if (ended.kind == ShowKind::Interstitial) {
    if (ended.failed)
      Raise([this] {
        if (events.interstitialShowFailed) events.interstitialShowFailed("no interstitial to show");
      });
    else
      Raise([this] {
        if (events.interstitialClosed) events.interstitialClosed();
      });
    return;
  }
  if (ended.failed) {
    Raise([this] {
      if (events.rewardedShowFailed) events.rewardedShowFailed("no rewarded video to show");
    });
  } else {
    // Closing early forfeits the reward, but the closed event still comes.
    const bool watched = !ended.closedEarly;
    // The reward comes with the close: just before it, or now and then a moment after it.
    const bool rewardFirst = random_.Value() >= settings_.lateRewardShare;
    const std::string placement = ended.placement;
    if (watched && rewardFirst)
      Raise([this, placement] {
        if (events.rewardedRewarded) events.rewardedRewarded(placement);
      });
    Raise([this] {
      if (events.rewardedClosed) events.rewardedClosed();
    });
    if (watched && !rewardFirst) {
      // Advance counts this down from its next call on, so the reward never arrives in the frame
      // of the close. With the default 0.1 s and frames of 0.04 s it comes on the third call.
      lateRewardIn_ = settings_.lateRewardSeconds;
      lateRewardPlacement_ = placement;
    }
  }
  // The SDK fetches its next rewarded video by itself.
  rewarded_.remaining = settings_.loadSeconds;
}

// Loads are settled first, then a late reward, then the running show, so events due in the same
// frame come in that order.
void AdMediation::Advance(float realSeconds) {
  // Rewarded videos are the SDK's own business: it starts fetching them once the game runs adverts.
  if (!rewardedStarted_ && events.rewardedAvailabilityChanged) {
    // Fetching waits for an availability handler and starts once; Configure clears the flag and
    // allows another start.
    rewardedStarted_ = true;
    rewarded_.remaining = settings_.loadSeconds;
  }
  // True just once per load, on the call that uses up its time: 1.5 s in steps of 0.5 gives true
  // on the third. The value then returns to -1, which marks no load.
  const auto tick = [realSeconds](Load& load) {
    if (load.remaining < 0.0f) return false;
    load.remaining -= realSeconds;
    if (load.remaining > 0.0f) return false;
    load.remaining = -1.0f;
    return true;
  };
  if (tick(banner_)) {
    if (LoadSucceeds()) {
      // The state is set before the event, so a handler already finds the banner loaded and built.
      bannerLoaded_ = true;
      MakeBanner();
      Raise([this] {
        if (events.bannerLoaded) events.bannerLoaded();
      });
    } else {
      Raise([this] {
        if (events.bannerLoadFailed) events.bannerLoadFailed("no fill");
      });
    }
  }
  if (tick(interstitial_)) {
    interstitialReady_ = LoadSucceeds();
    if (interstitialReady_)
      Raise([this] {
        if (events.interstitialReady) events.interstitialReady();
      });
    else
      Raise([this] {
        if (events.interstitialLoadFailed) events.interstitialLoadFailed("no fill");
      });
  }
  if (tick(rewarded_)) {
    // A failed rewarded load raises no event. It is tried again after twice the load time, 3 s by
    // default.
    if (LoadSucceeds()) {
      rewardedAvailable_ = true;
      Raise([this] {
        if (events.rewardedAvailabilityChanged) events.rewardedAvailabilityChanged(true);
      });
    } else {
      // Tries again a little later, as the SDK does on its own.
      rewarded_.remaining = settings_.loadSeconds * 2.0f;
    }
  }
  // The first test keeps the idle -1 from being counted down. The placement is copied into the
  // event, so it does not depend on the member afterwards.
  if (lateRewardIn_ >= 0.0f && (lateRewardIn_ -= realSeconds) <= 0.0f) {
    lateRewardIn_ = -1.0f;
    Raise([this, placement = lateRewardPlacement_] {
      if (events.rewardedRewarded) events.rewardedRewarded(placement);
    });
  }
  if (show_.kind != ShowKind::None) {
    show_.remaining -= realSeconds;
    // An overlay id of 0 means none was made, as for a failed show or without an engine, and must
    // not be taken for one that has gone.
    const bool overlayGone = show_.overlay != 0 && !Find(show_.overlay);
    if (show_.failed || show_.closedEarly || overlayGone || show_.remaining <= 0.0f) {
      // An overlay destroyed from outside with time left counts as closed early and earns no
      // reward; if the time ran out in the same frame, the video counts as watched.
      if (overlayGone) show_.closedEarly = show_.remaining > 0.0f;
      EndShow();
    } else {
      UpdateOverlay();
    }
  }
}

}  // namespace sdk
