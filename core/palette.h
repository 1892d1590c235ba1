#pragma once
// The one palette of the game, RGBA 0..1: bright, friendly and flat. The art, the props, the darts and the
// HUD all draw from it, so the two sides and every screen stay in one family.
#include <glm/vec4.hpp>

namespace palette {

// The two sides: dart type 0 (the player) and dart type 1 (the opponent).
constexpr glm::vec4 kPlayerBlue{0.15f, 0.56f, 1.00f, 1.0f};
constexpr glm::vec4 kOpponentGreen{0.18f, 0.78f, 0.38f, 1.0f};

constexpr glm::vec4 kWhite{1.00f, 1.00f, 1.00f, 1.0f};
constexpr glm::vec4 kCream{1.00f, 0.97f, 0.90f, 1.0f};
// Dark text over light desks, lawns and panels.
constexpr glm::vec4 kInk{0.13f, 0.15f, 0.28f, 1.0f};
constexpr glm::vec4 kCharcoal{0.24f, 0.25f, 0.31f, 1.0f};
constexpr glm::vec4 kSteel{0.72f, 0.76f, 0.84f, 1.0f};
constexpr glm::vec4 kSilver{0.88f, 0.90f, 0.95f, 1.0f};
constexpr glm::vec4 kSoftGrey{0.62f, 0.66f, 0.75f, 1.0f};

constexpr glm::vec4 kTomato{0.96f, 0.27f, 0.24f, 1.0f};
constexpr glm::vec4 kBerry{0.95f, 0.26f, 0.45f, 1.0f};
constexpr glm::vec4 kPink{1.00f, 0.58f, 0.74f, 1.0f};
constexpr glm::vec4 kOrange{1.00f, 0.58f, 0.12f, 1.0f};
constexpr glm::vec4 kGold{1.00f, 0.78f, 0.16f, 1.0f};
constexpr glm::vec4 kGoldDeep{0.92f, 0.58f, 0.08f, 1.0f};
constexpr glm::vec4 kLemon{1.00f, 0.90f, 0.28f, 1.0f};
constexpr glm::vec4 kLime{0.62f, 0.88f, 0.25f, 1.0f};
constexpr glm::vec4 kGreen{0.26f, 0.78f, 0.38f, 1.0f};
// Buttons that go on (next, got it).
constexpr glm::vec4 kMintGreen{0.22f, 0.82f, 0.50f, 1.0f};
constexpr glm::vec4 kLeaf{0.20f, 0.62f, 0.30f, 1.0f};
constexpr glm::vec4 kMint{0.52f, 0.94f, 0.78f, 1.0f};
constexpr glm::vec4 kTeal{0.14f, 0.74f, 0.78f, 1.0f};
constexpr glm::vec4 kCyan{0.30f, 0.86f, 0.98f, 1.0f};
constexpr glm::vec4 kSky{0.55f, 0.82f, 1.00f, 1.0f};
constexpr glm::vec4 kNavy{0.17f, 0.22f, 0.45f, 1.0f};
constexpr glm::vec4 kPurple{0.57f, 0.38f, 0.96f, 1.0f};
constexpr glm::vec4 kLavender{0.78f, 0.74f, 1.00f, 1.0f};
constexpr glm::vec4 kPeach{1.00f, 0.76f, 0.56f, 1.0f};

// Wood and felt of the desks.
constexpr glm::vec4 kFelt{0.98f, 0.95f, 0.88f, 1.0f};
constexpr glm::vec4 kWoodLight{0.93f, 0.78f, 0.58f, 1.0f};
constexpr glm::vec4 kWood{0.74f, 0.50f, 0.30f, 1.0f};
constexpr glm::vec4 kWoodDark{0.50f, 0.31f, 0.19f, 1.0f};

// Characters.
constexpr glm::vec4 kSkinLight{1.00f, 0.83f, 0.68f, 1.0f};
constexpr glm::vec4 kSkinMedium{0.89f, 0.64f, 0.46f, 1.0f};
constexpr glm::vec4 kSkinTan{0.76f, 0.52f, 0.35f, 1.0f};
constexpr glm::vec4 kSkinDeep{0.52f, 0.34f, 0.23f, 1.0f};
constexpr glm::vec4 kHairBrown{0.38f, 0.23f, 0.13f, 1.0f};
constexpr glm::vec4 kHairBlack{0.13f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kHairBlond{0.99f, 0.82f, 0.40f, 1.0f};
constexpr glm::vec4 kHairGinger{0.88f, 0.42f, 0.16f, 1.0f};
constexpr glm::vec4 kDenim{0.22f, 0.30f, 0.56f, 1.0f};
constexpr glm::vec4 kShoe{0.22f, 0.20f, 0.24f, 1.0f};
constexpr glm::vec4 kCheek{1.00f, 0.52f, 0.55f, 1.0f};

// Dart parts.
constexpr glm::vec4 kBarrel{0.78f, 0.80f, 0.84f, 1.0f};
constexpr glm::vec4 kDartPoint{0.35f, 0.36f, 0.40f, 1.0f};

// Shades laid over the scene: behind pills and labels, behind a modal dialog; an empty slot; nothing.
constexpr glm::vec4 kShade{0.08f, 0.10f, 0.22f, 0.55f};
constexpr glm::vec4 kScreenShade{0.05f, 0.06f, 0.15f, 0.62f};
constexpr glm::vec4 kSocket{1.00f, 1.00f, 1.00f, 0.30f};
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace palette
