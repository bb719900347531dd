// Reading the model input file (.inp), the unit systems and the per-step
// code files.
#include "model/model_input.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <optional>

#include "base/atomic_file.h"
#include "base/format.h"
#include "model/report_text.h"

namespace model {

namespace {

// One row per unit code 0..3, indexed directly by the code; the two factors multiply results held
// in consistent units into the units that were entered.
struct UnitRow {
  const char* entered;     // report line after the unit code
  const char* consistent;  // the report's consistent units
  const char* length;
  const char* stress;
  double lengthFactor, stressFactor;
};

// Codes 1 and 3 list results in consistent units that differ from the entered ones, so their
// factors rescale: a 24 in convergence times 1/12 is reported as 2 ft, and 5,000,000 Pa times
// 0.000001 as 5 MPa.
const UnitRow kUnits[4] = {
    {"  - inches and psi,\n  and are listed in this output as consistent units of: \n", "  - inches and psi. \n\n",
     "in", "psi", 1.0, 1.0},
    {"  - feet and psi,\n  but are listed in this output as consistent units of: \n", "  - inches and psi. \n\n", "ft",
     "psi", 1.0 / 12.0, 1.0},
    {"  - meters and Pascals,\n  and are listed in this output as consistent units of: \n",
     "  - meters and Pascals. \n\n", "m", "Pa", 1.0, 1.0},
    {"  - meters and MegaPascals,\n  but are listed in this output as consistent units of: \n",
     "  - meters and Pascals. \n\n", "m", "MPa", 1.0, 0.000001},
};

// The zero divisors each material type must not have: the law divides by
// them. Answers the name of the first one that is zero, or nullptr.
const char* zeroDivisor(int type, const float* p) {
  // Type 1 and any unlisted type have nothing to check and answer nullptr; within a type the tests
  // run in order, so only the first zero divisor is named.
  switch (type) {
    case 2:
      if (p[2] == 0) return "Peak Strain";
      // For example a peak strain of 0.01 and a residual strain of 0.01 give a difference of zero,
      // and this divisor is named.
      if (p[4] - p[2] == 0) return "Residual Strain less the Peak Strain";
      return nullptr;
    case 3:
      return p[2] == 0 ? "Peak Strain" : nullptr;
    case 4:
      if (p[2] == 0) return "Initial Strain";
      if (p[4] == 0) return "Gob Height Factor";
      return nullptr;
    case 5:
      if (p[3] == 0) return "Peak Stress";
      if (p[4] == 0) return "Gob Height Factor";
      if (p[2] - p[1] == 0) return "Final Modulus less the Initial Modulus";
      return nullptr;
    case 6:
      return p[3] == 0 ? "Gob Height Factor" : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// Codes outside 0..3 answer an empty string, so the echo appends nothing for the units instead of
// reading past the table.
const char* unitEnteredLine(int code) { return code >= 0 && code < 4 ? kUnits[code].entered : ""; }
const char* unitConsistentLine(int code) { return code >= 0 && code < 4 ? kUnits[code].consistent : ""; }

// The code is checked before any field is assigned, which is what leaves out untouched on failure.
bool SetUnitSystem(int code, UnitSystem& out) {
  if (code < 0 || code > 3) return false;
  const UnitRow& u = kUnits[code];
  out.code = code;
  out.enteredLine = u.entered;
  out.consistentLine = u.consistent;
  out.lengthLabel = u.length;
  out.stressLabel = u.stress;
  out.lengthFactor = u.lengthFactor;
  out.stressFactor = u.stressFactor;
  // The leading 5 printed with "%3d" is the count of result columns that follow on the line.
  out.seamColumnLine = base::cformat(
      "%3d,Seam Convergence         ,Total Vertical Stress    ,Surface Effect Stress    ,Multiple Seam Stress     "
      ",Overburden Stress        \n",
      5);
  // The convergence column carries the length label and the four stress columns the stress label,
  // e.g. "ft" then "psi" four times for code 1.
  out.seamUnitsLine =
      base::cformat("%3d,%25s,%25s,%25s,%25s,%25s\n", 5, u.length, u.stress, u.stress, u.stress, u.stress);
  return true;
}

std::filesystem::path stepFilePath(const std::filesystem::path& folder, int step) {
  const std::string name = base::cformat("STEP%d.CHR", step);
  // An empty folder gives the bare name, e.g. "STEP3.CHR" for step 3, which resolves against the
  // current folder.
  return folder.empty() ? std::filesystem::path(name) : folder / name;
}

namespace {

// The fine mesh codes of every step, written to STEP<k>.CHR as read.
std::optional<InputError> readCodes(InputReader& r, const ModelInput& in, const std::filesystem::path& folder) {
  FormatScanner& sc = r.scanner();
  std::string row;
  // Each step file holds nSeams blocks of ny lines with nx characters each, in the order the codes
  // appear in the input.
  for (int k = 1; k <= in.nSteps; ++k) {
    base::AtomicFile out(stepFilePath(folder, k).string());
    for (int s = 1; s <= in.nSeams; ++s) {
      // Rows are taken from y = ny down to 1, so the first line of each block is the row with the
      // largest y.
      for (int y = in.ny; y >= 1; --y) {
        r.mark();
        row.clear();
        for (int x = 1; x <= in.nx; ++x) {
          char c;
          // skipSpace after each character means the codes may be packed together or separated by
          // blanks and line ends.
          if (!sc.next(c)) return r.error(10, "Error reading the fine mesh codes - RI10b\n");
          sc.skipSpace();
          row += c;
        }
        row += '\n';
        out.write(row);
      }
    }
    // Each step file is committed before the next is started, so a failure at step k leaves the
    // files of steps 1..k-1 already written.
    if (!out.commit()) {
      // Not the input's fault: say which file could not be written and why.
      const std::string file = stepFilePath(folder, k).string();
      return r.error(10, base::cformat("cannot write %s: %s\nError writing the fine mesh codes - RI10c\n", file.c_str(),
                                       std::strerror(out.error() ? out.error() : EIO)));
    }
  }
  return std::nullopt;
}

}  // namespace

ReadResult<ModelInput> ReadInputFile(const std::string& path, const std::filesystem::path& stepFolder) {
  InputReader r(path);
  // The checks run in the order of the file's lines, and the first failure returns with the error
  // number of the line it concerns (1..9, and 10 for the mesh codes).
  if (!r.load()) return r.openError(1, "Error in Opening Input File - RI1a\n");
  ModelInput in;
  if (!r.title(in.title)) return r.error(1, "Error in Reading Title - RI1a\n");

  if (r.scan("%12f, %12f, %12f, %3i, %3i\n", &in.hostPoisson, &in.hostModulus, &in.laminationThickness, &in.nSeams,
             &in.unitCode) < 5)
    return r.error(2, "Error reading the host properties - RI2a\n");
  if (in.nSeams >= 5) return r.error(2, "Can Only Specify up to 4 Different Seams - RI2b\n");
  if (in.nSeams <= 0) return r.error(2, "The Number of Seams Must be at Least 1 - RI2b\n");
  // Only the upper bound is tested here; a negative code passes this line and is rejected by
  // SetUnitSystem just below with PU1.
  if (in.unitCode >= 4) return r.error(2, "Can Only Specify a Unit Number up to 4 - RI2c\n");
  // The unit system built here is dropped at once; the call only validates the code.
  if (UnitSystem units; !SetUnitSystem(in.unitCode, units))
    return r.error(2, "Unit Code Out of Range in Input File - PU1\n");
  if (!finite({in.hostPoisson, in.hostModulus, in.laminationThickness}))
    return r.error(2, "The Host Properties must be Finite Numbers - RI2e\n");
  // The lamination parameter and the seam equation divide by these.
  if (std::string e = rockError(in.hostPoisson, in.hostModulus, in.laminationThickness); !e.empty())
    return r.error(2, std::move(e));

  if (r.scan("%3i\n", &in.nMaterials) < 1) return r.error(3, "Error reading the number of in seam materials - RI3a\n");
  if (in.nMaterials < 1 || in.nMaterials > kMaxMaterials)
    return r.error(3, "The Number of In Seam Materials Must Be Between 1 and 26 - RI3b\n");

  for (int m = 1; m <= in.nMaterials; ++m) {
    // Row m of materialParam uses slots 1..5 for the parameters; slot 0 stays zero.
    float* p = in.materialParam[m];
    if (r.scan("%3i, %12f, %12f, %12f, %12f, %12f\n", &in.materialType[m], &p[1], &p[2], &p[3], &p[4], &p[5]) < 6)
      return r.error(4, "Error reading the in seam material properties - RI4a\n");
    if (in.materialType[m] < 1 || in.materialType[m] > 6)
      return r.error(4, "The Material Type Number Must Be Between 1 and 6 - RI4b\n");
    if (!finite({p[1], p[2], p[3], p[4], p[5]}))
      return r.error(4, base::cformat("Material %i: the parameters must be finite numbers - RI4d\n", m));
    // For example a type 2 material numbered 1 with a peak strain of 0 stops here with "Material
    // 1: the Peak Strain must be non-zero - RI4c".
    if (const char* name = zeroDivisor(in.materialType[m], p))
      return r.error(4, base::cformat("Material %i: the %s must be non-zero - RI4c\n", m, name));
  }

  if (r.scan("%12f, %3i, %3i, %12f\n", &in.width, &in.nx, &in.ny, &in.density) < 4)
    return r.error(5, "Error reading the general grid information - RI5a\n");
  if (!finite({in.width, in.density}))
    return r.error(5, "The Element Width and Overburden Density must be Finite Numbers - RI5f\n");
  if (std::string e = meshError(in.nx, in.ny, in.width); !e.empty()) return r.error(5, std::move(e));

  for (int s = 1; s <= in.nSeams; ++s) {
    if (r.scan("%f, %f, %f, %12f\n", &in.seamX[s], &in.seamY[s], &in.seamZ[s], &in.thickness[s]) < 4)
      return r.error(6, "Error reading the seam coordinate information - RI6\n");
    if (!finite({in.seamX[s], in.seamY[s], in.seamZ[s], in.thickness[s]}))
      return r.error(6, base::cformat("The Coordinates and Thickness of Seam %i must be Finite Numbers - RI6d\n", s));
    // Written as a negated comparison, so zero and negative thicknesses both fail.
    if (!(in.thickness[s] > 0))
      return r.error(6, base::cformat("The thickness of seam %i must be positive - RI6b\n", s));
    // Each seam is compared only with the earlier ones, so every pair is tested once and the lower
    // number comes first, e.g. seams 1 and 3 both at -300 give "Seams 1 and 3".
    for (int o = 1; o < s; ++o)
      if (in.seamZ[o] == in.seamZ[s])
        return r.error(6, base::cformat("Seams %i and %i lie at the same elevation - RI6c\n", o, s));
  }

  if (r.scan("%12f, %12f, %7i, %3i, %3i, %3i, %3i, %3i\n", &in.omega, &in.criterion, &in.maxIterations, &in.startStep,
             &in.nSteps, &in.surfaceEffects, &in.offSeam, &in.topographic) < 8)
    return r.error(7, "Error reading the program control parameters - RI7a\n");
  if (in.nSteps > kMaxSteps) return r.error(7, base::cformat("The Number of Steps Must be Less Than %i - RI7b\n", 20));
  if (in.nSteps < 1) return r.error(7, "The Number of Steps Must be at Least 1 - RI7b\n");
  if (std::string e = controlError(in.omega, in.criterion, in.maxIterations); !e.empty())
    return r.error(7, std::move(e));
  // Only tested when surfaceEffects is exactly 1; with any other value a seam may sit at elevation
  // 0.
  if (in.surfaceEffects == 1)
    for (int s = 1; s <= in.nSeams; ++s)
      if (in.seamZ[s] == 0)
        return r.error(7,
                       base::cformat("Seam %i lies at the surface datum; surface effects need it below - RI7c\n", s));

  if (r.scan("%3i, %3i, %3i, %3i\n", &in.boundary[0], &in.boundary[1], &in.boundary[2], &in.boundary[3]) < 4)
    return r.error(8, "Error reading the boundary condition parameters - RI8a\n");
  for (int b : in.boundary)
    if (b != 0 && b != 1) return r.error(8, "The Boundary Conditions must be either a '0' or a '1' - RI8b\n");

  // The off-seam line is read only when offSeam is 1; otherwise the off-seam fields keep their
  // zero defaults and the next line is taken as the mesh codes.
  if (in.offSeam == 1) {
    if (r.scan("%7i, %12f, %3i, %3i, %f, %f, %f\n", &in.offTotal, &in.offWidth, &in.offNx, &in.offNy, &in.offX,
               &in.offY, &in.offZ) < 7)
      return r.error(9, "Error reading the off-seam grid details - RI9a\n");
    if (!finite({in.offWidth, in.offX, in.offY, in.offZ}))
      return r.error(9, "The Off-Seam Grid Details must be Finite Numbers - RI9d\n");
    // The total must equal the product of the counts, e.g. 10 by 5 blocks need a total of 50, and
    // both counts must be positive.
    if (in.offNx * in.offNy != in.offTotal || in.offNx <= 0 || in.offNy <= 0)
      return r.error(9, "Inconsistent Data in the Offseam Input Line - RI9b\n");
    for (int s = 1; s <= in.nSeams; ++s)
      if (in.seamZ[s] == in.offZ || (in.surfaceEffects == 1 && -in.seamZ[s] == in.offZ))
        return r.error(9, base::cformat("The off-seam plane lies at the level of seam %i or its image - RI9c\n", s));
  }

  // The codes are read last, so step files are written only after every earlier line has passed
  // its checks.
  if (std::optional<InputError> e = readCodes(r, in, stepFolder)) return std::move(*e);
  return in;
}

}  // namespace model
