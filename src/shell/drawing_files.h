// Reading and writing the session's drawings as files, with the errors
// printed on the command line.
#pragma once

#include <string>

#include "cad/drawing.h"

namespace shell {

class CommandLine;

// Reads the drawing and makes it current; false (the error printed) when
// it cannot be read.
bool openDrawingFile(const std::string& path);
// Writes the drawing to `path` and makes that its file; false (the error
// printed) when it cannot be written.
bool saveDrawing(CommandLine& cl, cad::Drawing& drawing, const std::string& path);

}  // namespace shell
