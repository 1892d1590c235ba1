/*
 * Builds skin ids and icon paths from the index alone, so id "3" gives "Skin/Icon/3".
 */
#include "core/skin_catalogue.h"

namespace SkinCatalogue {

std::string Id(int index) { return std::to_string(index); }

const std::vector<std::string>& Ids() {
  // Built on the first call, then shared by reference.
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> made;
    for (int i = 0; i < Count; ++i) made.push_back(Id(i));
    return made;
  }();
  return ids;
}

std::string IconPath(std::string_view id) {
  std::string path(IconPrefix);
  path += id;
  return path;
}

}  // namespace SkinCatalogue
