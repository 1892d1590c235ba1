#pragma once
// The game scene's own colours, RGBA 0..1, where the scene rather than the art picks them: the two sides
// (as the HUD shows them), the balloons and the aiming aids. Bright and flat, in the art's family.
#include <glm/vec4.hpp>

namespace tuning::palette {

constexpr glm::vec4 kWhite{1.00f, 1.00f, 1.00f, 1.0f};
constexpr glm::vec4 kPlayerBlue{0.15f, 0.56f, 1.00f, 1.0f};
constexpr glm::vec4 kOpponentGreen{0.18f, 0.78f, 0.38f, 1.0f};
constexpr glm::vec4 kSunnyOrange{1.00f, 0.58f, 0.12f, 1.0f};
constexpr glm::vec4 kGrapePurple{0.57f, 0.38f, 0.96f, 1.0f};
constexpr glm::vec4 kSkyTeal{0.16f, 0.80f, 0.86f, 1.0f};
constexpr glm::vec4 kLemon{1.00f, 0.90f, 0.25f, 1.0f};
constexpr glm::vec4 kTomato{0.96f, 0.27f, 0.22f, 1.0f};
constexpr glm::vec4 kInkShade{0.08f, 0.10f, 0.22f, 0.55f};
// Dark text over the light desk and lawn.
constexpr glm::vec4 kInk{0.13f, 0.15f, 0.28f, 1.0f};

}  // namespace tuning::palette
