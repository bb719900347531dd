// The RFRI record: one roof fall risk assessment kept on a drawing entity
// as extended data of the application RFRI_ORNEX_DALVI_APPLICATION, in this
// layout (group code, content):
//   1001 the application name
//   1000 x 12 the assessment texts of the twelve factors, in the order of
//        RecordFactors()
//   1000 the measurement identifier
// Anything else (another count, another group code) is no record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/session.h"

namespace rfri {

inline constexpr const char* kRecordApplication = "RFRI_ORNEX_DALVI_APPLICATION";
inline constexpr int kRecordFactorCount = 12;

// One factor of the record dialog: its group box, its list's label, its
// items and the item a new record starts at. These lists differ from the
// factor pages' in places (a microseismic cluster is 30 here).
struct RecordFactor {
  const char* group;
  const char* label;
  std::vector<std::string> items;
  int defaultItem;
};
const std::array<RecordFactor, kRecordFactorCount>& RecordFactors();

struct RfriRecord {
  std::array<std::string, kRecordFactorCount> assessments;
  std::string measurement;

  // A new record: every list at its default item, "MEASUREMENT1".
  static RfriRecord defaults();
  friend bool operator==(const RfriRecord&, const RfriRecord&) = default;
};

// The entity's record, or nothing when it holds none (or a malformed one).
std::optional<RfriRecord> ReadRecord(host::ObjectId id);
// Writes the record, replacing any earlier one of the application. False
// when the entity cannot be changed.
bool WriteRecord(host::ObjectId id, const RfriRecord& record);

// The value of an assessment text: the optionally signed integer that
// starts at its second character ("(-5) No ..." is -5). Nothing when no
// digits stand there.
std::optional<int> AssessmentValue(const std::string& text);
// The record's RFRI: trunc(1.11 x (a1 + a2 + a3 + 2 x (a4 + .. + a8) + a9 +
// a10) + a11 + a12). Nothing when an assessment text holds no number; then
// `bad` (when given) receives that text.
std::optional<int> RecordRfri(const RfriRecord& record, std::string* bad = nullptr);

// The mapping's colour range: [min, max] widened outward to multiples of 5.
struct RfriRange {
  int low = 0;
  int high = 0;
};
RfriRange WidenRange(int min, int max);

}  // namespace rfri
