/*
 * Turns a browser key code into an engine key in two stages: letters and digits are computed from
 * prefix and last character, the remaining keys come from a small table. No state is kept, and a
 * code that matches neither stage gives -1.
 */
#include "platform/dom_key_map.h"

#include "engine/input.h"

namespace platform {
namespace {

// "KeyB" -> 'B', "Digit7" / "Numpad7" -> '7'; -1 otherwise.
int Suffixed(std::string_view code, std::string_view prefix, char first, char last) {
  // The exact length keeps "NumpadEnter" out of the digit match and ensures that back() has a
  // character to read.
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return -1;
  const char c = code.back();
  return c >= first && c <= last ? c : -1;
}

}  // namespace

int EngineKeyFromDomCode(std::string_view code) {
  namespace key = engine::key;
  if (int k = Suffixed(code, "Key", 'A', 'Z'); k >= 0) return k;
  if (int k = Suffixed(code, "Digit", '0', '9'); k >= 0) return k;
  if (int k = Suffixed(code, "Numpad", '0', '9'); k >= 0) return k;
  // Searched last, by exact name; both Enter keys share one engine code.
  static constexpr struct {
    std::string_view code;
    int key;
  } kNamed[] = {
      {"Space", ' '},          {"Escape", key::Escape},   {"Enter", key::Enter},     {"NumpadEnter", key::Enter},
      {"Tab", key::Tab},       {"Backspace", key::Backspace}, {"ArrowRight", key::Right}, {"ArrowLeft", key::Left},
      {"ArrowDown", key::Down}, {"ArrowUp", key::Up},      {"Minus", '-'},            {"Equal", '='},
      {"Comma", ','},          {"Period", '.'},           {"Slash", '/'},            {"Semicolon", ';'},
      {"Quote", '\''},         {"BracketLeft", '['},      {"BracketRight", ']'},     {"Backslash", '\\'},
      {"Backquote", '`'},
  };
  for (const auto& named : kNamed)
    if (named.code == code) return named.key;
  return -1;
}

}  // namespace platform
