// CTopoModelDat: the pre-mining vertical stress on one seam under an uneven
// ground surface. The surface load above or below a datum (the mean height
// of the ground above the seam) is spread through the laminated overburden
// by the seam model's over-relaxation and influence kernel, on top of the
// uniform stress at the datum depth.
//
// Life of one object: SetInputPath -> ReadTopoInput -> PrintTopoEcho ->
// RunTopoModel -> WriteTopoStress. Each answers 0 or an error number after
// reporting through the EngineFeedback.
#pragma once

#include <string>

#include "model/engine_arrays.h"
#include "model/engine_feedback.h"
#include "model/model_dat.h"

namespace model {

class CTopoModelDat {
 public:
  CTopoModelDat() = default;
  virtual ~CTopoModelDat() = default;
  CTopoModelDat(const CTopoModelDat&) = delete;
  CTopoModelDat& operator=(const CTopoModelDat&) = delete;
  virtual const char* GetRuntimeClassName() const { return "CTopoModelDat"; }

  // The input file (.tmp); the report is the same path with ".out" in
  // place of ".tmp".
  void SetInputPath(const std::string& path);
  const std::string& ReportPath() const { return reportPath_; }
  void SetFeedback(EngineFeedback* fb) { fb_ = fb ? fb : &nullFeedback_; }
  void SetInfluenceMethod(InfluenceMethod m) { method_ = m; }

  int ReadTopoInput();
  int PrintTopoEcho();
  int RunTopoModel();
  // Appends the seam stress as (nx + 1) x (ny + 1) grid node values, one
  // "\n%f" each, rows y = 1..ny with the row's last value repeated, then
  // the last row once more.
  void WriteTopoStress(std::string& out) const;

  int cancel = 0;
  char title[80] = {};
  int unitCode = 0;
  float modulus = 0, poisson = 0, laminationThickness = 0, lamination = 0;
  float density = 0;
  int nx = 0, ny = 0;
  float width = 0;
  float seamX = 0, seamY = 0;
  float omega = 0, criterion = 0;
  int maxIterations = 0;
  float topoX = 0, topoY = 0, datum = 0, topoWidth = 0;
  int topoNx = 0, topoNy = 0;
  Matrix<double> seamStress;    // [1..nx][1..ny]
  Matrix<double> topoDisp;      // [0..nxt+1][0..nyt+1]
  Matrix<double> topoLoad;      // [1..nxt][1..nyt]: heights, then loads

 private:
  void releaseMatrices();
  std::string inputPath_, reportPath_;
  EngineFeedback nullFeedback_;
  EngineFeedback* fb_ = &nullFeedback_;
  InfluenceMethod method_ = InfluenceMethod::Fast;
};

}  // namespace model
