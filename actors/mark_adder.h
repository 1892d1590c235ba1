#pragma once
// Mark adders: pads on the desk that set the mark of the dart standing in them.
#include "engine/component.h"

class Dart;

class MarkAdder : public engine::Component {
 public:
  // The mark of a dart standing here; one per variant, scene-set.
  int Mark = 0;
  // The dart standing here, or null. At most one.
  Dart* DartRef = nullptr;
};
