// CModelDat: one run of the laminated stress model (the Ferrok engine).
//
// Up to four parallel flat seams in a laminated overburden, solved step by
// step: each seam's convergence by successive over-relaxation on its fine
// mesh, the coupling between seams and with the free surface through the
// overburden's influence function on averaged meshes, optionally the
// overburden stress from a topographic grid and displacements on an
// off-seam plane. The input is a ModelInput (ReadInputFile); the output is
// a report `<title>.out`, seam files `<title>.f1`.. and `<title>.off`, all
// in the working folder.
//
// Life of one object: ReadInputFile -> CModelDat(input) -> set the title
// and folder -> PrintInputEcho -> RunModel -> destroyed. The two answer a
// RunResult; the solver's internal routines answer 0 or a small error
// number after reporting through the EngineFeedback.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/append_file.h"
#include "model/engine_arrays.h"
#include "model/engine_feedback.h"
#include "model/influence.h"
#include "model/model_input.h"
#include "model/run_result.h"

namespace model {

// Averaging factors (entries 0..3 by level) and iteration thresholds
// (entries 4..7 by level) of the coupling levels.
inline constexpr int kLevelTable[8] = {1, 2, 5, 10, 20, 100, 500, 1000};

// Seconds and counts of one seam (or of all, record 0) per level 0..3.
struct ProfileRecord {
  std::uint32_t loops[4] = {};
  std::uint32_t sorIterations[4] = {};
  std::int64_t sorSeconds[4] = {};
  std::int64_t surfaceSeconds[4] = {};
  std::int64_t interseamSeconds[4] = {};
  std::int64_t offSeamSeconds = 0;
  std::int64_t topographicSeconds = 0;
};

// How the influence sums are evaluated. All compute the same values (to
// rounding, 1e-12 of the largest): Fast takes the FFT convolution where it
// applies and costs less, Fft takes it wherever it applies, Separable the
// tabulated separable sum, Reference the plain loop kept to check the rest.
enum class InfluenceMethod { Fast, Fft, Separable, Reference };

inline FftUse fftUse(InfluenceMethod m) {
  return m == InfluenceMethod::Fast ? FftUse::WhenCheaper : m == InfluenceMethod::Fft ? FftUse::Always : FftUse::Never;
}

class CModelDat {
 public:
  // REQUIRES: `input` came from ReadInputFile (or passes its checks).
  explicit CModelDat(ModelInput input);
  virtual ~CModelDat();
  CModelDat(const CModelDat&) = delete;
  CModelDat& operator=(const CModelDat&) = delete;
  virtual const char* GetRuntimeClassName() const { return "CModelDat"; }

  // The input file; a topographic grid `<title>.top` is also looked for
  // beside it.
  void SetInputPath(const std::string& path) { inputPath_ = path; }
  void SetInputFileName(const std::string& name) { inputFileName_ = name; }
  // The title names every output file (title + ".out", ".f1", ...).
  void SetInputTitle(const std::string& title);
  // Folder of the output and step code files (default: the current folder).
  void SetWorkingFolder(const std::filesystem::path& folder) { workDir_ = folder; }
  void SetFeedback(EngineFeedback* fb);
  void SetInfluenceMethod(InfluenceMethod m) { method_ = m; }

  const ModelInput& input() const { return in_; }
  const UnitSystem& units() const { return units_; }
  int NumberOfSeams() const { return in_.nSeams; }
  const std::string& InputTitle() const { return inputTitle_; }
  const std::string& ReportPath() const { return reportPath_; }

  // Creates the report with the input echo (reading the step code files
  // back). Failure numbers: 1 PI1, 2 PI2, 4 PI4.
  RunResult PrintInputEcho();
  // Runs every step and writes the results. Failed or Cancelled after the
  // engine's message; the report says what happened.
  RunResult RunModel();
  // The factors applied to displacements and stresses as they are written;
  // answers 1 after "Unit Code Out of Range in Input File - PU1\n".
  int ConvertResultUnits(double& lengthFactor, double& stressFactor);

