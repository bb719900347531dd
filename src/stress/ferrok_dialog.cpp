#include "stress/ferrok_dialog.h"

#include <filesystem>
#include <utility>

#include "base/format.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/prompts.h"
#include "stress/host_engine_feedback.h"
#include "ui/common_dialogs.h"

namespace stress {

namespace {

constexpr const char* kFileGroup = "Input File Name: (.inp)";

}  // namespace

dlg_ferrok::dlg_ferrok() : Dialog("Ferrok Stress Calculation") {
  beginGroup(kFileGroup);
  pathField_ = &addEdit(kFileGroup);
  pathField_->readOnly = true;
  addButton("&Select File").onClick = [this] { OnSelectFile(); };
  endGroup();
  okButton()->label = "&Run";
  cancelButton()->label = "&Exit";
}

void dlg_ferrok::OnSelectFile() {
  ready_ = false;
  ui::FileDialogOptions o;
  o.open = true;
  o.filter = "Input Files (*.inp)|*.inp|All Files (*.*)|*.*||";
  o.defaultExt = "inp";
  o.folder = host::FileDialogFolder();
  const std::optional<std::string> chosen = ui::askFile(o);
  if (!chosen) return;
  host::RememberFolderOf(*chosen);
  ReadFile(*chosen);
}

bool dlg_ferrok::ReadFile(const std::string& path) {
  ready_ = false;
  model_.reset();
  const std::filesystem::path p(path);
  // The run's files go beside the input, where the transfer dialog finds
  // the results.
  const std::filesystem::path folder = p.parent_path();
  model::ReadResult<model::ModelInput> input = model::ReadInputFile(path, folder);
  if (!input) {
    if (!input.error().message.empty()) host::messageBox(input.error().message);
    // A step code file that cannot be written is no fault of the input.
    if (input.error().code != "RI10c") host::messageBox("The Input File was not the Correct Format - OFO1");
    return false;
  }
  auto m = std::make_unique<model::CModelDat>(std::move(*input));
  m->SetInputPath(path);
  m->SetInputFileName(p.filename().string());
  m->SetInputTitle(p.stem().string());
  m->SetWorkingFolder(folder);
  host::messageBox("The Input File was Successfully Read");
  HostEngineFeedback fb;
  m->SetFeedback(&fb);
  const model::RunResult echo = m->PrintInputEcho();
  m->SetFeedback(nullptr);
  if (!echo) {
    host::messageBox("Could not Write the Output File - OFO2");
    return false;
  }
  model_ = std::move(m);
  path_ = path;
  pathField_->text = path;
  ready_ = true;
  return true;
}

void dlg_ferrok::onOK() {
  if (!ready_ || !model_) {
    host::messageBox("Sorry, Not Ready to run yet!");
    return;
  }
  endDialog(host::kIdOk);
}

void dlg_ferrok::onCancel() {
  model_.reset();
  ready_ = false;
  endDialog(host::kIdCancel);
}

bool RunFerrokModel(model::CModelDat& m) {
  // Whatever the answer, the run starts.
  host::GetString("\n Ferrok Stress Calculation is ready to run, <Enter> to continue ...");
  HostEngineFeedback fb;
  m.SetFeedback(&fb);
  const model::RunResult run = m.RunModel();
  fb.destroy();
  m.SetFeedback(nullptr);
  std::string text;
  if (!run) {
    text = "Ferrok was finished unsuccessfully!";
    // A run stopped with Cancel (or the break key) says so: the channel may
    // show no trace of the key itself, and a failure reads the same.
    if (run.status == model::RunResult::Status::Cancelled) text += "\nThe run was cancelled.";
    // What became of the result files: a failed run never leaves them
    // looking complete.
    if (!run.note.empty()) text += "\n" + run.note;
  } else {
    text = "Ferrok was finished successfully!\nResults were saved to File(s):";
    for (int s = 1; s <= m.NumberOfSeams(); ++s)
      text += base::cformat("\n\t<%s.f%d> for Seam %d", m.InputTitle().c_str(), s, s);
    text += "\nTo transfer results to stability grid files:\n\t Stability Model -> Transfer Ferrok/Mulsim Results";
  }
  host::messageBox(text);
  return run.ok();
}

void torv_ferrok() {
  dlg_ferrok dlg;
  if (dlg.doModal() != host::kIdOk) return;
  std::unique_ptr<model::CModelDat> m = dlg.TakeModel();
  if (m) RunFerrokModel(*m);
}

}  // namespace stress
