// balance.svg, written by hand: three panels over the levels (first-attempt win rate, attempts, coins after
// the level), one colour per profile; reward and match levels are shaded.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/balance.h"

namespace app {
namespace {

// The plot area is 960 - 70 - 150 = 740 wide. The right margin is the larger one because the
// legend is drawn inside it.
constexpr int kWidth = 960;
constexpr int kPanelHeight = 240;
constexpr int kLeft = 70, kRight = 150, kTop = 56, kGap = 70;

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// Every profile name other than "novice" gets the same blue.
std::string ColorOf(const std::string& profile) { return profile == "novice" ? "#e8743b" : "#2f6fd0"; }

struct Panel {
  int top;
  int levels;
  double yMax;
  // Gives each level an equal slot and returns its centre. With 10 levels a slot is 74 wide, so
  // level 1 sits at 107 and level 10 at 773. Half levels are slot edges: X(0.5) is the left
  // border, which is why callers take X(1.5) - X(0.5) as the slot width.
  double X(double level) const {
    const double span = kWidth - kLeft - kRight;
    // max keeps a chart of zero levels from dividing by zero.
    return kLeft + span * (level - 0.5) / std::max(levels, 1);
  }
  // SVG's y grows downwards, so 0 lands on the panel's bottom edge and yMax on its top. Clamping
  // holds a value outside the axis at the border instead of drawing into the next panel. yMax must
  // not be 0.
  double Y(double value) const { return top + kPanelHeight - kPanelHeight * std::clamp(value / yMax, 0.0, 1.0); }
};

// A round number at or above `v` for an axis top.
double NiceTop(double v) {
  // The logarithm below needs a positive value, and Panel::Y divides by the result, so an axis
  // with nothing to show still gets a top of 1.
  if (v <= 0.0) return 1.0;
  // The power of ten at or below v, which the loop then scales. For v = 37 the step is 10, and 10,
  // 20 and 25 are too small, so the top is 50; for 230 it is 250.
  const double step = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * step >= v) return m * step;
  // Covers rounding in log10 or pow that leaves even 10 * step just below v.
  return 10.0 * step;
}

// Draws a panel's backdrop. SVG paints later elements over earlier ones, so this must be called
// before the panel's lines or bars are added, and the shading comes before the grid here.
void Frame(std::string& svg, const Panel& p, const BalanceSummary& s, const std::string& title,
           const std::string& unit, int ticks) {
  svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(p.top - 12) +
         "\" font-size=\"17\" font-weight=\"bold\">" + title + "</text>\n";
  // Levels without an opponent or with a stored one, shaded.
  for (int level = 1; level <= s.levels; ++level) {
    std::string type;
    // Any profile with runs at this level can supply the type. A level nobody reached keeps an
    // empty type and stays unshaded. Each profile's vector must hold at least s.levels entries, as
    // the index is not checked.
    for (const auto& [profile, perLevel] : s.figures)
      if (perLevel[static_cast<size_t>(level - 1)].runs) type = perLevel[static_cast<size_t>(level - 1)].type;
    if (type != "Reward" && type != "Match") continue;
    const double w = p.X(1.5) - p.X(0.5);
    svg += "<rect x=\"" + Number(p.X(level) - w / 2) + "\" y=\"" + std::to_string(p.top) + "\" width=\"" + Number(w) +
           "\" height=\"" + std::to_string(kPanelHeight) + "\" fill=\"" + (type == "Reward" ? "#f6e7b4" : "#d9d2f0") +
           "\"/>\n";
  }
  // Draws ticks + 1 grid lines, both ends included: 4 ticks on an axis up to 50 give 0, 12.5, 25,
  // 37.5 and 50.
  for (int i = 0; i <= ticks; ++i) {
    const double v = p.yMax * i / ticks;
    const std::string y = Number(p.Y(v));
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kWidth - kRight) + "\" y1=\"" + y +
           "\" y2=\"" + y + "\" stroke=\"#dddddd\"/>\n";
    // The y of SVG text is its baseline, so 5 more centres the label on its line. Only the unit
    // "%" changes the output: it turns a fraction such as 0.25 into 25%.
    svg += "<text x=\"" + std::to_string(kLeft - 8) + "\" y=\"" + Number(p.Y(v) + 5) +
           "\" font-size=\"13\" text-anchor=\"end\">" + (unit == "%" ? std::to_string(static_cast<int>(v * 100)) + "%" : Number(v)) +
           "</text>\n";
  }
  // Thins the labels so they don't run into each other: 50 levels show 1, 5, 10 and so on, 30
  // levels show 1, 2, 4, 6.
  const int every = s.levels > 40 ? 5 : s.levels > 20 ? 2 : 1;
  for (int level = 1; level <= s.levels; ++level) {
    if (level % every != 0 && level != 1) continue;
    svg += "<text x=\"" + Number(p.X(level)) + "\" y=\"" + std::to_string(p.top + kPanelHeight + 17) +
           "\" font-size=\"12\" text-anchor=\"middle\">" + std::to_string(level) + "</text>\n";
  }
  svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(p.top) + "\" width=\"" +
         std::to_string(kWidth - kLeft - kRight) + "\" height=\"" + std::to_string(kPanelHeight) +
         "\" fill=\"none\" stroke=\"#888888\"/>\n";
}

