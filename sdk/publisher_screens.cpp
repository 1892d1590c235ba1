/*
 * Builds two modal screens from code, the privacy settings and the list of other games, each under
 * a canvas root of its own. OpenScreen makes the root, shade and panel, and the caller then fills
 * the panel and adds a Close button that destroys the root. The root's object name doubles as the
 * mark that a screen is open. The advert choice lives in the engine's preferences rather than in a
 * member, so reading it, like opening a screen, needs a running engine.
 */
#include "sdk/publisher_sdk.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

// The SDK's own screens, drawn over the game.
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

// A canvas of the SDK's own over the running engine's scene, with a shade and a centred panel; null when
// `name` is open already.
engine::GameObject* OpenScreen(const char* name, glm::vec2 panelSize, engine::GameObject*& panel) {
  engine::Engine& engine = engine::Engine::Current();
  // The name is looked up in the engine, so no open flag is kept that could go stale when the root
  // is destroyed in some other way.
  if (engine.FindByName(name)) return nullptr;
  engine::GameObject& root = engine.CreateObject(name);
  root.AddComponent<engine::ui::Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<engine::ui::RectTransform>();
  // The panel hangs under the shade and the shade under the root, so destroying the root is enough
  // to close the screen.
  engine::GameObject& shade = build::Stretched(engine, "Shade", &root.transform());
  build::AddImage(shade, "", kShade, true);
  panel = &build::Rect(engine, "Panel", &shade.transform(), {kCentre, kCentre, {0, 0}, panelSize});
  build::AddImage(*panel, "round", kPanel, true);
  return &root;
}

// The publisher's other games as the panel lists them.
struct Promoted {
  const char* title;
  glm::vec4 color;
};
// Listed from top to bottom in this order; each title also becomes the object name of its tile.
constexpr Promoted kPromoted[] = {
    {"Paper Plane Rally", {0.98f, 0.62f, 0.20f, 1.0f}},
    {"Stack the Mugs", {0.36f, 0.74f, 0.42f, 1.0f}},
    {"Pencil Pinball", {0.55f, 0.45f, 0.92f, 1.0f}},
};

// Sets colour and caption together so the two cannot disagree; a button lacking either part is
// simply left without that change.
void Refresh(engine::ui::Button& toggle, bool on) {
  if (auto* image = toggle.gameObject().GetComponent<engine::ui::Image>()) image->color = on ? kOn : kOff;
  if (auto* label = toggle.gameObject().GetComponentInChildren<engine::ui::Text>()) label->text = on ? "ON" : "OFF";
}

}  // namespace

// An absent key reads as 1, so adverts are personalised until the player says otherwise. Any
// stored number but 1 counts as off.
bool PublisherSdk::PersonalisedAds() const { return Store().GetInt(kPersonalisedAdsKey, 1) == 1; }

void PublisherSdk::ShowPrivacySettings() {
  engine::GameObject* panel = nullptr;
  engine::GameObject* root = OpenScreen(kPrivacyScreen, {900, 760}, panel);
  // When the screen is open already, panel is still null and must not be used.
  if (!root) return;
  engine::Engine& engine = engine::Engine::Current();
  build::Label(engine, "Title", &panel->transform(), {kCentre, kCentre, {0, 280}, {840, 90}}, "Privacy settings",
               kTitleFont);
  build::Label(engine, "Line1", &panel->transform(), {kCentre, kCentre, {0, 150}, {840, 60}},
               "Adverts may be chosen by your interests.", kBodyFont);
  build::Label(engine, "Line2", &panel->transform(), {kCentre, kCentre, {-110, 10}, {560, 60}},
               "Personalised adverts", kBodyFont);
  // Created without a callback, because the listener needs the reference this call returns. The
  // "ON" look is provisional: Refresh replaces it at once with the stored choice.
  auto& toggle = build::Button(engine, kPersonalisedAdsToggle, &panel->transform(),
                               {kCentre, kCentre, {280, 10}, {200, 96}}, kOn, "ON", kButtonFont, nullptr);
  Refresh(toggle, PersonalisedAds());
  // Holds the button by reference, so it must not run after the button has been destroyed.
  toggle.AddListener([this, &toggle] {
    // Reads the store again on each tap instead of remembering a state, so the flip starts from
    // what is really saved: a stored 1 becomes 0, and the next tap makes it 1 again.
    const bool on = !PersonalisedAds();
    Store().SetInt(kPersonalisedAdsKey, on ? 1 : 0);
    Refresh(toggle, on);
  });
  build::Button(engine, kClosePrivacyButton, &panel->transform(), {kCentre, kCentre, {0, -250}, {420, 120}}, kOn,
                "Close", kButtonFont, [&engine, root] { engine.Destroy(*root); });
}

void PublisherSdk::ShowCrossPromotion() {
  engine::GameObject* panel = nullptr;
  engine::GameObject* root = OpenScreen(kCrossPromotionPanel, {900, 1000}, panel);
  if (!root) return;
  engine::Engine& engine = engine::Engine::Current();
  build::Label(engine, "Title", &panel->transform(), {kCentre, kCentre, {0, 400}, {840, 90}}, "More games",
               kTitleFont);
  // Tiles are placed at 220, 40 and -140; with a height of 150 and a step of 180 they stand 30
  // apart. A fourth would land at -320 and run into the Close button, which is 120 high at -380.
  float y = 220.0f;
  for (const Promoted& game : kPromoted) {
    engine::GameObject& tile =
        build::Rect(engine, game.title, &panel->transform(), {kCentre, kCentre, {0, y}, {780, 150}});
    build::AddImage(tile, "round", game.color);
    build::AddText(build::Stretched(engine, "Title", &tile.transform()), game.title, kButtonFont);
    y -= 180.0f;
  }
  build::Button(engine, kCloseCrossPromotionButton, &panel->transform(), {kCentre, kCentre, {0, -380}, {420, 120}},
                kOn, "Close", kButtonFont, [&engine, root] { engine.Destroy(*root); });
}

}  // namespace sdk
