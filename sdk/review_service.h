#pragma once
// Stand-in for the store's in-app review service. A client requests a review flow (a ticket) and launches
// it with that ticket; both are asynchronous and end with an error code, the no-error one exactly when they
// succeeded. The service's clock is the game's frame (Advance), so a run repeats exactly.
//
// In a window the launched flow is a small prompt over the game that the player answers (a star or "Not
// now"); headless it is a log line. As the store's service does, it answers a launch with success whether
// or not the player rated, and shows its prompt at most once per run.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/game_object.h"

namespace sdk {

enum class ReviewErrorCode { NoError, NetworkUnavailable, InvalidRequest, ServiceBusy, ServiceUnavailable };
// "NoError", "NetworkUnavailable", ...
const char* ReviewErrorCodeName(ReviewErrorCode code);

struct ReviewTicket {
  uint64_t id = 0;
};

// One request or launch: done once the service has answered.
struct ReviewOperation {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  // A request's ticket when it succeeded.
  std::optional<ReviewTicket> ticket;
};

struct ReviewSettings {
  // Seconds of real time a request takes to answer; a headless launch takes the same.
  float answerSeconds = 0.4f;
  // Draw the prompt (a window); false logs it.
  bool interactive = false;
  // Answers every operation with this error instead (tests and failure drills).
  std::optional<ReviewErrorCode> forcedError;
};

class ReviewService {
 public:
  static constexpr const char* kPrompt = "ReviewPrompt";
  static constexpr const char* kNotNowButton = "ReviewNotNow";
  // The stars are "ReviewStar1" to "ReviewStar5".

  static ReviewService& Instance();

  void Configure(const ReviewSettings& settings);
  // Back to a fresh process: default settings, nothing pending, no prompt shown yet.
  void Reset();

  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  // Fails with InvalidRequest for a ticket it did not issue or one already used.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(ReviewTicket ticket);

  // Every frame, on the main thread.
  void Advance(float realSeconds);
  // How many prompts it has shown (or logged).
  int PromptsShown() const { return promptsShown_; }

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> operation;
    float remaining = 0.0f;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewTicket> ticket;
    // A launch that shows the prompt: answered when the player closes it.
    bool prompt = false;
  };

  ReviewService() = default;
  void ShowPrompt(const std::shared_ptr<ReviewOperation>& operation);
  void Answer(const std::shared_ptr<ReviewOperation>& operation);

  ReviewSettings settings_;
  std::vector<Pending> pending_;
  std::vector<uint64_t> openTickets_;
  uint64_t nextTicket_ = 1;
  int promptsShown_ = 0;
  engine::ObjectId promptObject_ = 0;
  std::shared_ptr<ReviewOperation> promptOperation_;
};

}  // namespace sdk
