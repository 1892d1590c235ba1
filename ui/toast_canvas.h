#pragma once
// A short message that hides itself: the toast panel of the current scene. Shows count game time, so a
// toast shown just before an advert stays until the game runs again.
//   ToastCanvas::Instance->Show("Ad is not ready!", 1.0f);
#include <string_view>

#include "engine/component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class ToastCanvas : public engine::Component {
 public:
  // The toast of the current scene; set when it is created, replaced by the next scene's.
  static ToastCanvas* Instance;

  // Scene-set: the panel and its message.
  engine::GameObject* Toast = nullptr;
  engine::ui::Text* ToastText = nullptr;
  // Shows whose hide time has not come yet.
  int ShowCounter = 0;

  void OnCreate() override;
  void OnDestroy() override;

  // Shows `str` for `time` seconds of game time; a second show replaces the text at once, and the panel
  // hides when the last pending hide fires.
  void Show(std::string_view str, float time);
};
