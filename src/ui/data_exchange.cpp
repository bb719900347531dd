/*
 * Carries out dialog data exchange for one pass in one direction. When loading, it writes fields
 * into controls. When saving, it parses controls into fields and checks ranges and lengths. Every
 * method returns at once after a failure, so the first refusal's control and message are the ones
 * reported.
 */
#include "ui/data_exchange.h"

#include <cmath>
#include <cstdlib>

#include "base/format.h"
#include "base/text.h"
#include "io/answer.h"

namespace ui {

void DataExchange::fail(const Control& c, std::string message) {
  // Only reached while active, so an earlier failure is never overwritten.
  failed_ = &c;
  message_ = std::move(message);
}

void DataExchange::text(Control& c, std::string& value) {
  if (!active()) return;
  if (save_)
    value = c.text;
  else
    c.text = value;
}

void DataExchange::integer(Control& c, int& value) {
  if (!active()) return;
  if (!save_) {
    // Loading never fails; the integer is shown in decimal.
    c.text = std::to_string(value);
    return;
  }
  std::optional<double> v = io::parseNumber(c.text);
  // Refuses non-numbers, fractions and magnitudes above 2147483647. For example, "3.5" fails the
  // trunc test, "3e9" fails the magnitude test, and "12" stores 12.
  if (!v || *v != std::trunc(*v) || std::fabs(*v) > 2147483647.0) return fail(c, "Please enter an integer.");
  value = static_cast<int>(*v);
}

void DataExchange::real(Control& c, double& value) {
  if (!active()) return;
  if (!save_) {
    // Fifteen significant digits, so 0.1 shows as "0.1" rather than its binary tail.
    c.text = base::cformat("%.15g", value);
    return;
  }
  std::optional<double> v = io::parseNumber(c.text);
  if (!v) return fail(c, "Please enter a number.");
  value = *v;
}

void DataExchange::check(Control& c, bool& value) {
  if (!active()) return;
  if (save_)
    value = c.checked;
  else
    c.checked = value;
}

void DataExchange::index(Control& c, int& value) {
  if (!active()) return;
  if (save_)
    value = c.curSel();
  else
    c.setCurSel(value);
}

void DataExchange::rangeInt(const Control& c, int value, int min, int max) {
  // Checks only run when saving; when loading, the value comes from the program, not the person.
  if (!active() || !save_) return;
  if (value < min || value > max) fail(c, base::cformat("Please enter an integer between %d and %d.", min, max));
}

void DataExchange::rangeReal(const Control& c, double value, double min, double max) {
  if (!active() || !save_) return;
  if (value < min || value > max) fail(c, base::cformat("Please enter a number between %g and %g.", min, max));
}

void DataExchange::maxChars(const Control& c, const std::string& value, int count) {
  if (!active() || !save_) return;
  // Counts bytes of the string, not characters.
  if (static_cast<int>(value.size()) > count) fail(c, base::cformat("Please enter no more than %d characters.", count));
}

}  // namespace ui
