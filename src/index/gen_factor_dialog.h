// torv_genFactor: the two-page wizard "Individual Factor Generation/
// Normalization" that turns a factor grid into an index grid (0 to 100).
//
// Page "Grid File" (CGenFactFileTab) chooses the input grid and the output
// file; page "Function" (CGenFactFuncTab) the transfer function, its
// tendency and bounds. On the first page OK reads "Next>>" and "<< Back" is
// disabled; on the second OK reads "OK" and "<< Back" is enabled. After OK
// the input is read again, transformed (factor_transform.h) and saved.
#pragma once

#include <string>

#include "index/factor_transform.h"
#include "ui/tab_dialog.h"

namespace stability {

// What the two pages share.
struct GenFactorState {
  std::string inputFile;
  bool inputReady = false;
  std::string info = "Grid does not specified!";
  std::string outputFile;
  std::string description;
  std::string minText, maxText;  // "%f" of the input's cell range
  int function = 0;              // TransferFunction
  int tendency = 1;              // Tendency
  std::string lower, upper;      // as typed
  bool preview = true;

  // The transform the state describes.
  Transform transform() const;
};

class CGenFactFileTab : public ui::Page {
 public:
  explicit CGenFactFileTab(GenFactorState& state);
  bool onTabChanging() override;
  void onTabActivation(bool activated) override;

  void OnSelectGrid();

 private:
  void show();
  void OnOutputLeft();
  void OnSelectOutput();
  void OnPreview();

  GenFactorState& s_;
  ui::Control* input_;
  ui::Control* info_;
  ui::Control* output_;
  ui::Control* description_;
};

class CGenFactFuncTab : public ui::Page {
 public:
  explicit CGenFactFuncTab(GenFactorState& state);
  bool onTabChanging() override;
  void onTabActivation(bool activated) override;

 private:
  // Bounds from the function chosen (Linear, Exponential: min and max; Step:
  // the middle of the range, the upper field disabled).
  void chooseFunction();
  void read();

  GenFactorState& s_;
  ui::Control* functions_;
  ui::Control* tendency_;
  ui::Control* lower_;
  ui::Control* upper_;
  ui::Control* min_;
  ui::Control* max_;
  ui::Control* preview_;
};

// The wizard's frame with its two pages.
class CGenFactorWizard : public ui::TabDialog {
 public:
  CGenFactorWizard();
  GenFactorState& state() { return state_; }
  ui::Control& backButton() { return *back_; }

 protected:
  void onInitDialog() override;
  // "Next>>" moves on; "OK" closes after the Function page's check.
  void onOK() override;

 private:
  friend class CGenFactFileTab;
  friend class CGenFactFuncTab;
  // The OK caption and "<< Back" as the page shown asks.
  void showButtons(int page);

  GenFactorState state_;
  CGenFactFileTab fileTab_{state_};
  CGenFactFuncTab funcTab_{state_};
  ui::Control* back_ = nullptr;
};

// Reads the input again, transforms it, previews it when asked and saves it.
// False (nothing written) when the input cannot be read or the output not
// written.
bool RunTransformation(const GenFactorState& state);

}  // namespace stability
