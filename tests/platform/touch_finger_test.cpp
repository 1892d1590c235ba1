// A touch screen as the game's one finger: which of several touches drives touch 0, frame by frame; and the
// browser's key codes as the engine's keys.
#include "platform/touch_finger.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dom_key_map.h"
#include "platform/key_map.h"

namespace platform {
namespace {

using engine::TouchPhase;

struct Seen {
  int touches;
  TouchPhase phase;
  glm::vec2 position;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{" << s.touches << " touches, phase " << static_cast<int>(s.phase) << ", " << s.position.x << ","
             << s.position.y << "}";
}

// Each step runs its touch events, then reports one frame: what touch 0 was then (or no touch).
std::vector<Seen> Script(const std::vector<std::function<void(TouchFinger&)>>& steps) {
  MouseTouch mouse;
  TouchFinger fingers(mouse);
  engine::Input input;
  std::vector<Seen> seen;
  for (const auto& step : steps) {
    input.BeginFrame();
    step(fingers);
    mouse.Report(input);
    if (input.touchCount() == 0)
      seen.push_back({0, TouchPhase::Canceled, {0, 0}});
    else
      seen.push_back({input.touchCount(), input.GetTouch(0).phase, input.GetTouch(0).position});
  }
  return seen;
}

const auto began = [](int id, glm::vec2 p) { return [=](TouchFinger& f) { f.Began(id, p); }; };
const auto moved = [](int id, glm::vec2 p) { return [=](TouchFinger& f) { f.Moved(id, p); }; };
const auto ended = [](int id, glm::vec2 p) { return [=](TouchFinger& f) { f.Ended(id, p); }; };
const auto canceled = [](int id) { return [=](TouchFinger& f) { f.Canceled(id); }; };
const auto lost = [](TouchFinger& f) { f.Lost(); };
const auto nothing = [](TouchFinger&) {};
const Seen kNoTouch{0, TouchPhase::Canceled, {0, 0}};

TEST(TouchFinger, TheFirstTouchDownIsTheFingerAndTheOthersAreIgnoredForTheirWholeLife) {
  const auto seen = Script({
      began(7, {10, 10}),
      [](TouchFinger& f) {  // a second finger lands and moves: touch 0 stays where it was
        f.Began(8, {200, 200});
        f.Moved(8, {210, 220});
      },
      moved(7, {12, 30}),
      ended(8, {210, 220}),  // the second finger lifts: the first is still down
      ended(7, {14, 40}),
      moved(8, {300, 300}),  // events of a touch that began under the finger stay ignored
      nothing,
      began(9, {50, 60}),  // the next touch down is the finger again
      ended(9, {55, 65}),
  });
  const std::vector<Seen> expected{
      {1, TouchPhase::Began, {10, 10}}, {1, TouchPhase::Stationary, {10, 10}}, {1, TouchPhase::Moved, {12, 30}},
      {1, TouchPhase::Stationary, {12, 30}}, {1, TouchPhase::Ended, {14, 40}}, kNoTouch, kNoTouch,
      {1, TouchPhase::Began, {50, 60}}, {1, TouchPhase::Ended, {55, 65}},
  };
  EXPECT_EQ(seen, expected);
}

TEST(TouchFinger, ACancelledFingerOrALostPageEndsTheTouchAsCancelled) {
  const auto seen = Script({began(1, {5, 5}), canceled(2), canceled(1), began(3, {6, 6}), lost, began(4, {8, 8})});
  const std::vector<Seen> expected{
      {1, TouchPhase::Began, {5, 5}}, {1, TouchPhase::Stationary, {5, 5}}, {1, TouchPhase::Canceled, {5, 5}},
      {1, TouchPhase::Began, {6, 6}}, {1, TouchPhase::Canceled, {6, 6}},   {1, TouchPhase::Began, {8, 8}},
  };
  EXPECT_EQ(seen, expected);
}

TEST(DomKeyMap, CodesNameTheSameKeysAsTheDesktopWindow) {
  for (char c = 'A'; c <= 'Z'; ++c)
    EXPECT_EQ(EngineKeyFromDomCode(std::string("Key") + c), EngineKey(GLFW_KEY_A + (c - 'A'))) << c;
  for (char c = '0'; c <= '9'; ++c) {
    EXPECT_EQ(EngineKeyFromDomCode(std::string("Digit") + c), EngineKey(GLFW_KEY_0 + (c - '0'))) << c;
    EXPECT_EQ(EngineKeyFromDomCode(std::string("Numpad") + c), EngineKey(GLFW_KEY_KP_0 + (c - '0'))) << c;
  }
  const struct {
    const char* code;
    int glfwKey;
  } kNamed[] = {{"Space", GLFW_KEY_SPACE},   {"Escape", GLFW_KEY_ESCAPE},     {"Enter", GLFW_KEY_ENTER},
                {"NumpadEnter", GLFW_KEY_KP_ENTER}, {"Tab", GLFW_KEY_TAB},    {"Backspace", GLFW_KEY_BACKSPACE},
                {"ArrowLeft", GLFW_KEY_LEFT}, {"ArrowRight", GLFW_KEY_RIGHT}, {"ArrowUp", GLFW_KEY_UP},
                {"ArrowDown", GLFW_KEY_DOWN}, {"Minus", GLFW_KEY_MINUS},      {"Slash", GLFW_KEY_SLASH},
                {"Backquote", GLFW_KEY_GRAVE_ACCENT}};
  for (const auto& k : kNamed) EXPECT_EQ(EngineKeyFromDomCode(k.code), EngineKey(k.glfwKey)) << k.code;
}

TEST(DomKeyMap, CodesTheEngineDoesNotNameGiveMinusOne) {
  for (const char* code : {"", "Key", "KeyBB", "Keyb", "Digit", "Digit10", "NumpadAdd", "F5", "ShiftLeft", "space"})
    EXPECT_EQ(EngineKeyFromDomCode(code), -1) << code;
}

}  // namespace
}  // namespace platform
