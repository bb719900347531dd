/*
 * Keeps a progress window's title, range, step, position and text in members and shows them as the
 * channel's progress meter. Each setter that changes what is shown calls update, which sends a
 * complete view only while the window is created and visible. Hide sends an empty view to clear
 * the meter, and the destructor hides a window that is still showing.
 */
#include "host/progress_window.h"

#include "base/format.h"
#include "base/text.h"
#include "io/channel.h"

namespace host {

CProgressWnd::~CProgressWnd() {
  if (visible_) Hide();
}

bool CProgressWnd::Create(void*, std::string_view title, bool) {
  title_ = std::string(title);
  created_ = true;
  visible_ = true;
  cancelled_ = false;
  update();
  return true;
}

void CProgressWnd::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  update();
}

// Only the step changes, so nothing is redrawn; StepIt uses the new step.
int CProgressWnd::SetStep(int step) {
  const int old = step_;
  step_ = step;
  return old;
}

int CProgressWnd::SetPos(int position) {
  const int old = pos_;
  pos_ = position;
  update();
  return old;
}

// Both go through SetPos: at position 10 with step 5, StepIt shows 15 and answers 10.
int CProgressWnd::OffsetPos(int delta) { return SetPos(pos_ + delta); }
int CProgressWnd::StepIt() { return SetPos(pos_ + step_); }

void CProgressWnd::SetText(std::string_view text) {
  text_ = std::string(text);
  update();
}

bool CProgressWnd::PeekAndPump() {
  // A cancel stays latched, so later calls keep answering true even without a new break.
  if (io::current().breakRequested()) cancelled_ = true;
  return cancelled_;
}

void CProgressWnd::Hide() {
  if (!created_) return;
  visible_ = false;
  io::current().progress(io::ProgressView{});
}

void CProgressWnd::Show() {
  if (!created_) return;
  visible_ = true;
  update();
}

std::string CProgressWnd::caption() const {
  const int span = upper_ - lower_;
  // An empty range shows 0 % rather than dividing by zero.
  const int percent = span != 0 ? static_cast<int>(static_cast<long long>(pos_) * 100 / span) : 0;
  return base::cformat("%s [%s%d%%]", title_.c_str(), prefix_.c_str(), percent);
}

void CProgressWnd::update() {
  if (!created_ || !visible_) return;
  io::ProgressView v;
  v.active = true;
  v.caption = caption();
  // Each line of the text becomes its own line under the caption.
  v.lines = base::split(text_, '\n');
  v.lower = lower_;
  v.upper = upper_;
  v.position = pos_;
  v.cancellable = true;
  io::current().progress(v);
}

}  // namespace host
