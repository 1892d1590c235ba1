#include "engine/ui/graphics.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Button::Click() {
  // A copy: a listener may replace the listeners.
  auto listeners = listeners_;
  for (auto& f : listeners)
    if (f) f();
}

bool Button::IsPressed() const { return engine().ui().PressedButton() == this; }

}  // namespace engine::ui
