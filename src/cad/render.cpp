/*
 * Renders a drawing to a PNG, SVG or PDF picture with cairo, writing through an atomic file.
 * renderDrawing checks the name and size and picks the plan window: the one given, or the
 * drawing's extents with a 2% margin. It then hands a cairo context to Painter, which maps that
 * window into the picture and draws each entity the spatial query finds on a shown layer. Painter
 * recurses into block references and records blocks that insert themselves. Layer lists are
 * wildcard patterns in which exact layer names are first made literal, and namesAnyLayer and
 * shownEntityCount apply the same test.
 */
#include "cad/render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "cad/curve.h"
#include "cad/dxf_text.h"
#include "cad/geometry.h"
#include "cad/mline.h"
#include "cad/wildcard.h"

namespace cad {
namespace {

// References nested deeper than this are not drawn, which bounds the recursion even when there is
// no cycle.
constexpr int kMaxBlockDepth = 8;
// CAD text height is the height of capitals; a font's size is larger.
constexpr double kCapRatio = 0.72;

// This is cairo's stream callback. It passes each chunk to the AtomicFile given as closure and
// reports a write error once that file has failed, so cairo stops with that status.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<base::AtomicFile*>(closure);
  file->write(reinterpret_cast<const char*>(data), length);
  return file->ok() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// The layer list with the drawing's exact layer names made literal.
std::string literalLayers(const Drawing& d, const std::string& layers) {
  return literalNames(layers, [&](std::string_view name) { return d.layers().contains(name); });
}

// Whether entities on `layer` are drawn: named in the list, or (no list)
// the layer is on and thawed.
bool layerShown(const Drawing& d, const std::string& literal, const std::string& layer) {
  // With a list, only the list decides; the layers' on and frozen flags are not consulted.
  if (!literal.empty()) return wcmatch(layer, literal, true);
  const Layer* l = d.layers().find(layer);
  // A layer name missing from the table counts as shown.
  return !l || (l->on && !l->frozen);
}

// Draws one drawing on one cairo context: construct it with the plan window, call paint, then read
// cycles(). The open_ stack and the cycles_ set are filled while painting.
class Painter {
 public:
  Painter(const Drawing& d, cairo_t* cr, const RenderOptions& opt, Point2d lo, Point2d hi)
      : d_(d), cr_(cr), opt_(opt) {
    // An exact layer name is itself, not a pattern.
    layers_ = literalLayers(d, opt.layers);
    // The smaller ratio fits the whole window; e.g. a 100x50 window in an 800x600 picture gives sx
    // 8 and sy 12, so the scale is 8 and height is left over.
    const double sx = opt.width / (hi.x - lo.x), sy = opt.height / (hi.y - lo.y);
    scale_ = std::min(sx, sy);
    // Centre the window in the picture; y grows upwards in the plan.
    const double cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    // Sets yy to -scale, which flips y, and moves the window centre to the picture centre; in the
    // example, centre (50,25) maps to (400,300).
    cairo_matrix_init(&view_, scale_, 0, 0, -scale_, opt.width / 2.0 - scale_ * cx, opt.height / 2.0 + scale_ * cy);
    // One picture pixel in plan units, which sets the chord tolerance for curves.
    pixel_ = 1.0 / scale_;
  }

  // Block names met again inside themselves, sorted.
  const std::set<std::string>& cycles() const { return cycles_; }

  void paint() {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    // Even-odd filling keeps the holes in hatch loops and region rings empty.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Only what meets the picture's area is drawn.
    double x0 = 0, y0 = opt_.height, x1 = opt_.width, y1 = 0;
    cairo_matrix_t inv = view_;
    cairo_matrix_invert(&inv);
    // Maps the picture's corners back to plan. Because y is flipped, device (0,height) is the
    // plan's lower-left corner and (width,0) its upper-right.
    cairo_matrix_transform_point(&inv, &x0, &y0);
    cairo_matrix_transform_point(&inv, &x1, &y1);
    for (Handle h : d_.query({x0, y0}, {x1, y1})) {
      const Entity* e = d_.find(h);
      if (!e || !shown(e->layer)) continue;
      // Each top-level entity starts from the plain view matrix, since insert changes the
      // transform only inside save/restore.
      cairo_set_matrix(cr_, &view_);
      entity(*e, d_.effectiveColour(*e), 0);
    }
  }

