/*
 * Reads, writes and scores the RFRI record kept in an entity's extended data. The factor table
 * supplies the dialog lists and the default item each new record starts at. ReadRecord accepts
 * only thirteen text items with group code 1000: twelve assessments, then the measurement, in the
 * order WriteRecord writes them. AssessmentValue takes the number out of each assessment text,
 * RecordRfri weighs those numbers into the index, and WidenRange rounds an index range outward for
 * colouring.
 */
#include "rfri/defect_record.h"

#include <cctype>
#include <cmath>

#include "host/xdata.h"
#include "rfri/defect_rules.h"

namespace rfri {

namespace {

// Group code of every text item in the record, the measurement included.
constexpr int kTextCode = 1000;

constexpr const char* kGeologic = "Geologic Factors";
constexpr const char* kMining = "Mining Induced Failures";
constexpr const char* kProfile = "Roof Profile";
constexpr const char* kOther = "Moisture Factor/Other Adjustments";

// Each entry holds group, label, items and default item index. The default picks the item valued 3
// in the rating lists (index 2 of a five-item list, index 1 of a three-item list) and the "(0)
// Unknown" item in the last two.
const std::array<RecordFactor, kRecordFactorCount> kRecordFactors = {{
    {kGeologic, "Angular Discontinuities:",
     {"(1) None", "(2) One Strong Contact", "(3) One Weak Contact or Unknown", "(4) Multiple Strong Contacts",
      "(5) Multiple Weak Contacts"},
     2},
    {kGeologic, "Joint Frequency:",
     {"(1) None", "(2) Widely Spaced (>3 ft)", "(3) Unknown", "(4) Moderately Spaced (1-3 ft)",
      "(5) Closely Spaced (<1ft)"},
     2},
    {kGeologic, "Strata Strength:",
     {"(1) Massive (>3 ft layers)", "(2) Med. Layers (1-3 ft), Strong Bedding Contacts",
      "(3) Med. Layers (1-3 ft), Weak Bedding Contacts, or Unknown",
      "(4) Thin Layers (<1 ft), Strong Bedding Contacts", "(5) Thin Layers (<1 ft), Weak Bedding Contacts"},
     2},
    {kMining, "Shear Rupture Surface:",
     {"(1) None", "(3) Small Shear (cutter < 3ft) or Unknown", "(5) Larger Shear (cutter > 3ft)"}, 1},
    {kMining, "Joint Separation:", {"(1) None", "(3) Unknown", "(5) Noticeable or Measurable"}, 1},
    {kMining, "Lateral Strata Shift:",
     {"(1) None", "(3) < 1 in of Offset, Partial Drillhole Offset,or Unknown",
      "(5) > 1 in of Offset or Complete Drillhole Offset"},
     1},
    {kMining, "Strata Separation:",
     {"(1) None", "(3) Slight (Barely Detectable),or Unknown", "(5) Significant (> 0.2 in)"}, 1},
    {kProfile, "Rock Debris on Floor:",
     {"(1) None", "(2) Slight (Widely Spaced)", "(3) Unknown", "(4) Moderate", "(5) Significant (Continuous)"}, 2},
    {kProfile, "Roof Shape:", {"(1) Smooth", "(3) Intermediate or Unknown", "(5) Rough"}, 1},
    {kOther, "Moisture/Ground Water:",
     {"(1) None", "(2) Damp Roof", "(3) Unknown", "(4) Drippers", "(5) Steady Flow"}, 2},
    {kOther, "Microseismic Activity:", {"(0) Unknown", "(-5) No Microseismic Clustering", "(30) Clustering"}, 0},
    {kOther, "Roof Deformation Rate:",
     {"(0) Unknown", "(-5) No Roof Deflection Movement", "(15) Constant Deflection",
      "(30) Accelerating Defelection"},
     0},
}};

// Weights of a1 .. a10 in the sum that is scaled; a11 and a12 are added after.
constexpr std::array<int, 10> kRecordWeights = {1, 1, 1, 2, 2, 2, 2, 2, 1, 1};

}  // namespace

const std::array<RecordFactor, kRecordFactorCount>& RecordFactors() { return kRecordFactors; }

// Each defaultItem must be a valid, non-negative index into its items, because it is cast to
// size_t and used unchecked.
RfriRecord RfriRecord::defaults() {
  RfriRecord r;
  for (size_t k = 0; k < kRecordFactors.size(); ++k)
    r.assessments[k] = kRecordFactors[k].items[static_cast<size_t>(kRecordFactors[k].defaultItem)];
  r.measurement = "MEASUREMENT1";
  return r;
}

std::optional<RfriRecord> ReadRecord(host::ObjectId id) {
  const std::optional<host::DataList> items = host::GetXData(id, kRecordApplication);
  // The application's own item is not in the list: 13 items follow it.
  if (!items || items->size() != kRecordFactorCount + 1) return std::nullopt;
  for (const host::DataItem& item : *items)
    if (item.code != kTextCode || !item.asText()) return std::nullopt;
  RfriRecord r;
  for (size_t k = 0; k < kRecordFactorCount; ++k) r.assessments[k] = *(*items)[k].asText();
  r.measurement = *items->back().asText();
  return r;
}

bool WriteRecord(host::ObjectId id, const RfriRecord& record) {
  host::DataList items;
  // Order matters: ReadRecord maps item k back to factor k and takes the last item as the
  // measurement.
  for (const std::string& text : record.assessments) items.push_back(host::DataItem::text(kTextCode, text));
  items.push_back(host::DataItem::text(kTextCode, record.measurement));
  return host::SetXData(id, kRecordApplication, std::move(items));
}

std::optional<int> AssessmentValue(const std::string& text) {
  // Parsing starts at index 1, skipping the opening parenthesis. For example, "(-5) No ..." gives
  // -5 and "(30) Clustering" gives 30. A text shorter than two characters, or with no digit after
  // the sign, gives nothing.
  size_t p = 1;
  bool negative = false;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
  if (p >= text.size() || !std::isdigit(static_cast<unsigned char>(text[p]))) return std::nullopt;
  long v = 0;
  for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p) {
    v = v * 10 + (text[p] - '0');
    if (v > 1000000) return std::nullopt;  // no assessment is that large
  }
  return static_cast<int>(negative ? -v : v);
}

