/*
 * Answers each kind of request as a line-based exchange: a request prints its text, reads one line
 * through the subclass's readLine, echoes it and interprets it. askUntilAnswered is the loop most
 * requests share; the subclass decides through mayRetry, mayRetryDirective and endedAt how many
 * wrong lines are borne and what end of input means. State shared across requests: afterAnswer_
 * drops the first line end of the next text, shownDialog_ and shownTab_ keep a dialog's form from
 * being drawn again, and lastPoint_ carries the last point given into later prompts.
 */
#include "io/text_channel.h"

#include <algorithm>
#include <filesystem>

#include "base/format.h"
#include "base/text.h"
#include "io/answer.h"
#include "io/directive.h"
#include "io/file_listing.h"

namespace io {

namespace {

bool contains(const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }

// A prompt named for messages: its text without line ends.
std::string promptName(std::string_view text) {
  // Line ends inside the text become spaces, so a message naming the prompt stays on one line.
  std::string s(base::trim(text));
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

std::string quote(std::string_view s) {
  std::string q = "\"";
  q.append(s);
  q += '"';
  return q;
}

// A default PromptReply has status Cancel, so this is the reply a cancelled or abandoned prompt
// gets.
PromptReply cancelled() { return PromptReply{}; }

// What one line typed at a request comes to: the request's answer, a wrong
// line (with the complaint to show, which may be empty), or nothing but a
// reason to ask again (a wrong line is not counted).
template <class T>
struct Reading {
  // Again is for lines handled without answering, such as a listing asked for in the file dialog;
  // askUntilAnswered counts only Wrong.
  enum class Kind { Answer, Wrong, Again };
  Kind kind;
  T value{};
  std::string complaint;

  static Reading answer(T v) { return {Kind::Answer, std::move(v), {}}; }
  static Reading wrong(std::string complaint) { return {Kind::Wrong, T{}, std::move(complaint)}; }
  static Reading again() { return {Kind::Again, T{}, {}}; }
};

// Only the first filter's description is shown in the prompt.
std::string fileTypes(const FileRequest& r) {
  if (r.filters.empty()) return {};
  return " [" + r.filters.front().description + "]";
}

}  // namespace

// Example: after the answer "5" and its echoed line end, host text "\nCommand: " prints as
// "Command: ", with no blank line between. Any text also clears shownDialog_, so an open dialog is
// shown again after it.
void TextChannel::print(std::string_view text) {
  if (text.empty()) return;
  // The line end typed after an answer already started a new line; the host's
  // next text usually starts one too, so its first "\n" is taken as that one.
  if (afterAnswer_ && text.front() == '\n') text.remove_prefix(1);
  afterAnswer_ = false;
  shownDialog_ = 0;
  write(text);
}

// Answers nothing when input has ended; askUntilAnswered and dialogEvent turn that into endedAt.
// The line is echoed so the transcript shows each answer after its prompt.
std::optional<std::string> TextChannel::ask(std::string_view promptText) {
  print(promptText);
  std::optional<std::string> line = readLine();
  if (!line) return std::nullopt;
  echo(*line);
  afterAnswer_ = true;
  shownDialog_ = 0;
  return line;
}

// Asks until read gives an answer or the subclass gives up, then returns givenUp. An answer ends
// the call and the counter is never reset within it, so it counts wrong lines in a row; Again
// lines leave it as it is. afterComplaint follows a printed complaint; the message box passes a
// line end.
template <class T, class Read>
T TextChannel::askUntilAnswered(std::string_view text, const std::string& what, const std::string& open, T givenUp,
                                Read read, std::string_view afterComplaint) {
  for (int wrong = 0;;) {
    std::optional<std::string> line = ask(text);
    if (!line) {
      endedAt(open);
      return givenUp;
    }
    Reading<T> r = read(*line);
    if (r.kind == Reading<T>::Kind::Answer) return std::move(r.value);
    if (r.kind == Reading<T>::Kind::Again) continue;
    ++wrong;
    if (!r.complaint.empty()) print("\n" + r.complaint + std::string(afterComplaint));
    // A dialog directive here means the script is out of step with the
    // prompts: a script stops at once rather than read on.
    if (looksLikeDirective(*line) &&
        !mayRetryDirective(what, *line,
                           "\"" + std::string(base::trim(*line)) + "\" is a dialog directive, but no dialog is open (" +
                               what + " is)"))
      return givenUp;
    // Example: the first wrong line makes wrong 1 and the second makes it 2; a script channel
    // fails at 2.
    if (!mayRetry(wrong, what, *line, r.complaint)) return givenUp;
  }
}

// A command line gets no interpretation and no retries; it is handed back trimmed, or nothing at
// end of input.
std::optional<std::string> TextChannel::command(std::string_view promptText) {
  std::optional<std::string> line = ask(promptText);
  if (!line) return std::nullopt;
  return std::string(base::trim(*line));
}

// When an answer to `request` was a first point, asks for the second with a rubber band from it,
// and measure turns the pair into the request's answer. Cancel at the second point cancels the
// whole prompt; a complaint from measure is printed and the whole prompt is asked afresh, with its
// wrong count starting over.
PromptReply TextChannel::secondPoint(const PromptRequest& request, const geom::Point3d& first,
                                     const std::string& what) {
  PromptRequest second;
  second.kind = PromptKind::Point;
  second.text = "\nSpecify second point: ";
  second.base = first;
  PromptReply p = prompt(second);
  if (!p.ok()) return cancelled();
  Interpretation m = measure(request, first, p.point);
  if (m.kind == Interpretation::Kind::Answer) return m.reply;
  print("\n" + m.complaint);
  return prompt(request);
}

PromptReply TextChannel::prompt(const PromptRequest& request) {
  // Names the prompt in messages: its quoted text followed by the kind's description in
  // parentheses.
  std::string what = base::cformat("%s (%s)", quote(promptName(request.text)).c_str(), describe(request.kind));
  return askUntilAnswered(request.text, what, "the prompt " + what, cancelled(), [&](const std::string& line) {
    using R = Reading<PromptReply>;
    Interpretation i = interpretAnswer(request, line, lastPoint_);
    if (i.kind == Interpretation::Kind::SecondPoint) return R::answer(secondPoint(request, i.reply.point, what));
    if (i.kind != Interpretation::Kind::Answer) return R::wrong(i.complaint);
    // Only a point given at a Point, Corner or Drag prompt becomes lastPoint_, the point later
    // answers are interpreted with.
    if (i.reply.ok() &&
        (request.kind == PromptKind::Point || request.kind == PromptKind::Corner || request.kind == PromptKind::Drag))
      lastPoint_ = i.reply.point;
    return R::answer(i.reply);
  });
}

int TextChannel::messageBox(const MessageBoxRequest& request) {
  std::vector<ButtonChoice> choices = buttonChoices(request.buttons);
  std::string buttons;
  // Builds "[Yes] [No]" for YesNo; the same text is the prompt and the hint of the complaint.
  for (const ButtonChoice& c : choices) buttons += std::string(buttons.empty() ? "" : " ") + "[" + c.caption + "]";
  std::string what = "the message box " + quote(promptName(request.text));
  const int closed = closedAnswer(request.buttons);
  print("\n" + request.text + "\n");
  return askUntilAnswered(
      buttons + ": ", what, what, closed,
      [&](const std::string& line) {
        using R = Reading<int>;
        std::string_view t = base::trim(line);
        // Enter answers the first button; *cancel* answers the code for a box closed without a
        // choice.
        if (t.empty()) return R::answer(choices.front().code);
        if (isCancel(t)) return R::answer(closed);
        // The caption, or a prefix of it that names one button only.
        const ButtonChoice* hit = nullptr;
        int prefixHits = 0;
        for (const ButtonChoice& c : choices) {
          std::string_view cap = c.caption;
          if (base::iequals(t, cap)) {
            hit = &c;
            prefixHits = 1;
            break;
          }
          if (t.size() < cap.size() && base::iequals(t, cap.substr(0, t.size()))) {
            hit = &c;
            ++prefixHits;
          }
        }
        if (hit && prefixHits == 1) return R::answer(hit->code);
        return R::wrong("Answer with a button: " + buttons + ".");
      },
      "\n");
}

// The prompt shows the title, open or save, the first filter's description, the folder and, in
// angle brackets, the name filled in.
std::optional<std::string> TextChannel::fileDialog(const FileRequest& request) {
  std::string title = request.title.empty() ? "" : request.title + ": ";
  std::string text = base::cformat("\n%s%s%s in %s", title.c_str(), request.open ? "File to open" : "File to save",
                                   fileTypes(request).c_str(), request.folder.c_str());
  if (!request.fileName.empty()) text += " <" + request.fileName + ">";
  text += ": ";
  std::string what = "the file dialog " + quote(promptName(text));
  using Name = std::optional<std::string>;
  return askUntilAnswered(text, what, what, Name{}, [&](const std::string& line) {
    using R = Reading<Name>;
    std::string t(base::trim(line));
    if (isCancel(t)) return R::answer(std::nullopt);
    // "?" lists and asks again without counting a wrong line.
    if (t == "?") {
      // What the folder holds that the dialog would take, and its folders.
      std::vector<std::string> names = listFileNames(request);
      std::string shown = names.empty() ? "\nNo matching files in " + request.folder + "."
                                        : "\nIn " + request.folder + ":";
      for (const std::string& n : names) shown += "\n  " + n;
      print(shown);
      return R::again();
    }
    // Enter takes the name filled in; with none, it is a wrong line.
    if (t.empty()) t = request.fileName;
    if (t.empty()) return R::wrong("Type a file name, ? to list the files, or *cancel*.");
    std::string path = resolveFileName(request, t);
    // A path must pass refusePath, then refuseFileName, then, for a save over an existing file
    // with overwritePrompt, a Yes/No box; No asks for a name again rather than cancelling.
    if (std::string why = refusePath(path); !why.empty()) return R::wrong(path + ": " + why);
    std::string refused = refuseFileName(request, path);
    if (!refused.empty()) return R::wrong(refused);
    if (request.open || !request.overwritePrompt || !std::filesystem::exists(path)) return R::answer(path);
    MessageBoxRequest box{path + " already exists.\nDo you want to replace it?", "", Buttons::YesNo, Icon::Warning};
    return messageBox(box) == kIdYes ? R::answer(path) : R::again();
  });
}

std::optional<int> TextChannel::colourDialog(const ColourRequest& request) {
  static const char* kNames[] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
  std::string text = base::cformat("\nColour index (1-255%s) <%d>: ", request.allowByLayer ? ", ByLayer, ByBlock" : "",
                                   request.colour);
  const std::string what = "the colour dialog";
  return askUntilAnswered(text, what, what, std::optional<int>{}, [&](const std::string& line) {
    using R = Reading<std::optional<int>>;
    std::string t(base::trim(line));
    if (isCancel(t)) return R::answer(std::nullopt);
    // Enter keeps the colour shown first.
    if (t.empty()) return R::answer(request.colour);
    // Names map in order to 1 through 7: red is 1, white is 7.
    for (int k = 0; k < 7; ++k)
      if (base::iequals(t, kNames[k])) return R::answer(k + 1);
    if (request.allowByLayer && base::iequals(t, "ByLayer")) return R::answer(256);
    if (request.allowByLayer && base::iequals(t, "ByBlock")) return R::answer(0);
    std::optional<double> v = parseNumber(t);
    int lo = request.allowByLayer ? 0 : 1, hi = request.allowByLayer ? 256 : 255;
    // The number must be whole and in range: "3.0" answers 3, "3.5" is refused; with allowByLayer
    // the range widens to 0..256.
    if (v && *v == static_cast<int>(*v) && *v >= lo && *v <= hi) return R::answer(static_cast<int>(*v));
    return R::wrong(base::cformat("Requires a colour index from %d to %d or a colour name.", lo, hi));
  });
}

// Loops over lines until one yields an event. Enter is ignored unless enterPressesDefault, then
// acts as "ok"; "show" prints the form; a line dialogCommand takes clears shownDialog_ so the form
// shows again; any other line goes through parseDirective.
DialogEvent TextChannel::dialogEvent(const DialogView& view) {
  std::string header = view.title;
  if (view.activeTab >= 0 && view.activeTab < static_cast<int>(view.tabs.size()))
    header += " / " + view.tabs[static_cast<size_t>(view.activeTab)];
  std::string what = "the dialog " + quote(view.title);
  bool render = showForms();
  for (;;) {
    // The whole form when the dialog opens and when another tab page shows.
    if (shownDialog_ != view.id || (render && shownTab_ != view.activeTab)) {
      std::string shown = "\n";
      shown += render ? renderForm(view) : "[Dialog " + quote(view.title) + "]";
      print(shown);
      shownDialog_ = view.id;
      shownTab_ = view.activeTab;
    }
    // ask clears shownDialog_ through print; restoring it keeps the form from being drawn again
    // after every line.
    int shown = shownDialog_;
    std::optional<std::string> line = ask("\n[" + header + "] ");
    shownDialog_ = shown;
    if (!line) {
      endedAt(what);
      return DialogEvent{DialogEvent::Kind::Abandon};
    }
    std::string t(base::trim(*line));
    // Esc (*cancel*) cancels the dialog, as its Cancel button would.
    if (isCancel(t)) return DialogEvent{DialogEvent::Kind::Cancel};
    if (t.empty()) {
      if (!enterPressesDefault()) continue;
      t = "ok";  // Enter presses the default button
    }
    if (base::iequals(t, "show")) {
      print("\n" + renderForm(view));
      continue;
    }
    if (dialogCommand(t, view)) {
      shownDialog_ = 0;
      continue;
    }
    DirectiveResult r = parseDirective(t, view);
    if (r.event) return *r.event;
    // print clears shownDialog_, so after an error the dialog is shown again on the next pass.
    print("\n" + r.error);
    if (!mayRetryDirective(what, t, r.error)) return DialogEvent{DialogEvent::Kind::Abandon};
  }
}

// Clearing shownDialog_ makes the next dialog show anew, even one with the same id.
void TextChannel::dialogClosed(int dialogId, bool ok) { shownDialog_ = 0; }

// Group members indent deeper than ungrouped controls and group boxes; the active tab shows in
// brackets; read-only is not marked on static or multi-line text. A drop-down shows its first
// selected item, or its text when none is selected; a list view row shows its cells when it has
// them, otherwise the item.
std::string TextChannel::renderForm(const DialogView& view) {
  std::string out = "==== " + view.title + " ====";
  if (!view.tabs.empty()) {
    out += "\nTabs:";
    for (size_t k = 0; k < view.tabs.size(); ++k)
      out += static_cast<int>(k) == view.activeTab ? " [" + view.tabs[k] + "]" : "  " + view.tabs[k] + " ";
  }
  for (const ControlView& c : view.controls) {
    if (!c.visible) continue;
    std::string indent = c.group.empty() || c.kind == ControlKind::GroupBox ? "\n  " : "\n    ";
    std::string state;
    if (!c.enabled) state += " (disabled)";
    if (c.readOnly && c.kind != ControlKind::MultiLineText && c.kind != ControlKind::Static) state += " (read-only)";
    std::string label = c.label.empty() ? c.group : c.label;
    switch (c.kind) {
      case ControlKind::GroupBox: out += indent + "-- " + c.label + " --"; break;
      case ControlKind::Static:
        out += indent + (c.clickable ? "<" + c.text + ">" : c.text) + state;
        break;
      case ControlKind::Button:
        out += indent + "[" + c.label + "]" + state;
        if (!c.tooltip.empty()) out += "  (" + c.tooltip + ")";
        break;
      case ControlKind::CheckBox: out += indent + (c.checked ? "[x] " : "[ ] ") + c.label + state; break;
      case ControlKind::Edit:
      case ControlKind::NumberEdit:
      case ControlKind::AngleEdit:
      case ControlKind::IntegerEdit:
        out += indent + label + " [" + c.text + "]" + state;
        if (c.kind == ControlKind::IntegerEdit && c.min < c.max) out += base::cformat(" (%d..%d)", c.min, c.max);
        break;
      case ControlKind::MultiLineText: {
        out += indent + label + ":" + state;
        for (const std::string& l : base::split(c.text, '\n')) out += indent + "  | " + l;
        break;
      }
      case ControlKind::RadioGroup:
        out += indent + label + ":" + state;
        for (size_t k = 0; k < c.items.size(); ++k)
          out += indent + (contains(c.selected, static_cast<int>(k)) ? "  (*) " : "  ( ) ") + c.items[k];
        break;
      case ControlKind::DropDown: {
        std::string chosen = c.selected.empty() ? c.text : c.items[static_cast<size_t>(c.selected.front())];
        out += indent + label + " <" + chosen + ">" + state + " of:";
        for (const std::string& it : c.items) out += " \"" + it + "\"";
        break;
      }
      case ControlKind::ListBox:
      case ControlKind::SwatchList:
      case ControlKind::ListView: {
        out += indent + label + ":" + state;
        if (c.kind == ControlKind::ListView && !c.columns.empty()) {
          std::string head;
          for (const std::string& col : c.columns) head += (head.empty() ? "" : " | ") + col;
          out += indent + "    " + head;
        }
        if (c.items.empty()) out += indent + "    (empty)";
        for (size_t k = 0; k < c.items.size(); ++k) {
          int ki = static_cast<int>(k);
          std::string row = contains(c.selected, ki) ? "  > " : "    ";
          if (c.checkBoxes) row += contains(c.checkedItems, ki) ? "[x] " : "[ ] ";
          if (c.kind == ControlKind::SwatchList && k < c.colours.size())
            row += base::cformat("[colour %d] ", c.colours[k]);
          if (c.kind == ControlKind::ListView && k < c.rows.size()) {
            std::string cells;
            for (const std::string& cell : c.rows[k]) cells += (cells.empty() ? "" : " | ") + cell;
            row += cells;
          } else {
            row += c.items[k];
          }
          out += indent + row;
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace io
