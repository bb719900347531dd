// CModelDat: the laminated stress model (the Ferrok engine) for one run.
//
// Up to four parallel flat seams in a laminated overburden, solved step by
// step: each seam's convergence by successive over-relaxation on its fine
// mesh, the coupling between seams and with the free surface through the
// overburden's influence function on averaged meshes, optionally the
// overburden stress from a topographic grid and displacements on an
// off-seam plane. Input is one `.inp` file; output is a report `<title>.out`,
// seam files `<title>.f1`.. and `<title>.off`, all in the working folder.
//
// Life of one object: set the paths -> ReadInputFile -> PrintInputEcho ->
// RunModel -> destroyed. Routines answer 0 on success or a small error
// number after reporting through the EngineFeedback.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "model/engine_arrays.h"
#include "model/engine_feedback.h"

namespace model {

inline constexpr int kMaxSeams = 4;
inline constexpr int kMaxSteps = 20;
inline constexpr int kMaxMaterials = 26;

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

// How the influence sums are evaluated. Both compute the same values (to
// rounding); Reference is the plain loop kept to check the fast one.
enum class InfluenceMethod { Fast, Reference };

class CModelDat {
 public:
  CModelDat();
  virtual ~CModelDat();
  CModelDat(const CModelDat&) = delete;
  CModelDat& operator=(const CModelDat&) = delete;
  virtual const char* GetRuntimeClassName() const { return "CModelDat"; }

  void SetInputPath(const std::string& path) { inputPath_ = path; }
  void SetInputFileName(const std::string& name) { inputFileName_ = name; }
  // The title names every output file (title + ".out", ".f1", ...).
  void SetInputTitle(const std::string& title);
  // Folder for the output and step code files (default: the current folder).
  void SetWorkingFolder(const std::filesystem::path& folder) { workDir_ = folder; }
  void SetFeedback(EngineFeedback* fb) { fb_ = fb ? fb : &nullFeedback_; }
  void SetInfluenceMethod(InfluenceMethod m) { method_ = m; }

  int NumberOfSeams() const { return nSeams_; }
  const std::string& InputTitle() const { return inputTitle_; }
  const std::string& ReportPath() const { return reportPath_; }

  // Part of the run that the command line and the tests look at.
  int ReadInputFile();
  int SetUnitSystem();
  // The factors applied to displacements and stresses as they are written;
  // answers 1 after "Unit Code Out of Range in Input File - PU1\n".
  int ConvertResultUnits(double& lengthFactor, double& stressFactor);
  int PrintInputEcho();
  int RunModel();
  void ReleaseCodes() { codes_.release(); }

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

  // Model data, in the input file's terms. Seams and materials 1-based.
  int cancel = 0;
  char title[80] = {};
  int nSeams_ = 0, nSteps = 0, unitCode = 0, nMaterials = 0;
  float hostModulus = 0, hostPoisson = 0, laminationThickness = 0, lamination = 0;
  int materialType[kMaxMaterials + 1] = {};
  float materialParam[kMaxMaterials + 1][6] = {};
  float density = 0, inSituStress = 0;
  int nx = 0, ny = 0;
  float width = 0;
  int coarseNx = 0, coarseNy = 0;
  float coarseWidth = 0;
  float seamX[kMaxSeams + 1] = {}, seamY[kMaxSeams + 1] = {}, seamZ[kMaxSeams + 1] = {};
  float thickness[kMaxSeams + 1] = {};
  float omega = 0, criterion = 0;
  int maxIterations = 0, startStep = 0;
  int surfaceEffects = 0, topographic = 0, offSeam = 0;
  float offX = 0, offY = 0, offZ = 0, offWidth = 0;
  int offTotal = 0, offNx = 0, offNy = 0;
  float topoX = 0, topoY = 0, datum = 0, topoWidth = 0;
  int topoTotal = 0, topoNx = 0, topoNy = 0;
  int boundary[4] = {};  // north, east, south, west
  std::string seamColumnLine, seamUnitsLine, lengthLabel, stressLabel;
  double lengthFactor = 1, stressFactor = 1;

  Cube<char> codes_;
  Cube<double> disp_;
  Matrix<double> coarse_;
  Cube<double> total_, overburden_, surface_, multiSeam_;
  Matrix<double> offSeam_;
  ProfileRecord profile[kMaxSeams + 1];

 private:
  std::filesystem::path outputPath(const std::string& suffix) const;
  std::filesystem::path stepFilePath(int step) const;
  // Appends formatted text to the open report.
  void report(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void progressText(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int readCodes(class FormatScanner& in);
  int checkModelData();
  int runStep(int step);
  int runFirstPass(int step);
  int couplePass(int step, int level);
  int solvePass(int step, int level, int& largest);
  int echoTopography();
  void releaseArrays();

  std::string inputPath_, inputFileName_, inputTitle_, reportPath_, sparePath_, seamResultPath_, offSeamPath_;
  std::filesystem::path workDir_;
  EngineFeedback nullFeedback_;
  EngineFeedback* fb_ = &nullFeedback_;
  InfluenceMethod method_ = InfluenceMethod::Fast;
  std::FILE* report_ = nullptr;
};

}  // namespace model
