// The model pre-processor: a JSON description of a laminated model (rock
// mass, materials, seams with one seam grid text file per mining step,
// solver and output options) turned into the engine's input file (.inp).
//
// Parameters are given in the units of the description's unit code and
// converted to the engine's consistent units (feet to inches for code 1,
// MegaPascals to Pascals for code 3). Element counts are padded up to the
// engine's multiple of 10 on the east and north sides with the description's
// padding code. The format is documented in the README.
#pragma once

#include <string>
#include <vector>

namespace model {

struct FerrokInput {
  std::string inpText;                   // the input file's text
  std::string topography;                // the .top file to put beside it ("" when none)
  std::vector<std::string> notes;        // what the conversion did (padding, ...), one line each
  int nSeams = 0, nSteps = 0, nx = 0, ny = 0;
};

// Reads the description at `jsonPath` (seam grid files and the topography
// file named relative to its folder). On failure answers false and `error`
// says why: the file, the JSON path of the bad field ("$.seams[0].steps[1]")
// or the seam file and line, and the cause.
bool buildFerrokInput(const std::string& jsonPath, FerrokInput& out, std::string& error);

// buildFerrokInput, then the text checked with the engine's own reader (in a
// scratch folder) and written to `inpPath` through a temporary file; the
// topography grid is copied beside it as <inp stem>.top. Nothing is written
// when any step fails.
bool writeFerrokInput(const std::string& jsonPath, const std::string& inpPath, FerrokInput& out, std::string& error);

}  // namespace model