 private:
  bool shown(const std::string& layer) {
    return layerShown(d_, layers_, layer);
  }

  void colour(int index) {
    // Colour 7 and any index outside 1 to 255 draw black on the white background.
    if (index == 7 || index < 1 || index > 255) {
      cairo_set_source_rgb(cr_, 0, 0, 0);
      return;
    }
    const Rgb c = paletteRgb(index);
    cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
  }

  // Strokes the current path with a width in pixels (at least one).
  void stroke(double worldWidth = 0.0) {
    cairo_save(cr_);
    // Under the identity matrix the width is in device pixels, so a non-uniform insert scale does
    // not distort the pen.
    cairo_identity_matrix(cr_);
    // The square root of the matrix determinant is its mean scale, so a world width grows with
    // insert scales too; e.g. view scale 8 gives determinant -64 and a factor of 8.
    const double scale = std::sqrt(std::fabs(currentDeterminant()));
    cairo_set_line_width(cr_, std::max(1.0, worldWidth * scale));
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }
  double currentDeterminant() {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return m.xx * m.yy - m.xy * m.yx;
  }

  void path(const geom::PointList& pts, bool closed) {
    if (pts.empty()) return;
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    if (closed) cairo_close_path(cr_);
  }

  // `inherited` is the colour by-block entities take (the reference's).
  void entity(const Entity& e, int inherited, int depth) {
    // In a block, entities on layer 0 take the reference's colour as
    // by-block ones do; others show their own layer's.
    const bool byReference = e.colour == kByBlock || (e.colour == kByLayer && (depth == 0 || e.layer == "0"));
    // e.g. at depth 1, a by-layer entity on layer WALL takes WALL's colour, but on layer 0 it
    // takes the reference's colour.
    const int c = byReference ? inherited : e.colour == kByLayer ? d_.effectiveColour(e) : e.colour;
    colour(c);
    if (auto ins = e.as<InsertData>()) return insert(*ins, c, depth);
    if (auto t = e.as<TextData>()) return text(*t);
    if (auto m = e.as<MTextData>()) return mtext(*m);
    if (auto p = e.as<PointData>()) {
      cairo_save(cr_);
      double x = p->position.x, y = p->position.y;
      // A point is drawn as a fixed 3x3-pixel square at its device position, whatever the scale or
      // insert transform.
      cairo_user_to_device(cr_, &x, &y);
      cairo_identity_matrix(cr_);
      cairo_rectangle(cr_, x - 1.5, y - 1.5, 3, 3);
      cairo_fill(cr_);
      cairo_restore(cr_);
      return;
    }
    // Chords within half a pixel of the true curve look smooth at this scale.
    const auto shapes = outlines(d_, e, 0.5 * pixel_);
    const auto* hatch = e.as<HatchData>();
    if (hatch || e.as<SolidData>()) {
      // All outlines go into one path, so even-odd filling leaves inner loops empty.
      for (const auto& o : shapes) path(o.points, true);
      if (hatch && !hatch->solid) pattern(*hatch);
      else cairo_fill(cr_);
      return;
    }
    if (auto ml = e.as<MLineData>()) return mline(*ml, c);
    double width = 0.0;
    // Only a lightweight polyline's constant width is used; anything else strokes at one pixel.
    if (auto lw = e.as<LwPolylineData>()) width = lw->constantWidth().value_or(0.0);
    for (const auto& o : shapes) path(o.points, o.closed);
    stroke(width);
  }

