/*
 * Implements the grid-building dialog frame. On construction it loads the drawing's base grid
 * definition and RFRI settings into grid_ and rfri_, and it writes both back only on a final OK.
 * In between, pages read that definition and turn it into a grid. Page navigation wraps round in
 * either direction, and the OK button acts as a next-page button while its caption is "Next>>".
 * Pages hide the frame and restore it around any drawing input.
 */
#include "gridding/pro_main_tab.h"

#include "base/text.h"
#include "doc/doc_data.h"
#include "host/feedback.h"
#include "grid/my_grid.h"

namespace gridding {

CProMainTab::CProMainTab(std::string title) : ui::TabDialog(std::move(title)) {
  doc::LoadBaseGrid(grid_, rfri_);
  back_ = &addFooterButton("<< Back");
  // Stays hidden until a page turns it on through SetShowBackButton.
  back_->visible = false;
  back_->onClick = [this] { GoBack(); };
}

int CProMainTab::AddPage(unsigned templateId, std::string caption, CAcUiTabChildDialogExt& page) {
  templateIds_.push_back(templateId);
  return addPage(std::move(caption), page);
}

CAcUiTabChildDialogExt* CProMainTab::PageAt(int index) const {
  return static_cast<CAcUiTabChildDialogExt*>(pageAt(index));
}

unsigned CProMainTab::PageTemplateId(int index) const {
  // Any out-of-range index, a negative one included, answers 0 instead of failing.
  return index >= 0 && index < static_cast<int>(templateIds_.size()) ? templateIds_[static_cast<size_t>(index)] : 0;
}

void CProMainTab::SetTitle(std::string title) {
  if (!title.empty()) setTitle(std::move(title));
}

void CProMainTab::SetShowBackButton(bool show) { back_->visible = show; }

void CProMainTab::SetOkCaption(std::string caption) { okButton()->label = std::move(caption); }

const std::string& CProMainTab::OkCaption() { return okButton()->label; }

void CProMainTab::EnableOk(bool enabled) { okButton()->enabled = enabled; }

bool CProMainTab::BuildGridFromMainDialog(grid::myGrid& grid) const {
  // The origin's height is always 0, whatever the definition holds.
  grid.SetOrigin(base::leadingReal(grid_.originX), base::leadingReal(grid_.originY), 0.0);
  // A refused definition leaves the grid's former one in place: that must
  // not count as defined.
  bool setUp = grid.SetUp(base::leadingInt(grid_.countX), base::leadingInt(grid_.countY),
                          base::leadingReal(grid_.widthX), base::leadingReal(grid_.widthY),
                          base::leadingReal(grid_.rotation));
  return setUp && grid.IsDefined();
}

void CProMainTab::HideMainDialog() { setHidden(true); }

void CProMainTab::RestoreMainDialog(bool ok) {
  if (!ok) {
    // Declining ends the whole dialog as cancelled, so onOK never runs and nothing is stored into
    // the drawing.
    endDialog(host::kIdCancel);
    return;
  }
  setHidden(false);
}

void CProMainTab::GoNext() {
  if (pageCount() == 0) return;
  // Wraps round: with three pages, Next from index 2 gives (2 + 1) % 3 = 0.
  setActivePage((activeIndex() + 1) % pageCount());
}

void CProMainTab::GoBack() {
  if (pageCount() == 0) return;
  // Adding pageCount() before subtracting keeps the operand non-negative: from index 0 of three
  // pages, (0 + 3 - 1) % 3 = 2.
  setActivePage((activeIndex() + pageCount() - 1) % pageCount());
}

void CProMainTab::onInitDialog() { ui::TabDialog::onInitDialog(); }

void CProMainTab::onOK() {
  // The caption is compared without regard to case, so "NEXT>>" also walks through the pages
  // instead of closing.
  if (base::iequals(OkCaption(), "Next>>")) {
    GoNext();
    return;
  }
  // The page shown is checked as if it were left, so that a definition the
  // page refuses is never stored.
  if (ui::Page* page = activePage(); page && !page->onTabChanging()) return;
  doc::StoreBaseGrid(grid_, rfri_);
  ui::TabDialog::onOK();
}

}  // namespace gridding
