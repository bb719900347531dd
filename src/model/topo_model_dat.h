// CTopoModelDat: the pre-mining vertical stress on one seam under an uneven
// ground surface. The surface load above or below a datum (the mean height
// of the ground above the seam) is spread through the laminated overburden
// by the seam model's over-relaxation and influence kernel, on top of the
// uniform stress at the datum depth.
//
// Life of one object: ReadTopoInput -> CTopoModelDat(input) ->
// PrintTopoEcho -> RunTopoModel -> WriteTopoStress. The echo and the run
// answer a RunResult after reporting through the EngineFeedback.
#pragma once

#include <string>
#include <vector>

#include "model/engine_arrays.h"
#include "model/engine_feedback.h"
#include "model/input_reader.h"
#include "model/model_dat.h"
#include "model/run_result.h"

namespace model {

// The overburden model's input (.tmp) as a value.
struct TopoInput {
  std::string path;   // the input file; the report is beside it (".out")
  std::string title;  // line 1, at most 79 characters
  int unitCode = 0;   // 0..3 (echo only)
  float modulus = 0, poisson = 0, laminationThickness = 0;
  float density = 0;  // vertical stress gradient
  // Seam (output) mesh.
  int nx = 0, ny = 0;
  float width = 0;
  float seamX = 0, seamY = 0;
  // Over-relaxation controls.
  float omega = 0, criterion = 0;
  int maxIterations = 0;
  // Topographic grid, its origin relative to the seam grid; the datum is
  // the mean height of the ground above the seam.
  float topoX = 0, topoY = 0, datum = 0, topoWidth = 0;
  int topoNx = 0, topoNy = 0;
  Matrix<double> heights;  // [1..topoNx][1..topoNy]
};

// Reads and checks the overburden input file `path` (same messages and
// numbers as the model input's reader). An allocation failure is reported
// on `fb` and comes back with no message of its own.
ReadResult<TopoInput> ReadTopoInput(const std::string& path, EngineFeedback* fb = nullptr);

// The report path of an input path: ".tmp" (any case) replaced by ".out",
// else ".out" added.
std::string topoReportPath(const std::string& inputPath);

// How the surface load's displacements are solved: the over-relaxation
// sweeps (the dialog's solver) or multigrid (the same equations, solved to
// a hundredth of the criterion in a few dozen cycles).
enum class TopoSolver { Sor, Multigrid };

class CTopoModelDat {
 public:
  explicit CTopoModelDat(TopoInput input);
  virtual ~CTopoModelDat() = default;
  CTopoModelDat(const CTopoModelDat&) = delete;
  CTopoModelDat& operator=(const CTopoModelDat&) = delete;
  virtual const char* GetRuntimeClassName() const { return "CTopoModelDat"; }

  const TopoInput& input() const { return in_; }
  const std::string& ReportPath() const { return reportPath_; }
  void SetFeedback(EngineFeedback* fb) { log_.to = fb ? fb : &nullFeedback_; }
  void SetInfluenceMethod(InfluenceMethod m) { method_ = m; }
  void SetSolver(TopoSolver s) { solver_ = s; }

  // Creates the report with the input echo: 1 PI1, 2 PI2.
  RunResult PrintTopoEcho();
  // Solves the surface load and spreads it to the seam.
  RunResult RunTopoModel();
  // Appends the seam stress as (nx + 1) x (ny + 1) grid node values, one
  // "\n%f" each, rows y = 1..ny with the row's last value repeated, then
  // the last row once more.
  void WriteTopoStress(std::string& out) const;

  int cancel = 0;
  float lamination = 0;
  Matrix<double> seamStress;  // [1..nx][1..ny]
  Matrix<double> topoDisp;    // [0..nxt+1][0..nyt+1]
  Matrix<double> topoLoad;    // [1..nxt][1..nyt]: heights, then loads

 private:
  RunResult outcome(bool ok, int number, std::vector<std::string> files);
  TopoInput in_;
  std::string reportPath_;
  EngineFeedback nullFeedback_;
  FirstMessageLog log_;
  EngineFeedback* fb_ = &log_;
  // The separable sum: the surface grid's spread to one seam is a small
  // part of the run, and its results stay the bytes they have always been.
  InfluenceMethod method_ = InfluenceMethod::Separable;
  TopoSolver solver_ = TopoSolver::Sor;
};

}  // namespace model
