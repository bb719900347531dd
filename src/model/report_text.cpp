/*
 * Builds the fixed-format text of the input echo's head and its topographic grid section. Checks
 * the mesh, rock and over-relaxation inputs, each answering a coded message or an empty string.
 * Writes a finished echo through base::AtomicFile, sending any failure to the engine feedback.
 */
#include "model/report_text.h"

#include <cmath>
#include <cstdio>

#include "base/atomic_file.h"
#include "base/format.h"

namespace model {

std::string echoHead(const char* title, float poisson, float modulus, float thickness) {
  std::string out = base::cformat("%s\n", title);
  out += "  IN THE FOLLOWING X,Y,Z REFER TO GLOBAL AXES OR COORDINATES\n";
  out += "  AND X1,X2,X3 OR 1,2,3 REFER TO LOCAL AXES OR COORDINATES\n\n";
  out += "  ROCK MASS PROPERTIES\n\n";
  out += base::cformat("  POISSONS RATIO        - %f\n", poisson);
  out += base::cformat("  MODULUS OF ELASTICITY - %f\n", modulus);
  out += base::cformat("  LAYER THICKNESS       - %f\n", thickness);
  return out;
}

std::string topographyDetails(float x0, float y0, float datum, float width, int nx, int ny) {
  std::string out = "  TOPOGRAPHIC GRID DETAILS\n\n";
  out += base::cformat("  X COORDINATE OF TOPOGRAPHIC GRID ORIGIN    -- %f\n", x0);
  out += base::cformat("  Y COORDINATE OF TOPOGRAPHIC GRID ORIGIN    -- %f\n", y0);
  out += base::cformat("  Z DATUM OF TOPOGRAPHIC GRID                -- %f\n", datum);
  out += base::cformat("  DISTANCE ABOVE SEAM 1 OF TOPOGRAPHIC DATUM -- %f\n", datum);
  out += base::cformat("  WIDTH OF TOPOGRAPHIC BLOCKS                -- %f\n", width);
  out += base::cformat("  NO. OF TOPOGRAPHIC BLOCKS ALONG X AXIS     -- %i\n", nx);
  out += base::cformat("  NO. OF TOPOGRAPHIC BLOCKS ALONG Y AXIS     -- %i\n", ny);
  out += "\n";
  return out;
}

std::string meshError(int nx, int ny, float width) {
  // Divisibility is tested first, and 0 or -10 pass it, so a count of 0 with a positive width
  // reaches the RI5d message; a count of 15 gets RI5b whatever the width.
  if (nx % 10 != 0 || ny % 10 != 0) return base::cformat("Fine mesh size must be divisible by %i - RI5b\n", 10);
  // Written as a negation so that a NaN width is refused too.
  if (!(width > 0)) return "Element width must be non-zero - RI5c\n";
  if (nx <= 0) return "The number of X elements must be non-zero - RI5d\n";
  if (ny <= 0) return "The number of Y elements must be non-zero - RI5e\n";
  return {};
}

std::string rockError(float poisson, float modulus, float thickness) {
  // A NaN in any value fails these comparisons and gets the message. A Poisson's ratio of exactly
  // 1 or -1 is refused, which keeps 1 - ν² in the lamination factor of InitializeModel above zero.
  if (modulus > 0 && thickness > 0 && std::fabs(poisson) < 1) return {};
  return "The host modulus and lamination thickness must be positive and Poisson's ratio between -1 and 1 - RI2d\n";
}

bool finite(std::initializer_list<double> values) {
  // NaN and both infinities fail; an empty list gives true.
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

std::string controlError(float omega, float criterion, int maxIterations) {
  // The negated range test also refuses a NaN factor; 0 and 2 themselves are refused.
  if (!(omega > 0 && omega < 2)) return "The Over-Relaxation Factor must be Between 0 and 2 - RI7d\n";
  if (!std::isfinite(criterion)) return "The Convergence Criterion must be a Finite Number - RI7e\n";
  if (maxIterations <= 0) return "The Maximum Number of Iterations must be at Least 1 - RI7f\n";
  return {};
}

void tellWhyNotWritten(const std::string& path, const std::string& why, EngineFeedback& fb) {
  fb.message(path + ": " + why + "\n");
}

int writeEcho(const std::string& path, const std::string& text, EngineFeedback& fb) {
  base::AtomicFile f(path);
  // Each coded message is followed by the file and the system's reason.
  auto fail = [&](const char* coded, int rc) {
    fb.message(coded);
    tellWhyNotWritten(path, f.whyFailed(), fb);
    return rc;
  };
  if (!f.ok()) return fail("Error in Opening Output File - PI1\n", 1);
  // The write is judged only afterwards, through ok() and a flush that must succeed, so any write
  // error shows up before commit.
  f.write(text);
  // Trouble writing the echo is PI2; a report that cannot be put in place
  // (the rename over the target fails) was not created: PI1.
  if (!f.ok() || std::fflush(f.stream()) != 0) return fail("Trouble Printing Input File - PI2\n", 2);
  // Commit is reached only after a clean write, so a failed echo returns before anything is put in
  // place.
  if (!f.commit()) return fail("Error in Opening Output File - PI1\n", 1);
  return 0;
}

}  // namespace model