  // The solver's parts (public so they can be checked one by one).
  int InitializeModel();
  int ReadStepCodes(int step);
  int SolveSeamSOR(int seam);  // sweeps used, or -1 on failure / cancel
  int ComputeElementStresses(Matrix<double>& u, Matrix<double>& stress, const Matrix<char>& codes, float thickness);
  void ApplyBoundaryConditions(Matrix<double>& u);
  void AverageToCoarse(int seam, int factor);
  void PropagateStress(const Matrix<double>& source, int ncx, int ncy, double ws, double xs, double ys,
                       Matrix<double>& target, int nx, int ny, double w, double xt, double yt, double d, bool mirror,
                       const char* caption = "Stress Propogating");
  int TopographicStress();
  int SolveTopographicSOR(Matrix<double>& u, const Matrix<double>& load, int nx, int ny, double width);
  int OffSeamDisplacements(int step);
  void RemoteDisplacement(const Matrix<double>& u, int nx, int ny, double w, double xs, double ys, double d,
                          bool mirror);
  int PrintStepProfile(int step);
  int PrintFinalProfile();
  int WriteSeamResults(int step);
  int WriteOffSeamResults(int step);

  // Material law of one code for a strain; 0 or the ES number in `err`.
  double MaterialStress(int m, double strain, double previous, int& err) const;
  double StrainSoftening(int material, double strain) const;
  double BilinearHardening(int material, double strain) const;

  // The run's working arrays (1-based), open to the tests and the
  // benchmarks.
  int cancel = 0;
  Cube<char> codes_;
  Cube<double> disp_;
  Matrix<double> coarse_;
  Cube<double> total_, overburden_, surface_, multiSeam_;
  Matrix<double> offSeam_;
  ProfileRecord profile[kMaxSeams + 1];

 private:
  // Open elements of one seam that closed up during the current step.
  struct ClosedElements {
    std::vector<char> seen;
    long stride = 0;
    int count = 0;
    // True the first time (x, y) is seen in the step.
    bool firstTime(int x, int y) {
      char& f = seen[static_cast<std::size_t>(x * stride + y)];
      if (f) return false;
      f = 1;
      ++count;
      return true;
    }
    void clear() {
      std::fill(seen.begin(), seen.end(), 0);
      count = 0;
    }
  };
  ClosedElements& closedFor(const Matrix<double>& stress);
  struct PendingResult {
    std::string target, part;
    int blocks = 0;  // steps written
  };
  std::filesystem::path outputPath(const std::string& suffix) const;
  // Writes `text` (a step's block; with the header when `create`) to the
  // result file `target` as it grows; false when it cannot be written.
  bool appendResultBlock(const std::string& target, bool create, const std::string& text);
  // Puts the grown result files in place at the end of a run and answers
  // what a failed run left (empty after a success).
  std::string settleResults(bool ok);
  // Appends formatted text to the open report.
  void report(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void progressText(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  RunResult outcome(bool ok, int number, std::vector<std::string> files);
  int runStep(int step);
  int solveStep(int step);
  int runFirstPass(int step);
  int couplePass(int step, int level);
  int solvePass(int step, int level, int& largest);
  int echoTopography();
  void releaseArrays();

  ModelInput in_;
  UnitSystem units_;
  // Derived and scratch values of the run.
  float lamination_ = 0, inSituStress_ = 0;
  int coarseNx_ = 0, coarseNy_ = 0;
  float coarseWidth_ = 0;
  // The topographic grid of the run (topographic flag 1).
  float topoX_ = 0, topoY_ = 0, datum_ = 0, topoWidth_ = 0;
  int topoTotal_ = 0, topoNx_ = 0, topoNy_ = 0;

  std::string inputPath_, inputFileName_, inputTitle_, reportPath_;
  std::filesystem::path workDir_;
  EngineFeedback nullFeedback_;
  FirstMessageLog log_;
  EngineFeedback* fb_ = &log_;
  InfluenceMethod method_ = InfluenceMethod::Fast;
  base::AppendFile report_;
  std::vector<PendingResult> pending_;
  KernelCache kernels_;
  ClosedElements closed_[kMaxSeams + 1];
};

}  // namespace model
