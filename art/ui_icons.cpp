#include "art/ui_icons.h"

#include "art/picture_canvas.h"
#include "core/palette.h"

namespace art {

using namespace shapes;

engine::Picture PaintAdvertIcon() {
  // A white screen with a play triangle: "watch a video".
  Canvas c(kUiIconPixels, kUiIconPixels);
  const Distance screen = RoundedRect({0.5f, 0.5f}, {0.44f, 0.34f}, 0.1f);
  c.Fill(Grown(screen, 0.03f), palette::kInk);
  c.Fill(screen, palette::kWhite);
  c.Fill(Polygon({{0.40f, 0.32f}, {0.40f, 0.68f}, {0.68f, 0.5f}}), palette::kBerry);
  return c.ToPicture();
}

engine::Picture PaintCoinIcon() {
  Canvas c(kUiIconPixels, kUiIconPixels);
  c.Fill(Circle({0.5f, 0.5f}, 0.47f), palette::kGoldDeep);
  c.Fill(Circle({0.5f, 0.47f}, 0.43f), palette::kGold);
  c.Fill(Ring({0.5f, 0.47f}, 0.30f, 0.035f), palette::kGoldDeep);
  c.Fill(Segment({0.5f, 0.33f}, {0.5f, 0.61f}, 0.05f), palette::kGoldDeep);
  return c.ToPicture();
}

engine::Picture PaintCupIcon() {
  Canvas c(kUiIconPixels, kUiIconPixels);
  const Distance bowl = Intersect(Circle({0.5f, 0.2f}, 0.34f), Below(0.18f));
  c.Fill(Ring({0.2f, 0.36f}, 0.11f, 0.035f), palette::kGoldDeep);
  c.Fill(Ring({0.8f, 0.36f}, 0.11f, 0.035f), palette::kGoldDeep);
  c.Fill(bowl, palette::kGold);
  c.Fill(RoundedRect({0.5f, 0.66f}, {0.06f, 0.12f}, 0.02f), palette::kGoldDeep);
  c.Fill(RoundedRect({0.5f, 0.84f}, {0.24f, 0.07f}, 0.03f), palette::kGoldDeep);
  return c.ToPicture();
}

void RegisterUiIcons(engine::Resources& resources) {
  resources.RegisterPicture(kAdvertIcon, PaintAdvertIcon());
  resources.RegisterPicture(kCoinIcon, PaintCoinIcon());
  resources.RegisterPicture(kCupIcon, PaintCupIcon());
}

}  // namespace art
