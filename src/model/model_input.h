// The laminated model's input (.inp) as a value: read and checked once by
// ReadInputFile, then handed to a CModelDat for the run.
//
// Seams and materials keep the model's 1-based numbering (index 0 unused).
// Lengths and stresses are in the consistent units the pre-processor wrote;
// the unit code only says how results are labelled and scaled.
#pragma once

#include <filesystem>
#include <string>

#include "model/input_reader.h"

namespace model {

inline constexpr int kMaxSeams = 4;
inline constexpr int kMaxSteps = 20;
inline constexpr int kMaxMaterials = 26;

struct ModelInput {
  std::string title;  // line 1, at most 79 characters
  // Host rock (the laminated overburden) and the model's size.
  float hostPoisson = 0, hostModulus = 0, laminationThickness = 0;
  int nSeams = 0, unitCode = 0, nMaterials = 0;
  // Material m: type 1..6 and parameters p1..p5 (materialParam[m][1..5]).
  int materialType[kMaxMaterials + 1] = {};
  float materialParam[kMaxMaterials + 1][6] = {};
  // Fine mesh: square elements of `width`, nx x ny of them on every seam.
  float width = 0, density = 0;
  int nx = 0, ny = 0;
  // Seam s: global position of its local origin and its mining height.
  float seamX[kMaxSeams + 1] = {}, seamY[kMaxSeams + 1] = {}, seamZ[kMaxSeams + 1] = {};
  float thickness[kMaxSeams + 1] = {};
  // Program control.
  float omega = 0, criterion = 0;
  int maxIterations = 0, startStep = 0, nSteps = 0;
  int surfaceEffects = 0, offSeam = 0, topographic = 0;
  int boundary[4] = {};  // north, east, south, west: 1 symmetry line, 0 rigid
  // Off-seam plane (read only when offSeam is 1).
  float offX = 0, offY = 0, offZ = 0, offWidth = 0;
  int offTotal = 0, offNx = 0, offNy = 0;
};

// How results are labelled and scaled for a unit code (0..3).
struct UnitSystem {
  int code = 0;
  const char* enteredLine = "";     // report line after the unit code
  const char* consistentLine = "";  // the report's consistent units
  std::string lengthLabel, stressLabel;
  double lengthFactor = 1, stressFactor = 1;
  std::string seamColumnLine, seamUnitsLine;  // lines 2 and 3 of a seam result file
};

// The unit system of `code`; false (and `out` untouched) for a code
// outside 0..3, whose message is "Unit Code Out of Range in Input File - PU1\n".
bool SetUnitSystem(int code, UnitSystem& out);

// Reads and checks the model input file `path` and writes the step code
// files STEP<k>.CHR into `stepFolder` (the current folder when empty).
// The first failed check comes back as the error, with the message the
// engine shows for it, its code ("RI5b"), number (1..10) and line.
ReadResult<ModelInput> ReadInputFile(const std::string& path, const std::filesystem::path& stepFolder = {});

// Path of the step code file of step k in `folder`.
std::filesystem::path stepFilePath(const std::filesystem::path& folder, int step);

}  // namespace model