  // A multiline: each element line in its style's colour (the
  // multiline's own colour `c` for an element by layer).
  void mline(const MLineData& m, int c) {
    const MlineStyle* style = d_.mlineStyles().find(m.style);
    const std::vector<MlineElementLine> lines = mlineElementLines(m);
    for (size_t k = 0; k < lines.size(); ++k) {
      // An element beyond the style's list, or a style that is not found, takes the multiline's
      // own colour.
      const int own = style && k < style->elements.size() ? style->elements[k].colour : kByLayer;
      colour(own == kByLayer || own == kByBlock ? c : own);
      geom::PointList pts;
      for (const geom::Point3d& p : lines[k].points) pts.push_back(p.xy());
      path(pts, lines[k].closed);
      stroke(0.0);
    }
  }

  // Draws a hatch pattern's line families inside the current path (which
  // it uses up). A family too dense to tell apart at this scale, or a
  // hatch without its pattern lines, shows as a lighter fill instead.
  void pattern(const HatchData& h) {
    cairo_save(cr_);
    // Clipping to the hatch path lets pattern lines be drawn across the whole box and still show
    // only inside.
    cairo_clip(cr_);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
    double ux = 1.0, uy = 0.0;
    // Maps a one-pixel device vector to user space, giving one pixel in plan units under the
    // current insert transform.
    cairo_device_to_user_distance(cr_, &ux, &uy);
    const double px = std::hypot(ux, uy);  // one pixel in plan units
    bool lighten = h.patternLines.empty();
    const Point2d corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& line : h.patternLines) {
      const Point2d d{std::cos(line.angle), std::sin(line.angle)}, n{-d.y, d.x};
      // The spacing between lines of a family is the offset's part along the normal; its part
      // along the line only shifts the dashes.
      const double spacing = geom::dot(line.offset, n);
      double lo = 1e300, hi = -1e300;
      for (const Point2d& c : corners) {
        lo = std::min(lo, geom::dot(c - line.base, n));
        hi = std::max(hi, geom::dot(c - line.base, n));
      }
      // Lines closer than three pixels, or more than 4000 lines across the box, are not drawn one
      // by one; e.g. spacing 1 over a 5000-unit span would need 5000 lines, so the family lightens
      // instead.
      if (std::fabs(spacing) < 3 * px || (hi - lo) / std::fabs(spacing) > 4000) {
        lighten = true;
        continue;
      }
      double period = 0.0;  // the dash pattern's length: lines start on a whole period
      for (double v : line.dashes) period += std::fabs(v);
      // The indices k cover the box's range along the normal; the min and max below allow for a
      // negative spacing, which swaps k0 and k1.
      const long k0 = static_cast<long>(std::floor(std::min(lo, hi) / spacing));
      const long k1 = static_cast<long>(std::ceil(std::max(lo, hi) / spacing));
      for (long k = std::min(k0, k1); k <= std::max(k0, k1); ++k) {
        const Point2d q = line.base + line.offset * static_cast<double>(k);
        double t0 = 1e300, t1 = -1e300;
        for (const Point2d& c : corners) {
          t0 = std::min(t0, geom::dot(c - q, d));
          t1 = std::max(t1, geom::dot(c - q, d));
        }
        // Starting each line a whole number of periods from its base point keeps the dashes in
        // step with the pattern, not with the window's edge.
        if (period > 0) t0 = std::floor(t0 / period) * period;
        cairo_move_to(cr_, q.x + d.x * t0, q.y + d.y * t0);
        cairo_line_to(cr_, q.x + d.x * t1, q.y + d.y * t1);
      }
      setDashes(line.dashes, px);
      cairo_set_line_width(cr_, px);
      cairo_stroke(cr_);
      // Clears the dashes so that later strokes are solid.
      cairo_set_dash(cr_, nullptr, 0, 0);
    }
    // A 35% paint of the current colour over the clipped area takes the place of lines too dense
    // to draw.
    if (lighten) cairo_paint_with_alpha(cr_, 0.35);
    cairo_restore(cr_);
  }

