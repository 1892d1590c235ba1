/*
 * Imitates a store's review service in two steps: a request yields a ticket, and a launch spends
 * it and may show a prompt. Both calls decide their outcome at once but only queue it in pending_;
 * the caller holds a shared operation that Advance fills in later. Without regular Advance calls
 * no operation finishes. An interactive prompt holds its launch back until it is answered or its
 * object is gone.
 */
#include "sdk/review_service.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "sdk/device_services.h"

namespace sdk {
namespace {

namespace build = engine::ui::build;

constexpr const char* kTag = "ReviewService: ";
// The store's look, above the game and its dialogs.
constexpr int kSortingOrder = 1100;
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kSheet{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.13f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kStar{0.99f, 0.75f, 0.10f, 1.0f};
constexpr glm::vec4 kQuiet{0.88f, 0.89f, 0.91f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f};

}  // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::NetworkUnavailable:
      return "NetworkUnavailable";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::ServiceBusy:
      return "ServiceBusy";
    case ReviewErrorCode::ServiceUnavailable:
      return "ServiceUnavailable";
  }
  // Reached only by a value that is none of the enumerators, such as a number cast to the type.
  return "Unknown";
}

ReviewService& ReviewService::Instance() {
  static ReviewService instance;
  return instance;
}

void ReviewService::Configure(const ReviewSettings& settings) { settings_ = settings; }

void ReviewService::Reset() {
  // Operations still waiting are dropped without being marked done. The ticket counter is left
  // alone, so a ticket from before the reset cannot match a new one.
  pending_.clear();
  openTickets_.clear();
  settings_ = {};
  promptsShown_ = 0;
  promptObject_ = 0;
  promptOperation_.reset();
}

std::shared_ptr<ReviewOperation> ReviewService::RequestReviewFlow() {
  auto operation = std::make_shared<ReviewOperation>();
  Pending pending{operation, settings_.answerSeconds};
  // A forced error comes before the network test, so it gives the same result online and offline,
  // and no ticket is issued.
  if (settings_.forcedError) {
    pending.error = *settings_.forcedError;
  } else if (!DeviceServices::Instance().IsNetworkReachable()) {
    pending.error = ReviewErrorCode::NetworkUnavailable;
  } else {
    pending.ticket = ReviewTicket{nextTicket_++};
    // The id counts as open from now on, although the caller sees the ticket only when Advance
    // completes the operation.
    openTickets_.push_back(pending.ticket->id);
  }
  pending_.push_back(std::move(pending));
  return operation;
}

std::shared_ptr<ReviewOperation> ReviewService::LaunchReviewFlow(ReviewTicket ticket) {
  auto operation = std::make_shared<ReviewOperation>();
  Pending pending{operation, settings_.answerSeconds};
  // Looked up before any branch, because the ticket has to be removed below whichever branch is
  // taken.
  const auto open = std::find(openTickets_.begin(), openTickets_.end(), ticket.id);
  if (settings_.forcedError) {
    pending.error = *settings_.forcedError;
  } else if (open == openTickets_.end()) {
    pending.error = ReviewErrorCode::InvalidRequest;
  } else if (promptsShown_ == 0) {
    // The store decides whether its prompt shows: here once per run.
    ++promptsShown_;
    // The one showing per run is used up even when there is no window. Later launches with an open
    // ticket show nothing and still report no error of their own.
    if (settings_.interactive) {
      ShowPrompt(operation);
      // Stops the countdown for this entry while the prompt is open.
      pending.prompt = true;
    } else {
      engine::log::Info(std::string(kTag) + "review prompt \"Enjoying deskdarts?\" (no window to show it in)");
    }
  }
  // A launch spends its ticket even when it ends in a forced error, so using the same ticket twice
  // gives InvalidRequest the second time, unless an error is forced. The iterator is still valid
  // because ShowPrompt does not touch openTickets_.
  if (open != openTickets_.end()) openTickets_.erase(open);
  pending_.push_back(std::move(pending));
  return operation;
}

