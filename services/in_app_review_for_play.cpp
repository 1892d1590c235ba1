/*
 * Gets a review ticket and launches the review with it, in two routines that look at their
 * operation each frame until it is done. Update advances the service, which lets those operations
 * finish. preparing_ and launching_ keep a second run of the same step out, while
 * IsReadyForInAppReview and the stored ticket carry the result of the first step to the second.
 */
#include "services/in_app_review_for_play.h"

#include <string>
#include <utility>

#include "core/log.h"
#include "engine/engine.h"
#include "services/persistent_instance.h"

using QuillfenGames::Log;

namespace {

// Calls a stored callback once and forgets it.
void CallOnce(std::function<void()>& callback) {
  // Emptied before the call, so a callback that stores a new one in the same place keeps it; an
  // empty one is skipped.
  if (auto call = std::exchange(callback, nullptr)) call();
}

}  // namespace

InAppReviewForPlay& InAppReviewForPlay::Instance() {
  return PersistentInstance<InAppReviewForPlay>::Get("InAppReviewForPlay");
}

void InAppReviewForPlay::OnDestroy() { PersistentInstance<InAppReviewForPlay>::Forget(this); }

// The service answers on the game's frames.
void InAppReviewForPlay::Update() { Service().Advance(engine().time().unscaledDeltaTime); }

sdk::ReviewService& InAppReviewForPlay::Service() {
  // Before Init there is no client, so the process-wide service is used instead.
  return ReviewManagerInstance && ReviewManagerInstance->service ? *ReviewManagerInstance->service
                                                                 : sdk::ReviewService::Instance();
}

void InAppReviewForPlay::Init() { ReviewManagerInstance = Client{&sdk::ReviewService::Instance()}; }

void InAppReviewForPlay::Prepare(std::function<void()> onPrepareSuccess, std::function<void()> onPrepareFail) {
  if (preparing_) return;
  // An earlier ticket stops counting at once: Show is ignored until the new request succeeds.
  IsReadyForInAppReview = false;
  OnPrepareSuccess = std::move(onPrepareSuccess);
  OnPrepareFail = std::move(onPrepareFail);
  preparing_ = true;
  StartRoutine(PrepareInAppReview());
}

engine::Routine InAppReviewForPlay::PrepareInAppReview() {
  const std::shared_ptr<sdk::ReviewOperation> request = Service().RequestReviewFlow();
  while (!request->done) co_await engine::NextFrame{};
  // Cleared before either callback runs, so a callback may call Prepare again.
  preparing_ = false;
  if (request->error != sdk::ReviewErrorCode::NoError) {
    Log::i(std::string(TAG) + "PrepareInAppReview Fail:" + sdk::ReviewErrorCodeName(request->error));
    CallOnce(OnPrepareFail);
    co_return;
  }
  Log::i(std::string(TAG) + "PrepareInAppReview Success:" + sdk::ReviewErrorCodeName(request->error));
  // Flag and ticket must be set before the success callback: the one from the plain Show launches
  // at once and would be ignored if this were still false.
  IsReadyForInAppReview = true;
  ReviewInfoInstance = request->ticket;
  CallOnce(OnPrepareSuccess);
}

void InAppReviewForPlay::Show(std::function<void()> onShowSuccess, std::function<void()> onShowFail) {
  if (!IsReadyForInAppReview || launching_) return;
  OnShowSuccess = std::move(onShowSuccess);
  OnShowFail = std::move(onShowFail);
  launching_ = true;
  StartRoutine(ShowInAppReview());
}

engine::Routine InAppReviewForPlay::ShowInAppReview() {
  const std::shared_ptr<sdk::ReviewOperation> launch =
      Service().LaunchReviewFlow(ReviewInfoInstance.value_or(sdk::ReviewTicket{}));
  while (!launch->done) co_await engine::NextFrame{};
  // The launch state is cleared on failure as well as success, and ahead of the callbacks, so
  // another try needs a new Prepare.
  launching_ = false;
  // A ticket serves one launch.
  ReviewInfoInstance.reset();
  IsReadyForInAppReview = false;
  const bool ok = launch->error == sdk::ReviewErrorCode::NoError;
  Log::i(std::string(TAG) + (ok ? "ShowInAppReview Success:" : "ShowInAppReview Fail:") +
         sdk::ReviewErrorCodeName(launch->error));
  CallOnce(ok ? OnShowSuccess : OnShowFail);
}

void InAppReviewForPlay::Show() {
  // If a preparation is already running, Prepare drops this callback and no launch follows from
  // this call.
  Prepare([this] { Show(nullptr, nullptr); }, nullptr);
}