  // A pattern line's dashes (positive dash, negative gap, 0 dot) as a
  // cairo dash array; solid when they do not alternate dash and gap.
  void setDashes(const std::vector<double>& dashes, double px) {
    std::vector<double> on;
    for (size_t i = 0; i < dashes.size(); ++i) {
      const bool dash = i % 2 == 0;
      // Even positions must be dashes (>= 0) and odd positions gaps (< 0); e.g. 0.5,-0.25 becomes
      // {0.5, 0.25}, while a 0 in a gap position leaves the line solid.
      if (dash != (dashes[i] >= 0)) return;
      // Dots and tiny gaps widen to one pixel so that they still show.
      on.push_back(dash ? std::max(dashes[i], px) : std::max(-dashes[i], px));
    }
    // An odd count is left solid.
    if (on.size() >= 2 && on.size() % 2 == 0) cairo_set_dash(cr_, on.data(), static_cast<int>(on.size()), 0);
  }

  void insert(const InsertData& ins, int c, int depth) {
    const Block* block = d_.blocks().find(ins.block);
    if (!block || depth >= kMaxBlockDepth) return;
    // A block that inserts itself (directly or through others) is drawn
    // once; the reference that closes the loop is left out.
    if (std::find(open_.begin(), open_.end(), block) != open_.end()) {
      cycles_.insert(block->name);
      return;
    }
    open_.push_back(block);
    // Counts are clamped to 1..100, so a zero count still draws one copy and a huge count draws at
    // most 10000.
    const int cols = std::clamp(ins.columns, 1, 100), rows = std::clamp(ins.rows, 1, 100);
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k) {
        cairo_save(cr_);
        // Moves to the insertion point, rotates, steps to the array cell in rotated but unscaled
        // units, scales, and finally shifts so the block's base point lands on the insertion
        // point.
        cairo_translate(cr_, ins.position.x, ins.position.y);
        cairo_rotate(cr_, ins.rotation);
        cairo_translate(cr_, k * ins.columnSpacing, r * ins.rowSpacing);
        // A zero scale would make the matrix singular, so such a reference is drawn unscaled.
        if (ins.scale.x != 0.0 && ins.scale.y != 0.0) cairo_scale(cr_, ins.scale.x, ins.scale.y);
        cairo_translate(cr_, -block->base.x, -block->base.y);
        for (const auto& child : block->entities) {
          // Children on layer 0 are drawn whatever the list or layer 0's state says; other
          // children follow their own layer's visibility.
          if (!shown(child.layer) && !base::iequals(child.layer, "0")) continue;
          entity(child, c, depth + 1);
        }
        cairo_restore(cr_);
      }
    open_.pop_back();
  }

  // Sets the font for text of `height` at `at`, turned by `rotation`, the
  // right way up in the picture.
  void placeText(Point2d at, double rotation, double height, double widthFactor) {
    cairo_translate(cr_, at.x, at.y);
    cairo_rotate(cr_, rotation);
    // Flipping y again undoes the view's flip so glyphs are upright; a width factor of 0 or less
    // counts as 1.
    cairo_scale(cr_, widthFactor > 0 ? widthFactor : 1.0, -1.0);
    // The font size is the cap height divided by 0.72; e.g. height 2.5 gives a font size of about
    // 3.47.
    cairo_set_font_size(cr_, std::max(height, 1e-9) / kCapRatio);
  }

  // cairo takes only valid UTF-8 (anything else spoils the whole picture).
  void showText(const std::string& s, double dx, double dy) {
    cairo_move_to(cr_, dx, dy);
    cairo_show_text(cr_, toUtf8(s).c_str());
  }

