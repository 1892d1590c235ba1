#pragma once
// The dart skins: twelve ids, the two ways an unlocked skin is made usable, and each skin's icon.
//   for (const std::string& id : SkinCatalogue::Ids()) Picture(SkinCatalogue::IconPath(id));
#include <string>
#include <string_view>
#include <vector>

namespace SkinCatalogue {

inline constexpr int Count = 12;
// How an unlocked skin is made usable: with coins, or with a rewarded advert (stored per skin).
inline constexpr int UnlockWayCoin = 1;
inline constexpr int UnlockWayAd = 2;
inline constexpr const char* IconPrefix = "Skin/Icon/";

// The id of skin `index` (0 to Count - 1): its decimal text.
std::string Id(int index);
// "0", "1", ... "11".
const std::vector<std::string>& Ids();
// "Skin/Icon/" + id.
std::string IconPath(std::string_view id);

}  // namespace SkinCatalogue
