// Tabbed dialogs: a main dialog with a row of tabs, one page per tab. The
// page shown is the active one; moving to another tab first runs the active
// page's leave check (onTabChanging), then tells the old page it was
// deactivated and the new one it was activated (onTabActivation).
#pragma once

#include <string>
#include <vector>

#include "ui/dialog.h"

namespace ui {

class TabDialog;

class Page : public ControlSet {
 public:
  // Called once, before the page is first shown.
  virtual void onInitPage() {}
  // The page has been activated (true) or deactivated (false).
  virtual void onTabActivation(bool activated) {}
  // Whether the page may be left now (the page-leave check).
  virtual bool onTabChanging() { return true; }
  // The main dialog is closing with OK / with Cancel.
  virtual void onMainDialogOK() {}
  virtual void onMainDialogCancel() {}

  // The main dialog the page belongs to (null until added to one).
  TabDialog* mainDialog() const { return main_; }

 private:
  friend class TabDialog;
  TabDialog* main_ = nullptr;
  bool initialised_ = false;
};

class TabDialog : public Dialog {
 public:
  using Dialog::Dialog;

  // Appends a page under a tab with `caption`; the caller keeps the page
  // alive for the dialog's lifetime. Answers the number of pages.
  int addPage(std::string caption, Page& page);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // The page at `index`, or null when out of range.
  Page* pageAt(int index) const;
  const std::string& pageCaption(int index) const;
  int activeIndex() const { return active_; }
  Page* activePage() const { return pageAt(active_); }
  // Moves to the page at `index` after the active page's leave check; answers
  // whether the page shown is now `index`.
  bool setActivePage(int index);

 protected:
  // Activates the first page. A subclass that overrides it calls it first.
  void onInitDialog() override;
  // Every page's onMainDialogOK, then ends with OK.
  void onOK() override;
  // Every page's onMainDialogCancel, then ends with Cancel.
  void onCancel() override;

  void describeTabs(io::DialogView& view) override;
  void addPageControls(io::DialogView& view) override;
  Control* findPageControl(int id) override;
  void onTabSelected(int index) override { setActivePage(index); }

 private:
  void activate(int index);

  struct Tab {
    std::string caption;
    Page* page;
  };
  std::vector<Tab> pages_;
  int active_ = -1;
};

}  // namespace ui