  // Text under a pixel high is not drawn.
  bool tooSmall(double height) const { return currentScale() * height < 1.0; }
  double currentScale() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
  }

  void text(const TextData& t) {
    if (t.text.empty() || tooSmall(t.height)) return;
    // Any non-default alignment draws from the alignment point instead of the insertion point.
    const bool aligned = t.horizontal != 0 || t.vertical != 0;
    cairo_save(cr_);
    placeText((aligned ? t.alignment : t.position).xy(), t.rotation, t.height, t.widthFactor);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, toUtf8(t.text).c_str(), &ext);
    double dx = 0, dy = 0;
    if (aligned) {
      // Horizontal code 4 centres both ways, as horizontal 1 with vertical 2.
      const int h = t.horizontal == 4 ? 1 : t.horizontal;
      if (h == 1) dx = -ext.x_advance / 2;
      else if (h == 2) dx = -ext.x_advance;
      const int v = t.horizontal == 4 ? 2 : t.vertical;
      // In text space y grows downwards. Vertical 2 and 3 lower the baseline by half or all of the
      // height, so the point sits at mid-height or at the top, and vertical 1 raises the baseline
      // by 0.2 of the height.
      if (v == 2) dy = t.height / 2;
      else if (v == 3) dy = t.height;
      else if (v == 1) dy = -0.2 * t.height;
    }
    showText(t.text, dx, dy);
    cairo_restore(cr_);
  }

  void mtext(const MTextData& m) {
    if (m.text.empty() || tooSmall(m.height)) return;
    const auto lines = mtextLines(m.text);
    // Baselines are 1.6667 heights apart, times the line spacing; e.g. height 2 with spacing 1
    // gives 3.33, so three lines span 2 + 2 x 3.33 = 8.67.
    const double step = m.height * 1.6667 * (m.lineSpacing > 0 ? m.lineSpacing : 1.0);
    const double total = m.height + step * static_cast<double>(lines.size() - 1);
    cairo_save(cr_);
    placeText(m.position.xy(), m.rotation, m.height, 1.0);
    // Attachments 1 to 9 read row by row, from 1 at top-left through 5 at middle-centre to 9 at
    // bottom-right.
    const int col = (m.attachment - 1) % 3, row = (m.attachment - 1) / 3;
    // Distance from the attachment point down to the first baseline.
    const double top = row == 0 ? m.height : row == 1 ? m.height - total / 2 : m.height - total;
    for (size_t i = 0; i < lines.size(); ++i) {
      cairo_text_extents_t ext;
      cairo_text_extents(cr_, toUtf8(lines[i]).c_str(), &ext);
      const double dx = col == 0 ? 0 : col == 1 ? -ext.x_advance / 2 : -ext.x_advance;
      showText(lines[i], dx, top + step * static_cast<double>(i));
    }
    cairo_restore(cr_);
  }

  const Drawing& d_;
  cairo_t* cr_;
  const RenderOptions& opt_;
  std::string layers_;
  cairo_matrix_t view_;
  double scale_ = 1.0, pixel_ = 1.0;
  std::vector<const Block*> open_;  // blocks being drawn, outermost first
  std::set<std::string> cycles_;
};

}  // namespace

// Whether the list matches at least one of the drawing's layers, with exact names taken literally.
bool namesAnyLayer(const Drawing& drawing, const std::string& layers) {
  const std::string literal = literalLayers(drawing, layers);
  for (const Layer& l : drawing.layers())
    if (wcmatch(l.name, literal, true)) return true;
  return false;
}

size_t shownEntityCount(const Drawing& drawing, const RenderOptions& options) {
  const std::string literal = literalLayers(drawing, options.layers);
  size_t n = 0;
  // With a window, only what the spatial query finds inside it is counted (its corners may come in
  // any order); without one, every entity is.
  if (options.window) {
    const Point2d a = options.window->first, b = options.window->second;
    for (Handle h : drawing.query({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}))
      if (const Entity* e = drawing.find(h); e && layerShown(drawing, literal, e->layer)) ++n;
    return n;
  }
  drawing.forEach([&](const Entity& e) { n += layerShown(drawing, literal, e.layer) ? 1 : 0; });
  return n;
}

// VIEWSIZE is the view's height and SCREENSIZE gives the aspect ratio, 4:3 when unknown; e.g. size
// 10 on an 800x600 screen gives a 13.33x10 window about VIEWCTR.
std::pair<Point2d, Point2d> currentViewWindow(const Drawing& drawing) {
  const geom::Point3d centre = drawing.vars().getPoint("VIEWCTR");
  const double height = std::max(drawing.vars().getReal("VIEWSIZE"), 1e-9);
  const geom::Point3d screen = drawing.vars().getPoint("SCREENSIZE");
  const double aspect = screen.y > 0 ? screen.x / screen.y : 4.0 / 3.0;
  const Point2d half{height * aspect / 2, height / 2};
  return {centre.xy() - half, centre.xy() + half};
}

