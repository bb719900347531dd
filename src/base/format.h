// printf-style formatting into std::string.
//
// The system's messages and file layouts are given as printf formats
// ("%f", "%12.5g", "\nPoint No %i, X = %lf, Y = %lf"); cformat gives them
// exactly printf's semantics without a fixed-size buffer.
#pragma once

#include <cstdarg>
#include <string>

namespace base {

// Formats like snprintf. REQUIRES: the arguments match the format.
std::string cformat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vcformat(const char* fmt, va_list args);

}  // namespace base
