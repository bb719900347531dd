// Pieces of text and checks that the seam model and the overburden model
// share: the unit lines of the report, the head of the input echo, the
// topographic grid details, the mesh and rock checks of the readers, and
// writing the echo.
#pragma once

#include <initializer_list>
#include <string>

#include "model/engine_feedback.h"

namespace model {

// The two report lines of a unit code (0..3; empty otherwise).
const char* unitEnteredLine(int code);
const char* unitConsistentLine(int code);

// Title, the axes note and the rock mass lines (Poisson's ratio, modulus,
// layer thickness) that start every echo.
std::string echoHead(const char* title, float poisson, float modulus, float thickness);

// "  TOPOGRAPHIC GRID DETAILS" and its lines (the datum on two of them).
std::string topographyDetails(float x0, float y0, float datum, float width, int nx, int ny);

// The reader's message for a bad fine mesh line (counts not multiples of
// 10, zero width, zero or negative counts), or empty when it is usable.
std::string meshError(int nx, int ny, float width);

// The message for host rock that the seam equation cannot use (modulus or
// lamination thickness not positive, Poisson's ratio not within -1..1), or
// empty.
std::string rockError(float poisson, float modulus, float thickness);

// True when every value is a number other than an infinity.
bool finite(std::initializer_list<double> values);

// The message for over-relaxation controls that cannot mean anything (a
// factor outside (0, 2), a criterion that is not a finite number, no
// sweeps allowed), or empty.
std::string controlError(float omega, float criterion, int maxIterations);

// Says which file could not be written and why (after the coded message).
void tellWhyNotWritten(const std::string& path, const std::string& why, EngineFeedback& fb);

// Writes the echo `text` as the report `path`: 0, or 1 ("Error in Opening
// Output File - PI1\n") or 2 ("Trouble Printing Input File - PI2\n").
int writeEcho(const std::string& path, const std::string& text, EngineFeedback& fb);

}  // namespace model
