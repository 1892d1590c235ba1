/*
 * Splits a text resource into a shared list of names and draws from it at random. A draw that
 * finds the list empty loads it first, and later draws reuse it until something clears it.
 */
#include "core/game_data_name.h"

#include <string_view>

#include "engine/engine.h"

std::vector<std::string> GameDataManager::Name::NameList;

void GameDataManager::Name::InitNameList() {
  std::vector<std::string> list;
  // Split on line feeds only; a carriage return stays part of its name.
  std::string_view text = engine::Engine::Current().resources().LoadText("NameList");
  while (true) {
    const size_t end = text.find('\n');
    // A text ending in a line feed adds an empty last name, and an empty text gives one empty
    // name, so the list is never empty after loading.
    list.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  NameList = std::move(list);
}

std::string GameDataManager::Name::GetRandomName() {
  if (NameList.empty()) InitNameList();
  const int index = engine::Engine::Current().random().Range(0, static_cast<int>(NameList.size()));
  return NameList[static_cast<size_t>(index)];
}
