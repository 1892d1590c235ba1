#pragma once
// Puts the 3D text of its own object into a chosen drawing layer and order, every frame.
#include <string>

#include "engine/component.h"

class TextMeshSorting : public engine::Component {
 public:
  // Scene-set.
  std::string SortingLayerName = "Default";
  int SortingOrder = 0;

  void Update() override;
};