void ReviewService::ShowPrompt(const std::shared_ptr<ReviewOperation>& operation) {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject& root = engine.CreateObject(kPrompt);
  root.AddComponent<engine::ui::Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<engine::ui::RectTransform>();
  // Keeps the prompt alive when the game loads another scene while it is open.
  engine.DontDestroyOnLoad(root);
  // An id rather than a pointer, so that Advance can ask whether the object still exists after
  // something else has destroyed it.
  promptObject_ = root.Id();
  promptOperation_ = operation;
  engine::GameObject& shade = build::Stretched(engine, "Shade", &root.transform());
  build::AddImage(shade, "", kShade, true);
  engine::GameObject& sheet = build::Rect(engine, "Sheet", &shade.transform(), {kBottom, kBottom, {0, 60}, {960, 560}});
  build::AddImage(sheet, "round", kSheet, true);
  build::Label(engine, "Title", &sheet.transform(), {kCentre, kCentre, {0, 190}, {880, 80}}, "Enjoying deskdarts?",
               {60.0f, kInk, false});
  build::Label(engine, "Line", &sheet.transform(), {kCentre, kCentre, {0, 100}, {880, 60}},
               "Tap a star to rate it on the store.", {38.0f, kInk, false});
  for (int star = 1; star <= 5; ++star) {
    // Centres the row on the third star: the positions are -300, -150, 0, 150 and 300, which
    // leaves 20 between buttons 130 wide.
    const float x = (static_cast<float>(star) - 3.0f) * 150.0f;
    build::Button(engine, "ReviewStar" + std::to_string(star), &sheet.transform(),
                  {kCentre, kCentre, {x, -30}, {130, 130}}, kStar, "\u2605", {72.0f, kSheet, false}, [this, star] {
                    // The rating goes no further than the log; the operation carries no trace of
                    // it.
                    engine::log::Info(std::string(kTag) + "rated " + std::to_string(star) + " of 5");
                    Answer(promptOperation_);
                  });
  }
  build::Button(engine, kNotNowButton, &sheet.transform(), {kCentre, kCentre, {0, -190}, {380, 100}}, kQuiet,
                "Not now", {40.0f, kInk, false}, [this] { Answer(promptOperation_); });
}

// The player closed the prompt: the launch succeeds, as the store's does whatever the player chose.
void ReviewService::Answer(const std::shared_ptr<ReviewOperation>& operation) {
  // The object may be gone already, as when Advance calls this for a prompt closed elsewhere, so
  // it is looked up before it is destroyed.
  if (engine::Engine::HasCurrent())
    if (engine::GameObject* prompt = engine::Engine::Current().Find(promptObject_))
      engine::Engine::Current().Destroy(*prompt);
  promptObject_ = 0;
  promptOperation_.reset();
  for (Pending& pending : pending_)
    if (pending.operation == operation) pending.prompt = false, pending.remaining = 0.0f;
}

void ReviewService::Advance(float realSeconds) {
  // Answer changes entries but neither adds nor removes any, so it can be called from inside this
  // loop.
  for (Pending& pending : pending_) {
    // A prompt closed some other way (its object gone) counts as answered.
    if (pending.prompt && engine::Engine::HasCurrent() && !engine::Engine::Current().Find(promptObject_))
      Answer(pending.operation);
    // With 0.5 seconds and frames of 0.2 the rest is 0.3, 0.1 and then -0.1, so the operation
    // completes in the third call.
    if (!pending.prompt) pending.remaining -= realSeconds;
  }
  // Finished entries are removed in a second pass, after every countdown has been updated.
  std::erase_if(pending_, [](Pending& pending) {
    if (pending.prompt || pending.remaining > 0.0f) return false;
    pending.operation->error = pending.error;
    pending.operation->ticket = pending.ticket;
    // Set last, so whoever finds done true also finds the error and the ticket in place. The
    // ticket is filled in only by a successful request, not by a launch.
    pending.operation->done = true;
    return true;
  });
}

}  // namespace sdk
