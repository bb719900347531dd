// Reading the seam grid text file that the seam grid page writes: the
// element codes of one seam for one mining step.
//
//   line 1:   nX,nY,origin x,origin y
//   then nY lines of exactly nX one-character codes, the top row first.
//
// A line may end in LF or CR LF. Blank lines after the last row are
// allowed; anything else after it is refused.
#pragma once

#include <string>
#include <vector>

#include "model/input_reader.h"

namespace model {

struct SeamGridText {
  int nX = 0, nY = 0;
  double originX = 0, originY = 0;
  std::vector<std::string> rows;  // nY rows of nX codes, the top row first
};

// The file read and checked; an error names the file and the line
// (InputError::describe()), with number 1 and an empty code.
ReadResult<SeamGridText> readSeamGridText(const std::string& path);

}  // namespace model
