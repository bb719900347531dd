// A run's setup: the input it runs, where its files go, how it reports.
#include "model/model_dat.h"

#include <utility>

namespace model {

CModelDat::CModelDat(ModelInput input) : in_(std::move(input)) {
  log_.to = &nullFeedback_;
  // The reader accepted the code; a value built by hand keeps the defaults
  // and is refused when results are converted.
  SetUnitSystem(in_.unitCode, units_);
}

CModelDat::~CModelDat() = default;

void CModelDat::SetFeedback(EngineFeedback* fb) { log_.to = fb ? fb : &nullFeedback_; }

void CModelDat::SetInputTitle(const std::string& t) {
  inputTitle_ = t;
  reportPath_ = t + ".out";
}

std::filesystem::path CModelDat::outputPath(const std::string& suffix) const {
  return workDir_.empty() ? std::filesystem::path(inputTitle_ + suffix) : workDir_ / (inputTitle_ + suffix);
}

int CModelDat::ConvertResultUnits(double& lf, double& sf) {
  UnitSystem u;
  if (!SetUnitSystem(in_.unitCode, u)) {
    fb_->message("Unit Code Out of Range in Input File - PU1\n");
    return 1;
  }
  lf = u.lengthFactor;
  sf = u.stressFactor;
  return 0;
}

RunResult CModelDat::outcome(bool ok, int number, std::vector<std::string> files) {
  return RunResult::of(ok, cancel != 0, number, log_.first, std::move(files));
}

}  // namespace model
