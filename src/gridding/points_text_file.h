// Survey points from a plain text file: one sample per line, x, y and z.
//
// Line rules: the fields are separated by "," when the line holds a comma,
// otherwise by a blank. The line is trimmed at both ends and every run of
// blanks shrinks to one blank before it is split. A line of exactly three
// fields is a sample (each field read as a real: its leading number, 0 when
// there is none); any other line is skipped without a word. A line whose
// numbers are not finite (nan, inf, 1e309) gives no sample: such a sample
// would poison every sum it enters; a file holding one is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gridding/point_samples.h"

namespace gridding {

// The sample a line gives, or nothing.
std::optional<geom::Point3d> parseSampleLine(std::string_view line);

// Appends the samples of every line of the file, in file order. False when
// the file cannot be opened; `error` then holds the system's error code.
// False too, with `error` EDOM and the line's number in `notFiniteLine`,
// when a sample line holds a number that is not finite.
bool readSampleFile(const std::string& fileName, SampleList& out, unsigned& error, size_t* notFiniteLine = nullptr);

}  // namespace gridding
