#pragma once
// One selectable scenery: the desk tint and the icon of the environments progress display.
#include <string>

#include <glm/vec4.hpp>

#include "engine/component.h"

class Environment : public engine::Component {
 public:
  glm::vec4 DeskColor{1.0f};
  // A picture in Resources.
  std::string Icon;
};
