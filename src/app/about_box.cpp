/*
 * Builds the about dialog from static texts and links and shows it modally; each link shows its
 * target as its tooltip and passes it to openLink when clicked.
 */
#include "app/about_box.h"

#include <string>

#include "app/link_opener.h"

namespace app {

namespace {

void addHyperlink(ui::Dialog& dlg, std::string text, std::string target) {
  ui::Control& link = dlg.addLink(std::move(text));
  link.tooltip = target;
  // The lambda keeps its own copy of the target, since the click comes after this function has
  // returned.
  link.onClick = [target] { openLink(target); };
}

}  // namespace

CAboutDlg::CAboutDlg() : ui::Dialog("About Vestrel System", false) {
  addStatic("[Vestrel: a coal seam under a mapped grid]");
  addStatic("Intergrated Vestrel System");
  addHyperlink(*this, "Vestrel Ground Control Software", "https://vestrel.example.org/");
  addStatic("Contacts:");
  addHyperlink(*this, "Support: support@vestrel.example.org", "mailto:support@vestrel.example.org");
  addHyperlink(*this, "Ground control engineering: engineering@vestrel.example.org",
               "mailto:engineering@vestrel.example.org");
}

void torv_torvabout() {
  CAboutDlg dlg;
  dlg.doModal();
}

}  // namespace app
