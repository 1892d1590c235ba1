#pragma once
// The client of the store's in-app review service: prepares a review ticket, then launches the review flow
// with it, each in a routine that waits for the service's answer. It lives on an object "InAppReviewForPlay"
// that survives scene loads, made on first use.
//   idle -> preparing -> ready (ticket held) -> launching -> idle; a failed preparation goes back to idle.
#include <functional>
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/routine.h"
#include "sdk/review_service.h"

class InAppReviewForPlay : public engine::Component {
 public:
  static constexpr const char* TAG = "InAppReviewForPlay ";

  static InAppReviewForPlay& Instance();

  // The client of the review service; Init makes a new one.
  struct Client {
    sdk::ReviewService* service = nullptr;
  };
  std::optional<Client> ReviewManagerInstance;
  std::optional<sdk::ReviewTicket> ReviewInfoInstance;
  bool IsReadyForInAppReview = false;
  std::function<void()> OnPrepareSuccess, OnPrepareFail, OnShowSuccess, OnShowFail;

  void Update() override;
  void OnDestroy() override;

  void Init();
  // Requests a ticket; ignored (its callbacks dropped) while a preparation runs.
  void Prepare(std::function<void()> onPrepareSuccess, std::function<void()> onPrepareFail);
  // Launches the flow with the ticket; ignored before a successful preparation or while a launch runs.
  void Show(std::function<void()> onShowSuccess, std::function<void()> onShowFail);
  // Prepares, and on success launches with no callbacks.
  void Show();

  bool Preparing() const { return preparing_; }
  bool Launching() const { return launching_; }

 private:
  engine::Routine PrepareInAppReview();
  engine::Routine ShowInAppReview();
  sdk::ReviewService& Service();

  bool preparing_ = false;
  bool launching_ = false;
};
