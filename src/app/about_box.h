// The about box: who makes the system and how to reach them.
#pragma once

#include "ui/dialog.h"

namespace app {

// "About Vestrel System": a picture, the system's name, the maker (a link to
// its web site) and two contacts (links that start a mail). No buttons: it
// closes with its close box or Esc.
class CAboutDlg : public ui::Dialog {
 public:
  CAboutDlg();
};

// The handler of torv_torvabout.
void torv_torvabout();

}  // namespace app
