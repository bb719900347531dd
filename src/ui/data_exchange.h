// ui::DataExchange: moving values between a dialog's controls and its own
// fields, with the checks of the host's dialog framework. A dialog's
// doDataExchange calls one exchange per field; when saving, the first value
// refused stops the exchange and names its control and message.
//
//   void doDataExchange(ui::DataExchange& dx) override {
//     dx.integer(*countX_, countX);
//     dx.rangeInt(*countX_, countX, 1, 2000);
//     dx.text(*title_, title);
//   }
#pragma once

#include <string>

#include "ui/control.h"

namespace ui {

class DataExchange {
 public:
  explicit DataExchange(bool save) : save_(save) {}

  bool saving() const { return save_; }
  bool failed() const { return failed_ != nullptr; }
  const Control* failedControl() const { return failed_; }
  const std::string& message() const { return message_; }

  void text(Control& c, std::string& value);
  // A whole number; refused: "Please enter an integer."
  void integer(Control& c, int& value);
  // A number; refused: "Please enter a number."
  void real(Control& c, double& value);
  void check(Control& c, bool& value);
  // The chosen radio button / selected list item, -1 for none.
  void index(Control& c, int& value);

  // Range checks, run after the exchange of the same control.
  // "Please enter an integer between %d and %d."
  void rangeInt(const Control& c, int value, int min, int max);
  // "Please enter a number between %g and %g."
  void rangeReal(const Control& c, double value, double min, double max);
  // "Please enter no more than %d characters."
  void maxChars(const Control& c, const std::string& value, int count);

 private:
  bool active() const { return !failed(); }
  void fail(const Control& c, std::string message);

  bool save_;
  const Control* failed_ = nullptr;
  std::string message_;
};

}  // namespace ui
