#pragma once
// Stand-in for the publisher SDK the game is published with. What the game uses of it so far: the privacy
// settings screen, which the SDK draws over the game on its own canvas (the player's choice of personalised
// adverts, kept in the store under "PublisherSdk.PersonalisedAds", and a close button). Nothing is reported
// back to the game.
namespace engine {
class Engine;
}

namespace sdk {

class PublisherSdk {
 public:
  static constexpr const char* kPersonalisedAdsKey = "PublisherSdk.PersonalisedAds";
  // Object names of the screen, as a player (or a test) finds them.
  static constexpr const char* kPrivacyScreen = "PublisherPrivacySettings";
  static constexpr const char* kPersonalisedAdsToggle = "PersonalisedAdsToggle";
  static constexpr const char* kClosePrivacyButton = "ClosePrivacySettings";

  static PublisherSdk& Instance();

  // Opens the privacy settings screen in the running engine's current scene; a second call while it is open
  // does nothing.
  void ShowPrivacySettings();
  // True unless the player turned personalised adverts off.
  bool PersonalisedAds() const;

 private:
  PublisherSdk() = default;
};

}  // namespace sdk