// `value` is a callable that picks the plotted number out of a LevelFigures, so one routine serves
// both the rate and the coins panel.
template <class Value>
void Lines(std::string& svg, const Panel& p, const BalanceSummary& s, Value value) {
  for (const auto& [profile, perLevel] : s.figures) {
    std::string points;
    for (int level = 1; level <= s.levels; ++level) {
      const LevelFigures& f = perLevel[static_cast<size_t>(level - 1)];
      // An unreached level adds no point, so the polyline joins its neighbours straight across the
      // gap instead of dropping to 0.
      if (f.runs == 0) continue;
      points += Number(p.X(level)) + "," + Number(p.Y(value(f))) + " ";
      svg += "<circle cx=\"" + Number(p.X(level)) + "\" cy=\"" + Number(p.Y(value(f))) + "\" r=\"3.5\" fill=\"" +
             ColorOf(profile) + "\"/>\n";
    }
    // Without fill="none" SVG would fill the area enclosed by the polyline.
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + ColorOf(profile) +
           "\" stroke-width=\"2.5\"/>\n";
  }
}

}  // namespace

std::string BalanceSvg(const BalanceSummary& s) {
  // Adds up to 56 + 720 + 140 + 60 = 976. The panels start at 76, 386 and 696, each placed from
  // the one before.
  const int height = kTop + 3 * kPanelHeight + 2 * kGap + 60;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
                    std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
                    std::to_string(height) + "\" font-family=\"sans-serif\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"26\" font-size=\"20\" font-weight=\"bold\">deskdarts balance: " +
         std::to_string(s.seeds) + " seeds, levels 1 to " + std::to_string(s.levels) + "</text>\n";

  const Panel rate{kTop + 20, s.levels, 1.0};
  Frame(svg, rate, s, "First-attempt win rate by level", "%", 4);
  // Drawn after Frame so that the dashed line covers the pale grid line at the same height.
  const std::string half = Number(rate.Y(0.5));
  svg += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kWidth - kRight) + "\" y1=\"" + half +
         "\" y2=\"" + half + "\" stroke=\"#444444\" stroke-dasharray=\"6 4\"/>\n";
  Lines(svg, rate, s, [](const LevelFigures& f) { return f.FirstAttemptWinRate(); });

  // The attempts axis reaches at least 1 even without runs; for the coins NiceTop handles a
  // maximum of 0.
  double most = 1.0, richest = 0.0;
  for (const auto& [profile, perLevel] : s.figures)
    for (const LevelFigures& f : perLevel) most = std::max(most, f.meanAttempts), richest = std::max(richest, f.meanCoinsAfter);
  const Panel tries{rate.top + kPanelHeight + kGap, s.levels, NiceTop(most)};
  Frame(svg, tries, s, "Attempts by level (mean; a run gives up after its last)", "", 4);
  // The bars of one level share 80% of its slot, leaving a gap between levels. With 10 levels and
  // two profiles that is 59.2, or 29.6 a bar.
  const double slot = (tries.X(1.5) - tries.X(0.5)) * 0.8;
  const double bar = slot / std::max<size_t>(s.figures.size(), 1);
  int column = 0;
  for (const auto& [profile, perLevel] : s.figures) {
    for (int level = 1; level <= s.levels; ++level) {
      const LevelFigures& f = perLevel[static_cast<size_t>(level - 1)];
      if (f.runs == 0) continue;
      const double x = tries.X(level) - slot / 2 + bar * column;
      svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(tries.Y(f.meanAttempts)) + "\" width=\"" + Number(bar) +
             "\" height=\"" + Number(tries.top + kPanelHeight - tries.Y(f.meanAttempts)) + "\" fill=\"" +
             ColorOf(profile) + "\"/>\n";
    }
    // Advances once per profile, whatever levels were skipped, so a profile keeps the same place
    // within every slot.
    ++column;
  }

  const Panel coins{tries.top + kPanelHeight + kGap, s.levels, NiceTop(richest)};
  Frame(svg, coins, s, "Coins after each level (mean)", "", 4);
  Lines(svg, coins, s, [](const LevelFigures& f) { return f.meanCoinsAfter; });
  // Half the levels plus 0.5 is the middle of the panel: for 10 levels X(5.5) is 440.
  svg += "<text x=\"" + Number(coins.X(s.levels / 2.0 + 0.5)) + "\" y=\"" +
         std::to_string(coins.top + kPanelHeight + 40) + "\" font-size=\"14\" text-anchor=\"middle\">level</text>\n";

  // Legend: the profiles, then the shading.
  int y = kTop + 40;
  const int x = kWidth - kRight + 18;
  for (const auto& [profile, perLevel] : s.figures) {
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y - 11) + "\" width=\"22\" height=\"12\" fill=\"" +
           ColorOf(profile) + "\"/>\n<text x=\"" + std::to_string(x + 30) + "\" y=\"" + std::to_string(y) +
           "\" font-size=\"14\">" + profile + "</text>\n";
    y += 24;
  }
  // These colours repeat the literals in Frame, so change both together or the legend will no
  // longer match the shading.
  for (const auto& [label, color] : {std::pair{"reward level", "#f6e7b4"}, std::pair{"match level", "#d9d2f0"}}) {
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y - 11) + "\" width=\"22\" height=\"12\" fill=\"" +
           color + "\"/>\n<text x=\"" + std::to_string(x + 30) + "\" y=\"" + std::to_string(y) + "\" font-size=\"13\">" +
           label + "</text>\n";
    y += 22;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace app
