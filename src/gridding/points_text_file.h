// Survey points from a plain text file: one sample per line, x, y and z.
//
// Line rules: the fields are separated by "," when the line holds a comma,
// otherwise by blanks or tabs. The line is trimmed at both ends and every
// run of blanks and tabs shrinks to one blank before it is split. A line of
// three numbers is a sample; so is a line of three numbers and a name (a
// fourth field that is not a number), as survey listings often carry the
// hole's name. Everything else is skipped and counted, never read as a zero:
//   - the first line holding text, when none of its fields is a number
//     ("x y z", "X,Y,Z,Name"), is a header;
//   - a line of three or four fields whose x, y or z is not a number (or is
//     not finite: nan and inf would poison every sum they enter) is named
//     by its line number;
//   - any other line (two fields, four numbers, five fields ...) is skipped.
// Empty lines are passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gridding/point_samples.h"

namespace gridding {

enum class SampleLineKind { Sample, Empty, Header, NotNumbers, OtherFields };

struct SampleLine {
  SampleLineKind kind = SampleLineKind::Empty;
  geom::Point3d point;  // for a sample
};

// What one line holds. `first`: no line with text came before it (only then
// can it be a header).
SampleLine classifySampleLine(std::string_view line, bool first);

// The sample a line gives, or nothing (a line anywhere but first).
std::optional<geom::Point3d> parseSampleLine(std::string_view line);

// What a file's reading skipped, for the notes printed after it.
struct SampleFileReport {
  int headerLine = 0;                // the header's line number; 0: none
  std::vector<int> notNumberLines;   // lines whose fields are not numbers
  int otherSkipped = 0;              // lines of another number of fields
  int skipped() const { return static_cast<int>(notNumberLines.size()) + otherSkipped; }
};

// Appends the samples of every line of the file, in file order. False when
// the file cannot be opened (a folder, a missing file); `error` then holds
// the system's error code.
bool readSampleFile(const std::string& fileName, SampleList& out, unsigned& error,
                    SampleFileReport* report = nullptr);

// The lines that tell the user what was skipped, each starting with "\n";
// empty when nothing was. At most `listed` line numbers are named.
std::string sampleFileNotes(const std::string& fileName, const SampleFileReport& report, int listed = 5);

}  // namespace gridding
