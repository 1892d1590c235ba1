// Laying text out in a rectangle, with the system's interface font (skipped without it) and with the
// built-in block font used when no font file is found.
#include "platform/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/utf8.h"

namespace platform {
namespace {

using Align = engine::ui::Text::Align;

// The bounds start inside out, so the first glyph replaces all four of them. A layout without
// glyphs keeps minX at 1e9 and maxX at -1e9.
struct Extent {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// Joins the outline boxes of all placed glyphs. Pens are already in the rectangle's units, while
// glyph offsets and sizes are in the atlas's and need the scale, so pixelSize must be the one
// given to Layout.
Extent InkOf(const TextLayout& layout, float pixelSize) {
  Extent e;
  const float k = TextLayout::Scale(pixelSize);
  for (const PlacedGlyph& p : layout.glyphs()) {
    // The glyph's field reaches kSpread past the outline on every side.
    const glm::vec2 lo = p.pen + (p.glyph.offset + glm::vec2(GlyphAtlas::kSpread)) * k;
    // offset + size is the far corner of the field, so the spread comes off here and is added at
    // the near corner: a field w wide holds an outline w - 2 * kSpread wide.
    const glm::vec2 hi = p.pen + (p.glyph.offset + glm::vec2(p.glyph.size) - glm::vec2(GlyphAtlas::kSpread)) * k;
    e.minX = std::min(e.minX, lo.x), e.maxX = std::max(e.maxX, hi.x);
    e.minY = std::min(e.minY, lo.y), e.maxY = std::max(e.maxY, hi.y);
  }
  return e;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const FontFiles fonts = FindFonts();
    // One font file of either kind is enough. With neither, atlas_ stays null and SetUp skips each
    // test, so the test bodies may dereference it unchecked.
    if (!fonts.primary.empty() || !fonts.fallback.empty()) atlas_ = std::make_unique<GlyphAtlas>(fonts);
  }
  static void TearDownTestSuite() { atlas_.reset(); }
  void SetUp() override {
    if (!atlas_) GTEST_SKIP() << "no interface font installed (fonts-comfortaa or fonts-dejavu-core)";
  }
  // Shared by the whole suite, while layout_ is new for each test.
  static std::unique_ptr<GlyphAtlas> atlas_;
  TextLayout layout_;
  // 400 wide and 200 high with its centre at (300, 300); y points up, so max.y is the upper edge.
  const engine::ScreenRect rect_{{100.0f, 200.0f}, {500.0f, 400.0f}};
};
std::unique_ptr<GlyphAtlas> TextLayoutTest::atlas_;

TEST_F(TextLayoutTest, AlignsTheInkInsideTheRectangle) {
  const float px = 40.0f, slack = 0.12f * px;
  const struct {
    Align align;
    int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
  } cases[] = {{Align::UpperLeft, 0, 0},   {Align::UpperCenter, 1, 0}, {Align::UpperRight, 2, 0},
               {Align::MiddleLeft, 0, 1},  {Align::MiddleCenter, 1, 1}, {Align::MiddleRight, 2, 1},
               {Align::LowerLeft, 0, 2},   {Align::LowerCenter, 1, 2}, {Align::LowerRight, 2, 2}};
  for (const auto& c : cases) {
    // The same layout object serves all nine cases, so each call must replace the glyphs and lines
    // of the one before.
    layout_.Layout(*atlas_, "Level 12", px, rect_, c.align);
    const Extent e = InkOf(layout_, px);
    SCOPED_TRACE(static_cast<int>(c.align));
    EXPECT_EQ(layout_.lineCount(), 1);
    EXPECT_GE(e.minX, rect_.min.x - slack);
    EXPECT_LE(e.maxX, rect_.max.x + slack);
    // The column picks which part of the ink is compared: for UpperRight it is 2, so maxX must lie
    // within 4.8 of 500.
    const float x[] = {e.minX, (e.minX + e.maxX) / 2, e.maxX};
    const float wantX[] = {rect_.min.x, rect_.Center().x, rect_.max.x};
    EXPECT_NEAR(x[c.column], wantX[c.column], slack);
    // Upper and lower leave the font's ascent and descent free; middle centres the capitals ("Level 12" has
    // only ascenders and digits).
    const float y[] = {e.maxY, (e.minY + e.maxY) / 2, e.minY};
    const float wantY[] = {rect_.max.y, rect_.Center().y, rect_.min.y};
    const float toleranceY[] = {0.35f * px, 0.1f * px, 0.35f * px};
    EXPECT_NEAR(y[c.row], wantY[c.row], toleranceY[c.row]);
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
  const float px = 40.0f;
  const struct {
    std::string text;
    float width;
    // A range, since the installed font decides how many letters fit when a long word is broken.
    // The other cases have one right answer; an empty line between two breaks counts as a line.
    int minLines, maxLines;
  } cases[] = {
      {"Tap to start", 1000.0f, 1, 1},
      {"one two three four", 190.0f, 3, 3},
      {"first\nsecond\n\nfourth", 1000.0f, 4, 4},
      {"Congratulations", 1000.0f, 1, 1},
      {"Congratulations", 120.0f, 3, 5},
  };
  for (const auto& c : cases) {
    const engine::ScreenRect r{{0.0f, 0.0f}, {c.width, 500.0f}};
    layout_.Layout(*atlas_, c.text, px, r, Align::UpperLeft);
    EXPECT_GE(layout_.lineCount(), c.minLines) << c.text;
    EXPECT_LE(layout_.lineCount(), c.maxLines) << c.text;
    const Extent e = InkOf(layout_, px);
    EXPECT_LE(e.maxX, c.width + 0.05f * px) << c.text;
  }
  // Spaces after the last word take no room: a box as wide as the words holds them on one line.
  layout_.Layout(*atlas_, "trailing spaces", px, {{0.0f, 0.0f}, {1000.0f, 500.0f}}, Align::UpperLeft);
  // The text starts at x = 0, so its right edge is also its width.
  const float inkWidth = InkOf(layout_, px).maxX;
  // The box is only 4 pixels wider than the ink. Counted spaces would either wrap the text or push
  // the words left of where the check below expects them.
  layout_.Layout(*atlas_, "trailing spaces    ", px, {{0.0f, 0.0f}, {inkWidth + 0.1f * px, 500.0f}}, Align::UpperRight);
  EXPECT_EQ(layout_.lineCount(), 1);
  EXPECT_NEAR(InkOf(layout_, px).maxX, inkWidth + 0.1f * px, 0.12f * px) << "right alignment counted the spaces";
}

TEST_F(TextLayoutTest, DecodesUtf8AndShowsUnknownCharactersAsAQuestionMark) {
  const struct {
    std::string text;
    std::vector<uint32_t> codePoints;
  } cases[] = {
      {"a\xC3\xA9\xC3\x97", {'a', 0xE9, 0xD7}},
      {"\xE2\x82\xAC!", {0x20AC, '!'}},
      {"\xF0\x9F\x8E\xAF", {0x1F3AF}},
      {"x\xFFy", {'x', 0xFFFD, 'y'}},
      {"\xC3", {0xFFFD}},
      {"\xE2\x82", {0xFFFD, 0xFFFD}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> decoded;
    // NextCodePoint moves i itself, so it must advance on malformed bytes too or this loop would
    // not end. A cut-off sequence is given up one byte at a time: E2 82 yields two replacement
    // characters.
    for (size_t i = 0; i < c.text.size();) decoded.push_back(NextCodePoint(c.text, i));
    EXPECT_EQ(decoded, c.codePoints) << c.text;
  }
  const GlyphAtlas::Glyph& question = atlas_->Get('?');
  // The reference to the question mark is still read after this call, so Get must not move glyphs
  // it has already handed out.
  const GlyphAtlas::Glyph& unknown = atlas_->Get(0x10FFFD);  // a private-use code point no font draws
  EXPECT_EQ(unknown.texel, question.texel);
  EXPECT_GT(atlas_->Get(0xE9).size.x, 0);
}

TEST(BlockFont, DrawsAsciiWhenNoFontFileIsFound) {
  std::vector<std::string> errors;
  const auto previous = engine::log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  GlyphAtlas atlas(FontFiles{});
  // Put back before the first ASSERT, which may leave the test early: the sink refers to the local
  // errors vector.
  engine::log::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no interface font found"), std::string::npos);
  EXPECT_FALSE(atlas.HasFontFile());

  const GlyphAtlas::Glyph& a = atlas.Get('A');
  ASSERT_GT(a.size.x, 0);
  EXPECT_GT(a.advance, 0.0f);
  // A distance field: inside the letter above the edge value, far outside below it.
  int inside = 0, outside = 0;
  for (int y = 0; y < a.size.y; ++y)
    for (int x = 0; x < a.size.x; ++x) {
      // One byte per texel, in rows of kSize, with the glyph's corner at texel.
      const uint8_t v = atlas.pixels()[(a.texel.y + y) * GlyphAtlas::kSize + a.texel.x + x];
      // Values from 40 to 160 count for neither side, which keeps texels near the outline out of
      // both totals.
      inside += v > 160;
      outside += v < 40;
    }
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);
  // The block font has no accented letters, so they share the question mark's place in the atlas.
  EXPECT_EQ(atlas.Get(0xE9).texel, atlas.Get('?').texel);

  TextLayout layout;
  layout.Layout(atlas, "GO", 50.0f, {{0, 0}, {400, 100}}, Align::MiddleCenter);
  EXPECT_EQ(layout.glyphs().size(), 2u);
}

}  // namespace
}  // namespace platform
