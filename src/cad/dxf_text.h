// Text values in DXF files.
//
// A DXF value is one line: a text holding a line break would break the
// file's structure, so control characters travel in caret form ("^J" for a
// line feed). R2000 files are 8-bit; characters beyond ASCII travel as
// "\U+XXXX" escapes. Inside the drawing texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace cad {

// The UTF-8 text of a DXF value: "\U+XXXX" escapes and the caret forms of
// tab, line feed and carriage return resolved; bytes that are not UTF-8
// taken as characters of code page 1252 (what 8-bit files are written in).
std::string decodeDxfText(std::string_view value);

// `text` with every byte that is not part of a UTF-8 character taken as a
// character of code page 1252: always valid UTF-8.
std::string toUtf8(std::string_view text);

// Appends `text` as a one-line DXF value in ASCII: characters beyond ASCII
// (bytes that are not UTF-8 taken as Latin-1) as "\U+XXXX", control
// characters in caret form.
void encodeDxfText(std::string_view text, std::string& out);

}  // namespace cad
