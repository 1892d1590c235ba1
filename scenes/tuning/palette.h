#pragma once
// The game scene's colours, RGBA 0..1: bright, friendly and flat, matching the HUD's palette.
#include <glm/vec4.hpp>

namespace tuning::palette {

constexpr glm::vec4 kWhite{1.00f, 1.00f, 1.00f, 1.0f};
constexpr glm::vec4 kInk{0.13f, 0.15f, 0.28f, 1.0f};
constexpr glm::vec4 kPlayerBlue{0.15f, 0.56f, 1.00f, 1.0f};
constexpr glm::vec4 kOpponentGreen{0.18f, 0.78f, 0.38f, 1.0f};
constexpr glm::vec4 kCoinGold{1.00f, 0.80f, 0.18f, 1.0f};
constexpr glm::vec4 kCoinRim{0.93f, 0.62f, 0.10f, 1.0f};
constexpr glm::vec4 kSunnyOrange{1.00f, 0.58f, 0.12f, 1.0f};
constexpr glm::vec4 kBerryPink{1.00f, 0.34f, 0.54f, 1.0f};
constexpr glm::vec4 kGrapePurple{0.57f, 0.38f, 0.96f, 1.0f};
constexpr glm::vec4 kMintGreen{0.22f, 0.82f, 0.50f, 1.0f};
constexpr glm::vec4 kSkyTeal{0.16f, 0.80f, 0.86f, 1.0f};
constexpr glm::vec4 kLemon{1.00f, 0.90f, 0.25f, 1.0f};
constexpr glm::vec4 kTomato{0.96f, 0.27f, 0.22f, 1.0f};
constexpr glm::vec4 kCharcoal{0.22f, 0.22f, 0.27f, 1.0f};
constexpr glm::vec4 kSoftGrey{0.62f, 0.66f, 0.75f, 1.0f};
constexpr glm::vec4 kSkin{1.00f, 0.80f, 0.64f, 1.0f};
constexpr glm::vec4 kSkinTan{0.85f, 0.60f, 0.42f, 1.0f};
constexpr glm::vec4 kSkinDeep{0.55f, 0.36f, 0.24f, 1.0f};
constexpr glm::vec4 kHairBrown{0.36f, 0.22f, 0.12f, 1.0f};
constexpr glm::vec4 kHairBlack{0.12f, 0.11f, 0.14f, 1.0f};
constexpr glm::vec4 kHairBlond{0.98f, 0.82f, 0.42f, 1.0f};
constexpr glm::vec4 kTrouserNavy{0.18f, 0.22f, 0.42f, 1.0f};
constexpr glm::vec4 kShoe{0.20f, 0.18f, 0.20f, 1.0f};
constexpr glm::vec4 kWoodDark{0.45f, 0.28f, 0.16f, 1.0f};
constexpr glm::vec4 kLegMetal{0.50f, 0.54f, 0.62f, 1.0f};
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace tuning::palette
