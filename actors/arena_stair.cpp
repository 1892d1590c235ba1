/*
 * Fills each step of the stands with a row of spectators at the start and makes them clap at a
 * win. ArenaStair collects the Audience components as it instantiates them, and Clap then works
 * through the animator that Audience::Start took from one randomly chosen model.
 */
#include "actors/arena_stair.h"

#include "core/coroutine_helper.h"
#include "core/game_status.h"
#include "core/message_system_events.h"
#include "engine/engine.h"

void Audience::Start() {
  auto& children = transform().Children();
  if (children.empty()) return;
  engine::GameObject& model = children[engine().random().Range(0, static_cast<int>(children.size()))]->gameObject();
  model.SetActive(true);
  AnimatorRef = model.GetComponentInChildren<engine::Animator>();
  // The random delay spreads the cheers over two seconds instead of starting the whole crowd
  // together.
  StartRoutine(QuillfenGames::CoroutineHelper::CoroutineDelay(engine().random().Range(0.0f, 2.0f), [this] {
    if (AnimatorRef) AnimatorRef->SetTrigger("Cheering");
  }));
}

void Audience::Clap() {
  // The animator is null until Start has run, or when there was no model to choose; the clap is
  // then dropped.
  if (AnimatorRef) AnimatorRef->SetTrigger("Clapping");
}

void ArenaStair::OnCreate() {
  RegisterEvent<&ArenaStair::ChangeGameStatus>(MessageSystemEvents::Game::ChangeGameStatus);
}

void ArenaStair::InitAudience() {
  if (!StepPositions || !AudienceTemplate) return;
  const glm::vec3 standsForward = transform().Forward();
  for (engine::Transform* step : StepPositions->transform().Children()) {
    // The gap is drawn anew each time: a row begins at -50 and holds from 3 spectators (gaps of
    // 36) to 9 (gaps of 12).
    for (float x = -50.0f; x <= 50.0f; x += engine().random().Range(12.0f, 36.0f)) {
      engine::GameObject& spectator = engine().Instantiate(AudienceTemplate);
      spectator.transform().SetParent(step, false);
      spectator.transform().SetLocalPosition({x, 0.0f, 0.0f});
      // The target is worked out from the spectator's world position, so the parent and local
      // position must be set first.
      spectator.transform().LookAt(spectator.transform().Position() - standsForward);
      if (auto* audience = spectator.GetComponent<Audience>()) Audiences.push_back(audience);
    }
  }
}

void ArenaStair::ChangeGameStatus(const EventMessage* msg) {
  if (!msg || msg->GetParam<GameStatus>() != GameStatus::Win) return;
  for (Audience* audience : Audiences) audience->Clap();
}
