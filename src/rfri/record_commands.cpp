/*
 * Provides the commands that work on entities carrying the application's assessment records. Input
 * attaches a record to a picked or newly drawn polygon through the record dialog. List prints each
 * selected record. Label places its measurement text at the entity's centre. Mapping colours each
 * entity by its RFRI value on a five-step rainbow and labels it with that value. The label size
 * chosen last is kept in session data.
 */
#include "rfri/record_commands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "grid/colour_rainbow.h"
#include "host/aligned_text.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/select_layer_dialog.h"
#include "host/selection.h"
#include "host/session.h"
#include "host/sysvars.h"
#include "plot/colour_schema_dialog.h"
#include "plot/legend.h"
#include "rfri/defect_record.h"
#include "rfri/record_dialog.h"

namespace rfri {

namespace {

// This state lives once per host session, not per command run.
struct RecordSession {
  double lastLabelSize = 0.0;
};

std::string handleOf(host::ObjectId id) { return base::cformat("%llX", static_cast<unsigned long long>(id)); }

// The interactive selection of entities holding the application's data;
// nothing when cancelled.
std::optional<host::SelectionSet> selectRecords() {
  host::SelectOptions options;
  options.selectPrompt = base::cformat("\nSelect %s", "RFRI Entites:");
  options.removePrompt = base::cformat("\nRemove %s", "RFRI Entites:");
  // Filtering on the application name offers only entities that carry this data.
  options.filter.application = kRecordApplication;
  return host::SelectObjects(options);
}

// A polygon drawn point by point; nothing with fewer than two points.
std::optional<host::ObjectId> drawPolygon() {
  // Each point is echoed with a temporary polyline. Enter or a cancel ends the input, and the
  // polygon is created closed at elevation 0.
  geom::PointList points;
  std::optional<geom::Point3d> last;
  for (;;) {
    const host::Input in = host::GetPoint(last ? "\nNext Point:" : "\nStart Point:", last);
    if (in.status != host::InputStatus::Ok) break;
    points.push_back(in.point.xy());
    last = in.point;
    host::DrawTempPolyline(points, host::CurrentColour(), false);
  }
  host::RedrawAndRefresh();
  if (points.size() < 2) return std::nullopt;
  const host::ObjectId id = host::CreatePolyline(points, true, 0.0, host::kByLayer);
  return id == host::kNullId ? std::nullopt : std::optional<host::ObjectId>(id);
}

// A text of the label height centred on the entity's extents; the height
// from the extents' width when `size` is (about) 0. False when the entity
// has no extents or the height would be 0.
bool labelEntity(host::ObjectId id, const std::string& text, double size, int colour, const std::string& layer) {
  geom::Point3d lo, hi;
  if (!host::GeomExtents(id, lo, hi) || text.empty()) return false;
  // In auto size, the height is 0.6 × width / character count. For example, extents 30 wide with
  // the text "12.5" (4 characters) give 4.5. An entity with zero width gives height 0, and no
  // label is made.
  const double height = size > 1e-10 ? size : 0.6 * (hi.x - lo.x) / static_cast<double>(text.size());
  if (!(height > 1e-10)) return false;
  const geom::Point3d centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  return host::CreateAlignedText(centre, height, text, host::kTextCentre, host::kTextMiddle, colour, layer) !=
         host::kNullId;
}

}  // namespace

// The reference into the session data lets a size typed in Label persist to the next run in the
// same session.
double& LastLabelSize() { return host::currentSession().data<RecordSession>().lastLabelSize; }

// ---- Input ----

void torv_RFRI_Input() {
  for (;;) {
    const host::EntityPick pick = host::EntSel("\nAssign assessment value[Draw Polygon/<Select Polygon>]:", 0, "Draw,D");
    host::ObjectId target = host::kNullId;
    if (pick.status == host::InputStatus::Keyword) {
      const std::optional<host::ObjectId> drawn = drawPolygon();
      if (!drawn) continue;
      target = *drawn;
    } else if (pick.status == host::InputStatus::Ok) {
      // A pick that hits nothing is handled here and the prompt is asked again.
      if (!pick.picked()) continue;  // a missed pick asks again
      target = pick.id;
    } else if (pick.status == host::InputStatus::None &&
               host::GetSysVarInt("ERRNO") != host::kErrnoNullInput) {
      continue;
    } else {
      return;  // Enter on an empty pick, or a cancel
    }

    // The target stays highlighted while its dialog is open.
    host::HighlightIds({target}, true);
    {
      host::DocumentLock lock;
      CRFRIDefectValue dlg;
      dlg.setTitle("Assign RFRI Assesment Value");
      // An existing record is preloaded, and the title switches to Modify.
      if (const std::optional<RfriRecord> record = ReadRecord(target)) {
        dlg.setRecord(*record);
        dlg.setTitle("Modify RFRI Assesment Value");
      }
      // Cancelling the dialog writes nothing; only a failed write is reported.
      if (dlg.doModal() == host::kIdOk && !WriteRecord(target, dlg.record()))
        host::printf("\nThe assessment could not be written to entity %s (its layer is locked).",
                     handleOf(target).c_str());
    }
    host::HighlightIds({target}, false);
  }
}

// ---- List ----

void torv_RFRI_List() {
  // The captions follow the record's factor order, one per assessment slot.
  static constexpr const char* kLines[kRecordFactorCount] = {
      "Angular Discontinuities: %s\n", "Joint Frequency: %s\n",       "Strata Strength: %s\n",
      "Shear Rupture: %s\n",           "Joint Separation: %s\n",      "Strata Shifting: %s\n",
      "Strata Separation: %s\n",       "Roof Rock Debris: %s\n",      "Roof Shape: %s\n",
      "Moisture/Ground Water: %s\n",   "Microseismic Adjustment: %s\n", "Roof Deformation Adjustment: %s\n"};
  const std::optional<host::SelectionSet> selection = selectRecords();
  if (!selection) return;
  for (host::ObjectId id : *selection) {
    const std::optional<RfriRecord> record = ReadRecord(id);
    if (!record) continue;
    host::HighlightIds({id}, true);
    host::printf("\nMeasurment: %s\n", record->measurement.c_str());
    for (int k = 0; k < kRecordFactorCount; ++k)
      host::printf(kLines[k], record->assessments[static_cast<size_t>(k)].c_str());
    // A cancel at the pause still removes the highlight before the listing stops.
    const bool cancelled = host::GetString("\n <Enter> key to continue ...").status == host::InputStatus::Cancel;
    host::HighlightIds({id}, false);
    if (cancelled) return;
  }
}

// ---- Label ----

void torv_RFRI_Label() {
  const std::optional<host::SelectionSet> selection = selectRecords();
  if (!selection || selection->empty()) return;
  std::string layer = host::CurrentLayer();
  // size is a reference, so a newly typed value is kept for the next run. Enter keeps the old
  // value and a cancel leaves the command.
  double& size = LastLabelSize();
  const host::Input in =
      host::GetDist(base::cformat("\nSpecify label size(0 - Auto size) <%g>:", size), std::nullopt, host::kNoNegative);
  if (in.status == host::InputStatus::Cancel) return;
  if (in.status == host::InputStatus::Ok) size = in.value;
  host::CSelectLayerDlg layers("Select Layer for Labels", true);
  // Only the first of the chosen layers is used; with no choice, labels go on the current layer.
  if (layers.doModal() == host::kIdOk && !layers.layers().empty()) layer = base::split(layers.layers(), ',').front();
  for (host::ObjectId id : *selection) {
    const std::optional<RfriRecord> record = ReadRecord(id);
    if (!record) continue;
    const std::string text(base::trim(record->measurement));
    if (text.empty()) continue;
    if (!labelEntity(id, text, size, host::kByLayer, layer))
      host::printf("\nEntity %s has no width to size its label by; not labelled.", handleOf(id).c_str());
  }
}

// ---- Mapping ----

void torv_RFRI_Mapping() {
  const std::optional<host::SelectionSet> selection = selectRecords();
  if (!selection || selection->empty()) {
    host::print("\nNo RFRI entity selected.");
    return;
  }
  struct Mapped {
    host::ObjectId id;
    int rfri;
  };
  std::vector<Mapped> mapped;
  // The start values are replaced by the first record that has a value.
  int min = 10000, max = 0;
  for (host::ObjectId id : *selection) {
    const std::optional<RfriRecord> record = ReadRecord(id);
    if (!record) continue;
    std::string bad;
    // A failed conversion reports the offending text through bad.
    const std::optional<int> rfri = RecordRfri(*record, &bad);
    if (!rfri) {
      // A text without a value would count as 0 and lower the index unseen.
      host::printf("\nEntity %s: \"%s\" is no assessment value; its record is skipped.", handleOf(id).c_str(),
                   bad.c_str());
      continue;
    }
    mapped.push_back({id, *rfri});
    min = std::min(min, *rfri);
    max = std::max(max, *rfri);
  }
  if (mapped.empty()) {
    host::print("\nNo RFRI Data present.");
    return;
  }
  RfriRange range = WidenRange(min, max);
  // Records of one value on a multiple of 5 would give an empty range.
  if (range.high <= range.low) range.high = range.low + 5;
  grid::CColorRainbow rainbow;
  // The rainbow spans the widened range in steps of 5, and each entity's colour is looked up by
  // its integer value.
  rainbow.SetRange(range.low, range.high, 5);
  plot::CColorRainbowDialog dlg(rainbow);
  if (dlg.doModal() == host::kIdOk) {
    for (const Mapped& m : mapped) {
      host::SetEntityColourAndLayer(m.id, rainbow.ColourOfValue(m.rfri));
      // The value label is auto-sized from the entity's width.
      labelEntity(m.id, base::cformat("%d", m.rfri), 0.0, host::kByLayer, "");
    }
    if (host::AskYesNo("Draw Legend?", true) == host::kIdYes) plot::DrawLegend(rainbow, 0);
  }
  // The count is printed even when the colour dialog was cancelled.
  host::printf("\n%d defects are processed.", static_cast<int>(mapped.size()));
}

}  // namespace rfri
