#pragma once
// The stands of the match arena and their spectators, who cheer once after they start and clap at a win.
#include <vector>

#include "core/message_system_behaviour.h"
#include "core/prefab.h"
#include "engine/animation/animator.h"
#include "engine/game_object.h"

class Audience : public engine::Component {
 public:
  engine::Animator* AnimatorRef = nullptr;
  void Start() override;
  void Clap();
};

class ArenaStair : public MessageSystemBehaviour {
 public:
  // Its children are the steps, one row of spectators each.
  engine::GameObject* StepPositions = nullptr;
  Prefab AudienceTemplate;
  std::vector<Audience*> Audiences;

  void OnCreate() override;
  void Start() override { InitAudience(); }
  void InitAudience();
  void ChangeGameStatus(const EventMessage* msg);
};
