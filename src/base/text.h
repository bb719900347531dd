// Small text helpers shared by every layer.
//
// Numbers typed into dialogs and read from the system's text files are read
// "as a real": the leading number of the text, 0 when there is none (the
// behaviour of atof/atoi). These helpers never throw and never read past the
// text they are given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The leading decimal number of `text` (leading blanks allowed), 0.0 if none.
double leadingReal(std::string_view text);
// The leading integer of `text` (leading blanks allowed), 0 if none; values
// beyond the int range saturate.
int leadingInt(std::string_view text);

// Trims blanks, tabs, CR and LF at both ends.
std::string_view trim(std::string_view text);
// ASCII case-insensitive comparison.
bool iequals(std::string_view a, std::string_view b);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
// Splits at every `sep`; an empty text gives one empty field.
std::vector<std::string> split(std::string_view text, char sep);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

}  // namespace base
