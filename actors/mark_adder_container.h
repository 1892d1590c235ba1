#pragma once
// A mark adder placed on the desk; its children are the variants, each inactive in the template and each
// carrying a MarkAdder. It shows one when it starts.
#include "actors/mark_adder.h"
#include "engine/component.h"

class MarkAdderContainer : public engine::Component {
 public:
  MarkAdder* CurrentMarkAdder = nullptr;
  // The child to show; negative: chosen at random when it starts.
  int ForceMarkAdderIndex = -1;

  void Start() override;
};