std::optional<int> RecordRfri(const RfriRecord& record, std::string* bad) {
  std::array<int, kRecordFactorCount> a{};
  for (size_t k = 0; k < kRecordFactorCount; ++k) {
    const std::optional<int> v = AssessmentValue(record.assessments[k]);
    if (!v) {
      if (bad) *bad = record.assessments[k];
      return std::nullopt;
    }
    a[k] = *v;
  }
  double ratings = 0.0;
  // Only a1..a10 (indices 0..9) are weighted; the weights add up to 15. If all ten assessments are
  // 3 and a11 = a12 = 0: 3 x 15 = 45, then 1.11 x 45 = 49.95, which is truncated to 49.
  for (size_t k = 0; k < kRecordWeights.size(); ++k) ratings += kRecordWeights[k] * a[k];
  // trunc rounds toward zero, so a total of -2.5 becomes -2, not -3.
  return static_cast<int>(std::trunc(kRatingScale * ratings + a[10] + a[11]));
}

RfriRange WidenRange(int min, int max) {
  RfriRange r;
  // low rounds a non-negative min down to a multiple of 5: 23 gives 20, 27 gives 25.
  r.low = 10 * (min / 10) + (min % 10 >= 5 ? 5 : 0);
  const int rest = max % 10;
  // high rounds max up to a multiple of 5: 41 gives 45, 46 gives 50, and 40 stays 40.
  r.high = 10 * (max / 10) + (rest >= 5 ? 10 : rest > 0 ? 5 : 0);
  return r;
}

}  // namespace rfri
