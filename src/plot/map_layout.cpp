/*
 * Computes a map picture's layout as plain geometry, drawing nothing. LayoutMap sizes the legend
 * panel from its texts and fixes the canvas and frame. It then fits the plan window to the frame
 * at one scale, picks one tick step for both axes and places the ticks. Last it stacks the title,
 * legend rows, no-data note, scale bar and north arrow. Every width comes from the request's
 * measure function, so the bounds in texts() agree with it. The left margin depends on the tick
 * labels, which depend on the frame width, so that step repeats until the labels fit.
 */
#include "plot/map_layout.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"

namespace plot {

namespace {

constexpr double kMargin = 24;
constexpr double kTitleSize = 26;
constexpr double kTickSize = 13;  // tick labels
constexpr double kTickLength = 6;
constexpr double kHeadingSize = 16;
constexpr double kRowSize = 14;
constexpr double kRowHeight = 26;
constexpr double kSwatchW = 36, kSwatchH = 18;
constexpr double kPanelGap = 32;  // between the frame and the legend panel
constexpr double kMinPanel = 220;
constexpr double kMinFrame = 240;
constexpr double kNorthHeight = 56;

// Bounds start at the anchor, end at it or are centred on it, by align; e.g. align 1, x 100, width
// 40 gives left 80. The box runs from 0.8 size above the baseline and is 1.05 size tall.
TextItem text(const TextWidth& measure, std::string s, double x, double y, double size, int align, bool bold) {
  TextItem t;
  t.text = std::move(s);
  t.x = x;
  t.y = y;
  t.size = size;
  t.align = align;
  t.bold = bold;
  const double w = measure(t.text, size, bold);
  const double left = align == 1 ? x - w / 2 : align == 2 ? x - w : x;
  t.bounds = {left, y - 0.8 * size, w, 1.05 * size};
  return t;
}

int tickDecimals(double step) {
  for (int k = 0; k < 6; ++k) {
    const double f = std::pow(10.0, k);
    if (std::fabs(std::round(step * f) - step * f) < 1e-6) return k;
  }
  return 6;
}

}  // namespace

// Continuation bytes are skipped so each UTF-8 character counts once; e.g. "Ab" at size 10 is
// (0.72 + 0.6) * 10 = 13.2.
double EstimateTextWidth(const std::string& s, double size, bool bold) {
  double w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) == 0x80) continue;  // the rest of a UTF-8 sequence
    w += c == ' ' || c == '.' || c == ',' ? 0.32 : (c >= 'A' && c <= 'Z') || c == '%' || c >= 0x80 ? 0.72 : 0.6;
  }
  return w * size * (bold ? 1.08 : 1.0);
}

double RoundLength(double most) {
  // Zero, negative, NaN or infinite input gives 0, not a length.
  if (!(most > 0) || !std::isfinite(most)) return 0;
  // p is the power of ten at or below most; e.g. most 370 gives p 100, 500 is too long, so 200 is
  // returned.
  const double p = std::pow(10.0, std::floor(std::log10(most)));
  // The tiny relative slack lets an exact 5p, 2p or p survive rounding in pow and log10.
  for (double m : {5.0, 2.0, 1.0})
    if (m * p <= most * (1 + 1e-12)) return m * p;
  return p;
}

double TickStep(double span, int count) {
  // An empty or invalid span, or a count below one, falls back to a step of 1.
  if (!(span > 0) || count < 1) return 1;
  const double raw = span / count;
  // E.g. span 1000 over 3: raw 333.3, p 100; 100, 200 and 250 are below raw, so the step is 500.
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * p >= raw * (1 - 1e-12)) return m * p;
  return 10 * p;
}

