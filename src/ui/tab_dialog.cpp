/*
 * Extends Dialog with tab pages that it does not own; each Page keeps a back-pointer to its
 * TabDialog. Only the active page's controls are shown and reached by events. A page is
 * initialised on its first activation and may refuse to be left. OK and Cancel notify every page
 * in the order added, then end the dialog without a data exchange.
 */
#include "ui/tab_dialog.h"

namespace ui {

int TabDialog::addPage(std::string caption, Page& page) {
  page.main_ = this;
  pages_.push_back({std::move(caption), &page});
  // Answers the page count after appending, which is the new page's index plus one.
  return pageCount();
}

Page* TabDialog::pageAt(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)].page;
}

const std::string& TabDialog::pageCaption(int index) const {
  static const std::string kNone;
  // An out-of-range index gets a shared static empty string, so the returned reference stays
  // valid.
  if (index < 0 || index >= pageCount()) return kNone;
  return pages_[static_cast<size_t>(index)].caption;
}

void TabDialog::activate(int index) {
  Page* page = pageAt(index);
  if (!page) return;
  active_ = index;
  // onInitPage runs once per page, on its first activation, before onTabActivation(true).
  if (!page->initialised_) {
    page->initialised_ = true;
    page->onInitPage();
  }
  page->onTabActivation(true);
}

bool TabDialog::setActivePage(int index) {
  if (!pageAt(index)) return false;
  // Reselecting the active page succeeds without calling any hook.
  if (index == active_) return true;
  if (Page* current = activePage()) {
    // The current page can veto the switch by answering false; nothing changes then.
    if (!current->onTabChanging()) return false;
    current->onTabActivation(false);
  }
  activate(index);
  return true;
}

void TabDialog::onInitDialog() {
  // Reset to -1 so the first activation has no page to leave and calls no onTabChanging.
  active_ = -1;
  if (!pages_.empty()) activate(0);
}

void TabDialog::onOK() {
  // Only the pages are notified; Dialog::onOK's updateData is not run, so the dialog always ends
  // with kIdOk.
  for (const Tab& t : pages_) t.page->onMainDialogOK();
  endDialog(io::kIdOk);
}

void TabDialog::onCancel() {
  for (const Tab& t : pages_) t.page->onMainDialogCancel();
  endDialog(io::kIdCancel);
}

void TabDialog::describeTabs(io::DialogView& view) {
  for (const Tab& t : pages_) view.tabs.push_back(t.caption);
  // -1 when no page has been activated.
  view.activeTab = active_;
}

void TabDialog::addPageControls(io::DialogView& view) {
  Page* page = activePage();
  if (!page) return;
  for (const auto& c : page->controls()) {
    io::ControlView v = c->view();
    v.focused = c->id == page->focusedId();
    view.controls.push_back(std::move(v));
  }
}

Control* TabDialog::findPageControl(int id) {
  Page* page = activePage();
  // Controls on inactive pages cannot be found, so events aimed at them are dropped.
  return page ? page->findId(id) : nullptr;
}

}  // namespace ui
