/*
 * Runs a modal dialog that edits a CColorRainbow held by reference. The constructor builds the
 * fields, buttons and swatch list, and binds each button to a member that changes rainbow_ and
 * then calls refresh. onInitDialog seeds rainbow_ from the handed-in schema, or else from the
 * remembered colour list. refresh rewrites every field and list row from rainbow_, so text typed
 * into a field takes effect only when Reset or Add reads it. onOK stores the colours before
 * closing, and EditColourSchema copies the edited schema back into the grid only when OK was
 * pressed.
 */
#include "plot/colour_schema_dialog.h"

#include "base/format.h"
#include "base/text.h"
#include "host/feedback.h"
#include "ui/common_dialogs.h"
#include "ui/settings.h"

namespace plot {

namespace {

// %g drops trailing zeros, so 10.0 shows as 10 and 0.25 as 0.25.
std::string numberText(double v) { return base::cformat("%g", v); }

}  // namespace

CColorRainbowDialog::CColorRainbowDialog(grid::CColorRainbow& rainbow, std::vector<grid::ColourBreak> schema)
    : Dialog("Color Schema Setting"), rainbow_(rainbow), schema_(std::move(schema)) {
  minimum_ = &addNumberEdit("Minimum:");
  maximum_ = &addNumberEdit("Maximum:");
  interval_ = &addNumberEdit("Interval:");
  addButton("Reset >>").onClick = [this] { reset(); };
  value_ = &addNumberEdit("Value to Add:");
  addButton("Add >>").onClick = [this] { add(); };
  addButton("Delete Selection").onClick = [this] { deleteSelection(); };
  list_ = &addSwatchList("Preview Color");
  list_->onDoubleClick = [this](int row) { pickColour(row); };
  // Default and B/W recolour rainbow_ directly and refresh at once, so the swatches follow without
  // any other button.
  addButton("Default").onClick = [this] {
    rainbow_.SetDefaultColours();
    refresh();
  };
  addButton("B/W").onClick = [this] {
    rainbow_.SetGreyColours();
    refresh();
  };
}

void CColorRainbowDialog::onInitDialog() {
  // When the schema is not taken, the colours come from the settings, and an absent or empty
  // stored list falls back to the default palette. The 0 to 100 range in steps of 10 is set only
  // when the rainbow has no breaks, so existing breaks keep their values and are only recoloured.
  if (!rainbow_.TakeSchema(schema_)) {
    std::vector<int> colours;
    if (auto stored = ui::settings().dialogData(kRainbowDialogName, kRainbowColourKey))
      colours = grid::ParseColourList(*stored);
    if (colours.empty()) colours.assign(std::begin(grid::kDefaultPalette), std::end(grid::kDefaultPalette));
    if (rainbow_.Breaks().empty()) rainbow_.SetRange(0.0, 100.0, 10);
    rainbow_.SetColours(std::move(colours));
  }
  refresh();
}

void CColorRainbowDialog::refresh() {
  minimum_->text = numberText(rainbow_.minimum);
  maximum_->text = numberText(rainbow_.maximum);
  interval_->text = numberText(rainbow_.interval);
  value_->text = numberText(rainbow_.valueToAdd);
  // The selected row is read before the list is cleared and restored only if that row still
  // exists; with 5 rows and row 4 selected, a delete that leaves 4 rows leaves nothing selected.
  const int selected = list_->curSel();
  list_->clearItems();
  const std::vector<double>& b = rainbow_.Breaks();
  std::vector<int> swatches;
  // Rows go from the highest class down, which classOfRow inverts; class k spans Breaks()[k] to
  // Breaks()[k+1], so Breaks() must hold ClassCount()+1 values.
  for (int k = rainbow_.ClassCount() - 1; k >= 0; --k) {
    list_->addItem(base::cformat("%g - %g", b[static_cast<size_t>(k)], b[static_cast<size_t>(k) + 1]));
    swatches.push_back(rainbow_.ClassColour(k));
  }
  list_->colours = std::move(swatches);
  if (selected >= 0 && selected < static_cast<int>(list_->items.size())) list_->setCurSel(selected);
}

// With 10 classes, row 0 is class 9 and row 9 is class 0; a row past the end gives a negative
// class, which callers reject.
int CColorRainbowDialog::classOfRow(int row) const { return rainbow_.ClassCount() - 1 - row; }

void CColorRainbowDialog::reset() {
  const double lo = base::leadingReal(minimum_->text);
  const double hi = base::leadingReal(maximum_->text);
  const double step = base::leadingReal(interval_->text);
  // leadingReal takes the number at the start of each field; when Reset refuses the values,
  // refresh is skipped and the fields keep the typed text.
  if (!rainbow_.Reset(lo, hi, step)) return;
  refresh();
}

void CColorRainbowDialog::add() {
  // All four fields are stored in rainbow_ before the break is inserted, so the refresh that
  // follows writes back these values and not older ones.
  rainbow_.minimum = base::leadingReal(minimum_->text);
  rainbow_.maximum = base::leadingReal(maximum_->text);
  rainbow_.interval = base::leadingReal(interval_->text);
  rainbow_.valueToAdd = base::leadingReal(value_->text);
  rainbow_.AddBreak(rainbow_.valueToAdd);
  refresh();
}

void CColorRainbowDialog::deleteSelection() {
  const int row = list_->curSel();
  if (row < 0) return;
  const int k = classOfRow(row);
  if (k < 0) return;
  // The lower break of the selected class is shown in the question, and nothing changes unless the
  // answer is Yes.
  const double lower = rainbow_.Breaks()[static_cast<size_t>(k)];
  if (host::messageBox(base::cformat("Delete value break point: %g", lower), host::Buttons::YesNo,
                       host::Icon::Question) != host::kIdYes)
    return;
  rainbow_.DeleteBreak(k);
  refresh();
}

void CColorRainbowDialog::pickColour(int row) {
  const int k = classOfRow(row);
  // A negative row maps to a class above the top and is stopped by the row test; askColour gives
  // nothing on cancel, which leaves the colour as it was.
  if (row < 0 || k < 0) return;
  if (std::optional<int> colour = ui::askColour(rainbow_.ClassColour(k))) {
    rainbow_.SetClassColour(k, *colour);
    refresh();
  }
}

void CColorRainbowDialog::onOK() {
  // A failed write of the settings file loses only the remembered colours.
  ui::settings().setDialogData(kRainbowDialogName, kRainbowColourKey, grid::FormatColourList(rainbow_.Colours()));
  endDialog(host::kIdOk);
}

bool EditColourSchema(grid::myGrid& g) {
  if (g.ColourSchema().empty()) g.BuildDefaultColourSchema();
  grid::CColorRainbow rainbow;
  // The dialog works on a local rainbow seeded from a copy of the schema, so Cancel leaves the
  // grid's schema untouched.
  CColorRainbowDialog dlg(rainbow, g.ColourSchema());
  if (dlg.doModal() != host::kIdOk) return false;
  g.ColourSchema() = rainbow.Schema();
  return true;
}

}  // namespace plot