bool renderDrawing(const Drawing& drawing, const std::string& path, const RenderOptions& options,
                   std::string& error, std::string* note) {
  const std::string lower = base::toLower(path);
  const bool svg = base::endsWith(lower, ".svg"), pdf = base::endsWith(lower, ".pdf");
  // The extension is matched without regard to case.
  if (!svg && !pdf && !base::endsWith(lower, ".png")) {
    error = base::cformat("Cannot render to \"%s\": the picture's name must end in .png, .svg or .pdf", path.c_str());
    return false;
  }
  if (options.width < 1 || options.height < 1 || options.width > 20000 || options.height > 20000) {
    error = base::cformat("Picture size %dx%d is out of range (1 to 20000 pixels a side)", options.width,
                          options.height);
    return false;
  }
  Point2d lo{0, 0}, hi{1, 1};
  if (options.window) {
    lo = {std::min(options.window->first.x, options.window->second.x), std::min(options.window->first.y, options.window->second.y)};
    hi = {std::max(options.window->first.x, options.window->second.x), std::max(options.window->first.y, options.window->second.y)};
  } else if (auto ext = drawing.extents()) {
    // The margin is 2% of the larger side on every side; e.g. extents of 100x50 get 2 all round.
    const double margin = 0.02 * std::max(ext->max.x - ext->min.x, ext->max.y - ext->min.y);
    lo = {ext->min.x - margin, ext->min.y - margin};
    hi = {ext->max.x + margin, ext->max.y + margin};
  }
  // A window of no size shows a unit square about its centre.
  if (hi.x - lo.x < 1e-9 || hi.y - lo.y < 1e-9) {
    const Point2d c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    // e.g. a single point at (5,5) gives a square from (4.5,4.5) to (5.5,5.5), and a 10x0 line
    // becomes a 10x10 square.
    const double r = std::max({hi.x - lo.x, hi.y - lo.y, 1.0}) / 2;
    lo = {c.x - r, c.y - r};
    hi = {c.x + r, c.y + r};
  }

  // Output goes through an AtomicFile and is committed only after drawing succeeds.
  base::AtomicFile file(path);
  if (!file.ok()) {
    error = base::cformat("Cannot write \"%s\": %s", path.c_str(), std::strerror(file.error()));
    return false;
  }
  cairo_surface_t* surface =
      svg   ? cairo_svg_surface_create_for_stream(writeToFile, &file, options.width, options.height)
      : pdf ? cairo_pdf_surface_create_for_stream(writeToFile, &file, options.width, options.height)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, options.width, options.height);
  cairo_t* cr = cairo_create(surface);
  Painter painter(drawing, cr, options, lo, hi);
  painter.paint();
  if (note) {
    note->clear();
    for (const auto& name : painter.cycles())
      *note += (note->empty() ? "Block " : ", ") + name;
    // Turns the sorted cycle names into one sentence, e.g. "Block A, B insert themselves: ...".
    if (!note->empty())
      *note += painter.cycles().size() == 1 ? " inserts itself: drawn once, the reference inside it left out."
                                            : " insert themselves: each drawn once, the references inside them left out.";
  }
  // The context's status is read before the context is destroyed.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // The PNG is written only when drawing succeeded.
  if (!svg && !pdf && status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, writeToFile, &file);
  // Finishing the surface flushes SVG and PDF output through writeToFile before its status is
  // checked.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // After a cairo error, commit is not reached; the message gives the file's errno when there is
  // one and cairo's status text otherwise.
  if (status != CAIRO_STATUS_SUCCESS || !file.commit()) {
    error = base::cformat("Cannot write \"%s\": %s", path.c_str(),
                          file.error() ? std::strerror(file.error()) : cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace cad
