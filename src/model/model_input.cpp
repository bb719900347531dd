// Reading the model input file (.inp) into CModelDat, the unit systems and
// the per-step code files.
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text_lines.h"
#include "model/format_scanner.h"
#include "model/model_dat.h"
#include "model/report_text.h"

namespace model {

namespace {

struct UnitRow {
  const char* entered;     // report line after the unit code
  const char* consistent;  // the report's consistent units
  const char* length;
  const char* stress;
  double lengthFactor, stressFactor;
};

const UnitRow kUnits[4] = {
    {"  - inches and psi,\n  and are listed in this output as consistent units of: \n", "  - inches and psi. \n\n", "in",
     "psi", 1.0, 1.0},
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
  switch (type) {
    case 2:
      if (p[2] == 0) return "Peak Strain";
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

const char* unitEnteredLine(int code) { return code >= 0 && code < 4 ? kUnits[code].entered : ""; }
const char* unitConsistentLine(int code) { return code >= 0 && code < 4 ? kUnits[code].consistent : ""; }

CModelDat::CModelDat() = default;

CModelDat::~CModelDat() {
  if (report_) std::fclose(report_);
}

void CModelDat::SetInputTitle(const std::string& t) {
  inputTitle_ = t;
  reportPath_ = t + ".out";
  seamResultPath_ = t + ".f";
  offSeamPath_ = t + ".off";
}

std::filesystem::path CModelDat::outputPath(const std::string& suffix) const {
  return workDir_.empty() ? std::filesystem::path(inputTitle_ + suffix) : workDir_ / (inputTitle_ + suffix);
}

std::filesystem::path CModelDat::stepFilePath(int step) const {
  const std::string name = base::cformat("STEP%d.CHR", step);
  return workDir_.empty() ? std::filesystem::path(name) : workDir_ / name;
}

int CModelDat::SetUnitSystem() {
  if (unitCode < 0 || unitCode > 3) {
    fb_->message("Unit Code Out of Range in Input File - PU1\n");
    return 1;
  }
  const UnitRow& u = kUnits[unitCode];
  lengthLabel = u.length;
  stressLabel = u.stress;
  lengthFactor = u.lengthFactor;
  stressFactor = u.stressFactor;
  seamColumnLine = base::cformat(
      "%3d,Seam Convergence         ,Total Vertical Stress    ,Surface Effect Stress    ,Multiple Seam Stress     "
      ",Overburden Stress        \n",
      5);
  seamUnitsLine = base::cformat("%3d,%25s,%25s,%25s,%25s,%25s\n", 5, u.length, u.stress, u.stress, u.stress, u.stress);
  return 0;
}

int CModelDat::ConvertResultUnits(double& lf, double& sf) {
  if (unitCode < 0 || unitCode > 3) {
    fb_->message("Unit Code Out of Range in Input File - PU1\n");
    return 1;
  }
  lf = kUnits[unitCode].lengthFactor;
  sf = kUnits[unitCode].stressFactor;
  return 0;
}

// The fine mesh codes of every step: read, kept for the current step in the
// code cube and written to STEP<k>.CHR.
int CModelDat::readCodes(FormatScanner& in) {
  std::string row;
  for (int k = 1; k <= nSteps; ++k) {
    base::AtomicFile out(stepFilePath(k).string());
    for (int s = 1; s <= nSeams_; ++s) {
      Matrix<char>& plane = codes_[s];
      for (int y = ny; y >= 1; --y) {
        row.clear();
        for (int x = 1; x <= nx; ++x) {
          char c;
          if (!in.next(c)) {
            fb_->message("Error reading the fine mesh codes - RI10b\n");
            return 10;
          }
          in.skipSpace();
          plane(x, y) = c;
          row += c;
        }
        row += '\n';
        out.write(row);
      }
    }
    if (!out.commit()) {
      fb_->message("Error writing the fine mesh codes - RI10c\n");
      return 10;
    }
  }
  return 0;
}

int CModelDat::ReadInputFile() {
  codes_.release();
  std::string text;
  if (!base::readTextFile(inputPath_, text)) {
    fb_->message("Error in Opening Input File - RI1a\n");
    return 1;
  }
  FormatScanner in(text);
  auto fail = [&](const std::string& msg, int code) {
    fb_->message(msg);
    codes_.release();
    return code;
  };

  std::string_view titleLine;
  if (!in.line(titleLine)) return fail("Error in Reading Title - RI1a\n", 1);
  std::memset(title, 0, sizeof title);
  titleLine.copy(title, std::min<std::size_t>(titleLine.size(), sizeof title - 1));

  if (in.scan("%12f, %12f, %12f, %3i, %3i\n", &hostPoisson, &hostModulus, &laminationThickness, &nSeams_, &unitCode) <
      5)
    return fail("Error reading the host properties - RI2a\n", 2);
  if (nSeams_ >= 5) return fail("Can Only Specify up to 4 Different Seams - RI2b\n", 2);
  if (nSeams_ <= 0) return fail("The Number of Seams Must be at Least 1 - RI2b\n", 2);
  if (unitCode >= 4) return fail("Can Only Specify a Unit Number up to 4 - RI2c\n", 2);
  if (SetUnitSystem() != 0) return 2;
  // The lamination parameter and the seam equation divide by these.
  if (const std::string e = rockError(hostPoisson, hostModulus, laminationThickness); !e.empty()) return fail(e, 2);

  if (in.scan("%3i\n", &nMaterials) < 1) return fail("Error reading the number of in seam materials - RI3a\n", 3);
  if (nMaterials < 1 || nMaterials > kMaxMaterials)
    return fail("The Number of In Seam Materials Must Be Between 1 and 26 - RI3b\n", 3);

  for (int m = 1; m <= nMaterials; ++m) {
    float* p = materialParam[m];
    if (in.scan("%3i, %12f, %12f, %12f, %12f, %12f\n", &materialType[m], &p[1], &p[2], &p[3], &p[4], &p[5]) < 6)
      return fail("Error reading the in seam material properties - RI4a\n", 4);
    if (materialType[m] < 1 || materialType[m] > 6)
      return fail("The Material Type Number Must Be Between 1 and 6 - RI4b\n", 4);
    if (const char* name = zeroDivisor(materialType[m], p))
      return fail(base::cformat("Material %i: the %s must be non-zero - RI4c\n", m, name), 4);
  }

  if (in.scan("%12f, %3i, %3i, %12f\n", &width, &nx, &ny, &density) < 4)
    return fail("Error reading the general grid information - RI5a\n", 5);
  if (const std::string e = meshError(nx, ny, width); !e.empty()) return fail(e, 5);
  if (!ccubix(codes_, 1, nSeams_, 1, nx, 1, ny, *fb_)) return 5;

  for (int s = 1; s <= nSeams_; ++s) {
    if (in.scan("%f, %f, %f, %12f\n", &seamX[s], &seamY[s], &seamZ[s], &thickness[s]) < 4)
      return fail("Error reading the seam coordinate information - RI6\n", 6);
    if (!(thickness[s] > 0)) return fail(base::cformat("The thickness of seam %i must be positive - RI6b\n", s), 6);
    for (int o = 1; o < s; ++o)
      if (seamZ[o] == seamZ[s])
        return fail(base::cformat("Seams %i and %i lie at the same elevation - RI6c\n", o, s), 6);
  }

  if (in.scan("%12f, %12f, %7i, %3i, %3i, %3i, %3i, %3i\n", &omega, &criterion, &maxIterations, &startStep, &nSteps,
              &surfaceEffects, &offSeam, &topographic) < 8)
    return fail("Error reading the program control parameters - RI7a\n", 7);
  if (nSteps > kMaxSteps) return fail(base::cformat("The Number of Steps Must be Less Than %i - RI7b\n", 20), 7);
  if (nSteps < 1) return fail("The Number of Steps Must be at Least 1 - RI7b\n", 7);
  if (surfaceEffects == 1)
    for (int s = 1; s <= nSeams_; ++s)
      if (seamZ[s] == 0)
        return fail(base::cformat("Seam %i lies at the surface datum; surface effects need it below - RI7c\n", s), 7);

  if (in.scan("%3i, %3i, %3i, %3i\n", &boundary[0], &boundary[1], &boundary[2], &boundary[3]) < 4)
    return fail("Error reading the boundary condition parameters - RI8a\n", 8);
  for (int b : boundary)
    if (b != 0 && b != 1) return fail("The Boundary Conditions must be either a '0' or a '1' - RI8b\n", 8);

  if (offSeam == 1) {
    if (in.scan("%7i, %12f, %3i, %3i, %f, %f, %f\n", &offTotal, &offWidth, &offNx, &offNy, &offX, &offY, &offZ) < 7)
      return fail("Error reading the off-seam grid details - RI9a\n", 9);
    if (offNx * offNy != offTotal || offNx <= 0 || offNy <= 0)
      return fail("Inconsistent Data in the Offseam Input Line - RI9b\n", 9);
    for (int s = 1; s <= nSeams_; ++s)
      if (seamZ[s] == offZ || (surfaceEffects == 1 && -seamZ[s] == offZ))
        return fail(base::cformat("The off-seam plane lies at the level of seam %i or its image - RI9c\n", s), 9);
  }

  if (const int rc = readCodes(in); rc != 0) {
    codes_.release();
    return rc;
  }
  return 0;
}

}  // namespace model
