// torv_ferrok: pick a model input file, read and echo it, and run the
// laminated stress engine on it from the drawing.
//
// dlg_ferrok ("Ferrok Stress Calculation") holds the chosen input and the
// model read from it; "&Run" hands the model to the command only when the
// file was read and echoed ("ready"). The run's report, step code files
// and seam result files go beside the input file.
#pragma once

#include <memory>
#include <string>

#include "model/model_dat.h"
#include "ui/dialog.h"

namespace stress {

class dlg_ferrok : public ui::Dialog {
 public:
  dlg_ferrok();

  // "&Select File": the file dialog, then ReadFile.
  void OnSelectFile();
  // Reads and echoes `path`; on success the dialog is ready.
  bool ReadFile(const std::string& path);

  bool Ready() const { return ready_; }
  const std::string& Path() const { return path_; }
  // The model read, after the dialog closed with "&Run" (null otherwise).
  std::unique_ptr<model::CModelDat> TakeModel() { return std::move(model_); }

 protected:
  // "&Run".
  void onOK() override;
  // "&Exit": drops a model that was read.
  void onCancel() override;

 private:
  std::unique_ptr<model::CModelDat> model_;
  std::string path_;
  bool ready_ = false;
  ui::Control* pathField_ = nullptr;
};

// Runs a model that was read and echoed: the go-ahead prompt, the run with
// its progress window (the break key or the window's Cancel stops it), and
// the message box with the outcome. Answers whether the run succeeded.
bool RunFerrokModel(model::CModelDat& m);

// The command.
void torv_ferrok();

}  // namespace stress
