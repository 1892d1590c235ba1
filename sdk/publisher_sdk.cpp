#include "sdk/publisher_sdk.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace sdk {
namespace {

namespace build = engine::ui::build;

// The SDK's own look: neutral greys, over everything the game draws.
constexpr int kSortingOrder = 1000;
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.7f};
constexpr glm::vec4 kPanel{0.96f, 0.96f, 0.97f, 1.0f};
constexpr glm::vec4 kInk{0.15f, 0.15f, 0.18f, 1.0f};
constexpr glm::vec4 kOn{0.20f, 0.55f, 0.95f, 1.0f};
constexpr glm::vec4 kOff{0.62f, 0.63f, 0.66f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr build::Font kTitleFont{64.0f, kInk, false};
constexpr build::Font kBodyFont{40.0f, kInk, false};
constexpr build::Font kButtonFont{44.0f, {1.0f, 1.0f, 1.0f, 1.0f}, false};

engine::Prefs& Store() { return engine::Engine::Current().prefs(); }

void Refresh(engine::ui::Button& toggle, bool on) {
  if (auto* image = toggle.gameObject().GetComponent<engine::ui::Image>()) image->color = on ? kOn : kOff;
  if (auto* label = toggle.gameObject().GetComponentInChildren<engine::ui::Text>()) label->text = on ? "ON" : "OFF";
}

}  // namespace

PublisherSdk& PublisherSdk::Instance() {
  static PublisherSdk instance;
  return instance;
}

bool PublisherSdk::PersonalisedAds() const { return Store().GetInt(kPersonalisedAdsKey, 1) == 1; }

void PublisherSdk::ShowPrivacySettings() {
  engine::Engine& engine = engine::Engine::Current();
  if (engine.FindByName(kPrivacyScreen)) return;
  engine::GameObject& root = engine.CreateObject(kPrivacyScreen);
  auto& canvas = root.AddComponent<engine::ui::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  root.AddComponent<engine::ui::RectTransform>();
  engine::GameObject& shade = build::Stretched(engine, "Shade", &root.transform());
  build::AddImage(shade, "", kShade, true);
  engine::GameObject& panel = build::Rect(engine, "Panel", &shade.transform(), {kCentre, kCentre, {0, 0}, {900, 760}});
  build::AddImage(panel, "round", kPanel, true);
  build::Label(engine, "Title", &panel.transform(), {kCentre, kCentre, {0, 280}, {840, 90}}, "Privacy settings",
               kTitleFont);
  build::Label(engine, "Line1", &panel.transform(), {kCentre, kCentre, {0, 150}, {840, 60}},
               "Adverts may be chosen by your interests.", kBodyFont);
  build::Label(engine, "Line2", &panel.transform(), {kCentre, kCentre, {-110, 10}, {560, 60}}, "Personalised adverts",
               kBodyFont);
  auto& toggle = build::Button(engine, kPersonalisedAdsToggle, &panel.transform(), {kCentre, kCentre, {280, 10}, {200, 96}},
                               kOn, "ON", kButtonFont, nullptr);
  Refresh(toggle, PersonalisedAds());
  toggle.AddListener([this, &toggle] {
    const bool on = !PersonalisedAds();
    Store().SetInt(kPersonalisedAdsKey, on ? 1 : 0);
    Refresh(toggle, on);
  });
  build::Button(engine, kClosePrivacyButton, &panel.transform(), {kCentre, kCentre, {0, -250}, {420, 120}}, kOn,
                "Close", kButtonFont, [&engine, &root] { engine.Destroy(root); });
}

}  // namespace sdk