int BreakDecimals(const std::vector<double>& breaks) {
  // First looks for 0 to 3 decimals at which every break is exact, with a tolerance relative to
  // its size; an empty list stops at 0.
  for (int k = 0; k <= 3; ++k) {
    const double f = std::pow(10.0, k);
    bool exact = true;
    for (double b : breaks)
      if (std::fabs(std::round(b * f) / f - b) > 1e-9 * std::max(1.0, std::fabs(b))) exact = false;
    if (exact) return k;
  }
  // Otherwise the smallest positive gap decides; e.g. breaks 0, 0.00025, 0.0005 give gap 0.00025,
  // ceil(3.6) + 1 = 5 decimals, clamped to 3..6.
  double step = 0;
  for (size_t k = 1; k < breaks.size(); ++k) {
    const double d = breaks[k] - breaks[k - 1];
    if (d > 0 && (step == 0 || d < step)) step = d;
  }
  if (step <= 0) return 3;
  return std::clamp(static_cast<int>(std::ceil(-std::log10(step))) + 1, 3, 6);
}

std::string FormatNumber(double v, int decimals) {
  std::string s = base::cformat("%.*f", decimals, v);
  // A result of only '-', '0' and '.' is a rounded zero; e.g. -0.004 at 2 decimals prints "-0.00"
  // and becomes "0.00".
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

std::string ClassLabel(const LegendClass& c, int decimals, const std::string& unit) {
  const std::string suffix = unit.empty() ? "" : " " + unit;
  // A class open on one side only shows its one bound; open on both sides or neither, it shows the
  // range.
  if (c.openBelow && !c.openAbove) return "< " + FormatNumber(c.to, decimals) + suffix;
  if (c.openAbove && !c.openBelow) return "\u2265 " + FormatNumber(c.from, decimals) + suffix;
  return FormatNumber(c.from, decimals) + " \u2013 " + FormatNumber(c.to, decimals) + suffix;
}

geom::Point2d MapLayout::toPixel(geom::Point2d p) const {
  // Plan y grows upwards but pixel y grows downwards, so lo maps to the frame's bottom-left
  // corner.
  return {frame.x + (p.x - lo.x) * scale, frame.bottom() - (p.y - lo.y) * scale};
}

std::vector<const TextItem*> MapLayout::texts() const {
  // The title and the north label are always listed; the other texts only when they hold text.
  std::vector<const TextItem*> out{&title};
  if (!legendHeading.text.empty()) out.push_back(&legendHeading);
  for (const LegendRow& r : rows) {
    out.push_back(&r.range);
    out.push_back(&r.share);
  }
  if (!noData.text.empty()) out.push_back(&noData);
  for (const TextItem& t : scaleBar.labels) out.push_back(&t);
  out.push_back(&north.label);
  for (const Tick& t : ticks)
    if (!t.label.text.empty()) out.push_back(&t.label);
  return out;
}

MapLayout LayoutMap(const MapRequest& request) {
  const TextWidth measure = request.measure ? request.measure : TextWidth(EstimateTextWidth);
  MapLayout m;
  // The canvas never gets smaller than 320 by 240 pixels.
  m.width = std::max(request.width, 320);
  m.height = std::max(request.height, 240);

  // The legend's texts decide the panel's width.
  std::vector<double> bounds;
  for (const LegendClass& c : request.classes) {
    bounds.push_back(c.from);
    bounds.push_back(c.to);
  }
  // The bounds are sorted so BreakDecimals sees the class ends in order.
  std::sort(bounds.begin(), bounds.end());
  const int decimals = request.decimals >= 0 ? request.decimals : BreakDecimals(bounds);
  const std::string heading = request.classes.empty() ? ""
                              : request.valueUnit.empty() ? "Values"
                                                          : "Values (" + request.valueUnit + ")";
  std::vector<std::string> labels, shares;
  double labelW = 0, shareW = 0;
  for (const LegendClass& c : request.classes) {
    labels.push_back(ClassLabel(c, decimals, request.valueUnit));
    const double pct = 100.0 * c.share;
    // A share that is above zero but would print as 0.0 % is shown as "< 0.1 %" instead.
    shares.push_back(pct > 0 && pct < 0.05 ? "< 0.1 %" : base::cformat("%.1f %%", pct));
    labelW = std::max(labelW, measure(labels.back(), kRowSize, false));
    shareW = std::max(shareW, measure(shares.back(), kRowSize, false));
  }
  const std::string noData =
      request.noDataCells > 0
          ? base::cformat("No data: %d cell%s, not painted", request.noDataCells, request.noDataCells == 1 ? "" : "s")
          : "";
  double panelW = std::max({kMinPanel, measure(heading, kHeadingSize, true), measure(noData, kRowSize - 1, false)});
  // A row is the swatch, a 10 px gap, the widest range label, an 18 px gap and the widest share.
  if (!request.classes.empty()) panelW = std::max(panelW, kSwatchW + 10 + labelW + 18 + shareW);

  // The plan area asked for (a unit square about its centre when empty).
  geom::Point2d lo{std::min(request.lo.x, request.hi.x), std::min(request.lo.y, request.hi.y)};
  geom::Point2d hi{std::max(request.lo.x, request.hi.x), std::max(request.lo.y, request.hi.y)};
  // An area with no width or height on either axis becomes a square about its centre; e.g. lo = hi
  // = (5, 5) gives (4.5, 4.5) to (5.5, 5.5).
  if (hi.x - lo.x < 1e-9 || hi.y - lo.y < 1e-9) {
    const geom::Point2d c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    const double r = std::max({hi.x - lo.x, hi.y - lo.y, 1.0}) / 2;
    lo = {c.x - r, c.y - r};
    hi = {c.x + r, c.y + r};
  }

  // A first guess for the left tick labels: seven digits wide. The pass loop below corrects it.
  double leftReserve = kTickLength + 6 + measure("0000000", kTickSize, false);
  const double bottomReserve = kTickLength + 6 + kTickSize + 4;
  double titleSize = kTitleSize;
  const double titleRoom = m.width - 2 * kMargin;
  const double titleW = measure(request.title, titleSize, true);
  // A title wider than the room shrinks in proportion, but never below 12 px.
  if (titleW > titleRoom) titleSize = std::max(12.0, titleSize * titleRoom / titleW);
  const double top = kMargin + titleSize + 22;

  // At most four passes. Each one rebuilds the frame and the ticks with the latest left reserve;
  // after the fourth, the last result stands even if the labels still overrun.
  for (int pass = 0; pass < 4; ++pass) {
    m.frame.x = kMargin + leftReserve;
    m.frame.y = top;
    m.frame.w = m.width - m.frame.x - kMargin - panelW - kPanelGap;
    // A frame narrower than kMinFrame widens the canvas by the shortfall rather than squeezing the
    // plan.
    if (m.frame.w < kMinFrame) {
      m.width += static_cast<int>(std::ceil(kMinFrame - m.frame.w));
      m.frame.w = kMinFrame;
    }
    m.frame.h = m.height - top - kMargin - bottomReserve;
    // The panel: heading, rows, the no-data note, the scale bar, the arrow.
    double panelH = 0;
    if (!request.classes.empty()) panelH += 30 + kRowHeight * static_cast<double>(request.classes.size());
    if (!noData.empty()) panelH += kRowHeight;
    // A fixed block for the scale bar gap, bar, label gap, label, arrow gap, arrow and its "N",
    // which mirrors the stacking done after the loop.
    panelH += 28 + 8 + 6 + kTickSize + 28 + kNorthHeight + kRowSize + 10;
    // The canvas grows in height until the frame is as tall as the panel and at least kMinFrame,
    // so no legend row is cut off.
    if (std::max(panelH, kMinFrame) > m.frame.h) {
      m.height += static_cast<int>(std::ceil(std::max(panelH, kMinFrame) - m.frame.h));
      m.frame.h = std::max(panelH, kMinFrame);
    }

    // The window grows about its centre to the frame's aspect.
    const geom::Point2d c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    // The scale is the smaller fit, so the whole area shows; e.g. a 400 x 200 frame on a 100 x 100
    // area gives scale 2 and a 200 x 100 window.
    m.scale = std::min(m.frame.w / (hi.x - lo.x), m.frame.h / (hi.y - lo.y));
    m.lo = {c.x - m.frame.w / m.scale / 2, c.y - m.frame.h / m.scale / 2};
    m.hi = {c.x + m.frame.w / m.scale / 2, c.y + m.frame.h / m.scale / 2};

    // One tick step on both axes, wide enough for the labels below.
    const double spanX = m.hi.x - m.lo.x, spanY = m.hi.y - m.lo.y;
    // Starts at about one tick per 150 px, at least 2. Each round drops one from the count, which
    // widens the step, until the wider end label plus 16 px fits in one step.
    int count = std::max(2, static_cast<int>(m.frame.w / 150));
    for (;;) {
      m.tickStep = TickStep(spanX, count);
      const int dec = tickDecimals(m.tickStep);
      const double widest = std::max(measure(FormatNumber(m.lo.x, dec), kTickSize, false),
                                     measure(FormatNumber(m.hi.x, dec), kTickSize, false));
      if (widest + 16 <= m.tickStep * m.scale || count <= 1) break;
      --count;
    }
    // Too few on the shorter axis: halve the step while labels still fit.
    const int dec0 = tickDecimals(m.tickStep);
    // When the y span holds fewer than two steps and half a step is still at least 2.5 tick
    // heights, try the next finer step; e.g. 500 halves to TickStep(500, 2) = 250.
    if (spanY / m.tickStep < 2 && m.tickStep * m.scale / 2 >= kTickSize * 2.5) {
      const double half = TickStep(m.tickStep, 2);
      // The halved step is kept only if a label with one more decimal still fits in it.
      if (measure(FormatNumber(m.hi.x, dec0 + 1), kTickSize, false) + 16 <= half * m.scale) m.tickStep = half;
    }
    const int dec = tickDecimals(m.tickStep);
    m.ticks.clear();
    double neededLeft = 0;
    for (int axis = 0; axis < 2; ++axis) {
      const double a0 = axis == 0 ? m.lo.x : m.lo.y, a1 = axis == 0 ? m.hi.x : m.hi.y;
      // v starts at the first multiple of the step at or above the window's edge. The slack keeps
      // a tick that falls exactly on the far edge.
      for (double v = std::ceil(a0 / m.tickStep) * m.tickStep; v <= a1 + 1e-9 * m.tickStep; v += m.tickStep) {
        const geom::Point2d p = m.toPixel(axis == 0 ? geom::Point2d{v, m.lo.y} : geom::Point2d{m.lo.x, v});
        const double at = axis == 0 ? p.x : p.y;
        // Ticks at the frame's corners would crowd the other side's labels.
        const double start = axis == 0 ? m.frame.x : m.frame.y, end = axis == 0 ? m.frame.right() : m.frame.bottom();
        if (at < start + 8 || at > end - 8) continue;
        // A value within rounding of zero is snapped to 0.0 so it is not labelled from a tiny
        // residue.
        const std::string label = FormatNumber(std::fabs(v) < 1e-9 * m.tickStep ? 0.0 : v, dec);
        // Each value makes two ticks: below and above for x, left and right for y. Only the ones
        // below and to the left get labels.
        const int sides[2] = {axis == 0 ? 0 : 1, axis == 0 ? 2 : 3};
        for (int side : sides) {
          Tick t;
          t.side = side;
          t.at = at;
          t.value = v;
          if (side == 0) {
            t.from = {at, m.frame.bottom()};
            t.to = {at, m.frame.bottom() + kTickLength};
            t.label = text(measure, label, at, m.frame.bottom() + kTickLength + 4 + kTickSize * 0.8, kTickSize, 1,
                           false);
          } else if (side == 2) {
            t.from = {at, m.frame.y};
            t.to = {at, m.frame.y - kTickLength};
          } else if (side == 1) {
            t.from = {m.frame.x, at};
            t.to = {m.frame.x - kTickLength, at};
            t.label = text(measure, label, m.frame.x - kTickLength - 4, at + kTickSize * 0.35, kTickSize, 2, false);
            // This adds the same tick length and 6 px gap as leftReserve, so the two can be
            // compared.
            neededLeft = std::max(neededLeft, t.label.bounds.w + kTickLength + 6);
          } else {
            t.from = {m.frame.right(), at};
            t.to = {m.frame.right() + kTickLength, at};
          }
          m.ticks.push_back(std::move(t));
        }
      }
    }
    // Stops once the left labels fit the reserve within half a pixel; otherwise the next pass
    // widens the frame's left margin to the measured width.
    if (neededLeft <= leftReserve + 0.5) break;
    leftReserve = neededLeft;
  }

  // Title across the top.
  m.title = text(measure, request.title, m.frame.x, kMargin + titleSize * 0.8, titleSize, 0, true);
  // The title starts level with the frame. If that would overrun the right margin, it moves to the
  // canvas margin.
  if (m.title.bounds.right() > m.width - kMargin)
    m.title = text(measure, request.title, kMargin, kMargin + titleSize * 0.8, titleSize, 0, true);

  // The panel to the right of the frame.
  const double px = m.frame.right() + kPanelGap;
  double y = m.frame.y;
  m.legend = {px, y, panelW, 0};
  if (!request.classes.empty()) {
    m.legendHeading = text(measure, heading, px, y + kHeadingSize * 0.9, kHeadingSize, 0, true);
    y += 30;
    const int n = static_cast<int>(request.classes.size());
    // Rows are laid out from the highest class down, so the top row is the last class in the
    // request.
    for (int k = n - 1; k >= 0; --k) {
      LegendRow r;
      r.classIndex = k;
      r.swatch = {px, y + (kRowHeight - kSwatchH) / 2, kSwatchW, kSwatchH};
      const double base = y + kRowHeight / 2 + kRowSize * 0.35;
      r.range = text(measure, labels[static_cast<size_t>(k)], px + kSwatchW + 10, base, kRowSize, 0, false);
      // The share is right-aligned on the panel's right edge, so all shares end in one column.
      r.share = text(measure, shares[static_cast<size_t>(k)], px + panelW, base, kRowSize, 2, false);
      m.rows.push_back(std::move(r));
      y += kRowHeight;
    }
  }
  if (!noData.empty()) {
    m.noData = text(measure, noData, px, y + kRowHeight / 2 + kRowSize * 0.35, kRowSize - 1, 0, false);
    y += kRowHeight;
  }
  // The legend box covers the heading, the rows and the no-data note, but not the scale bar or the
  // arrow.
  m.legend.h = y - m.legend.y;

  // Scale bar: a round length that fits the panel with its end label.
  y += 28;
  const std::string unit = request.lengthUnit.empty() ? "units" : request.lengthUnit;
  // The end label is centred on the bar's end, so half of a sample five-digit label, plus 4 px, is
  // kept free at the right.
  const double endRoom = measure("00000 " + unit, kTickSize, false) / 2 + 4;
  // E.g. panel 220 px, end room 40 px and scale 2 leave 90 plan units, which rounds down to 50.
  m.scaleBar.length = RoundLength((panelW - endRoom) / m.scale);
  const double barW = m.scaleBar.length * m.scale;
  m.scaleBar.bar = {px, y, barW, 8};
  const double lead = m.scaleBar.length / std::pow(10.0, std::floor(std::log10(m.scaleBar.length)));
  // A length led by 5 is split into 5 segments, one led by 1 or 2 into 4.
  m.scaleBar.segments = lead > 4.5 ? 5 : 4;
  const int lenDec = tickDecimals(m.scaleBar.length);
  const double labelY = y + 8 + 6 + kTickSize * 0.8;
  m.scaleBar.labels.push_back(text(measure, "0", px, labelY, kTickSize, 1, false));
  m.scaleBar.labels.push_back(
      text(measure, FormatNumber(m.scaleBar.length, lenDec) + " " + unit, px + barW, labelY, kTickSize, 1, false));
  y = labelY + 28;

  // North arrow under it.
  m.north.tip = {px + 24, y};
  m.north.height = kNorthHeight;
  m.north.label = text(measure, "N", px + 24, y + kNorthHeight + kRowSize + 2, kRowSize + 2, 1, true);
  return m;
}

}  // namespace plot
