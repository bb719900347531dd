// CProgressWnd: the progress window of long loops, with two text lines, a
// bar and a " Cancel " button, shown through the interaction channel.
//
// The caption while running is "%s [%s%d%%]": the title, a prefix text and
// the percentage of the position within the range. The break key counts as
// pressing Cancel.
#pragma once

#include <string>
#include <string_view>

namespace host {

class CProgressWnd {
 public:
  CProgressWnd() = default;
  ~CProgressWnd();
  CProgressWnd(const CProgressWnd&) = delete;
  CProgressWnd& operator=(const CProgressWnd&) = delete;

  // Opens the window; `parent` is unused (the channel places it).
  bool Create(void* parent, std::string_view title, bool smooth = false);
  void SetRange(int lower, int upper);  // default 0 .. 100
  int SetStep(int step);                // default 1; answers the former step
  int SetPos(int position);             // answers the former position
  int OffsetPos(int delta);
  int StepIt();
  // Sets the first text line (a second line follows after a "\n").
  void SetText(std::string_view text);
  void SetPrefix(std::string_view prefix) { prefix_ = std::string(prefix); }
  // True once Cancel (or the break key) was pressed.
  bool Cancelled() const { return cancelled_; }
  // Lets the person press Cancel; answers Cancelled().
  bool PeekAndPump();
  void Hide();
  void Show();

  // The caption as shown now.
  std::string caption() const;
  int position() const { return pos_; }

 private:
  void update();

  bool created_ = false;
  bool visible_ = false;
  bool cancelled_ = false;
  std::string title_;
  std::string prefix_;
  std::string text_;
  int lower_ = 0, upper_ = 100, step_ = 1, pos_ = 0;
};

}  // namespace host
