#pragma once
// Keeps the publisher's cross-promotion view at child position SiblingIndex among its siblings, which fixes
// its drawing order in the interface. Showing and hiding it is the HUD's business.
#include "engine/component.h"

class HalvaneCrossPromoHelper : public engine::Component {
 public:
  // Scene-set.
  int SiblingIndex = 0;

  void Start() override;
};
