/*
 * Turns one line of dialog directive text into a DialogEvent checked against a DialogView
 * snapshot, or into an error that lists what the dialog offers. tokenize splits off a lower-cased
 * verb and its quoted or bare arguments; findControl resolves a label, compared through
 * normalizeLabel, to one enabled control; each verb then checks the control's kind and the number
 * of arguments before filling in the event. looksLikeDirective is a cheaper test of whether a line
 * is meant as a directive at all.
 */
#include "io/directive.h"

#include <algorithm>
#include <cctype>

#include "base/format.h"
#include "base/text.h"

namespace io {

namespace {

using Kind = DialogEvent::Kind;

struct Args {
  std::string verb;
  std::vector<std::string> words;  // quoted or bare arguments after the verb
  // Kept so set can take the whole rest of the line, inner blanks included, as its text.
  std::string restAfterFirst;      // the raw text after the first argument (for set)
  std::string error;
};

// Reads one argument at `i`: "quoted text" (\" and \\ escaped) or a bare word.
bool readArg(std::string_view line, size_t& i, std::string& out, std::string& error) {
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  if (i >= line.size()) return false;
  out.clear();
  if (line[i] == '"') {
    ++i;
    while (i < line.size() && line[i] != '"') {
      if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
      out += line[i++];
    }
    // The argument is refused with an error set; a false return without an error just means the
    // line has ended.
    if (i >= line.size()) {
      error = "missing closing quote";
      return false;
    }
    ++i;
    return true;
  }
  while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) out += line[i++];
  return true;
}

Args tokenize(std::string_view line) {
  Args a;
  size_t i = 0;
  std::string word;
  if (!readArg(line, i, word, a.error)) return a;
  a.verb = base::toLower(word);
  bool first = true;
  // The loop stops at the end of the line or on an unclosed quote; in the second case a.error is
  // set and parseDirective reports it.
  while (readArg(line, i, word, a.error)) {
    a.words.push_back(word);
    if (first) {
      // For set "Name" hello  world, words are Name, hello and world, while restAfterFirst is
      // "hello  world" with its double blank kept.
      a.restAfterFirst = std::string(base::trim(line.substr(i)));
      first = false;
    }
  }
  return a;
}

// Hidden controls, group boxes and statics that cannot be clicked can never be named, nor do they
// appear in listControls.
bool addressable(const ControlView& c) {
  if (!c.visible) return false;
  if (c.kind == ControlKind::GroupBox) return false;
  if (c.kind == ControlKind::Static) return c.clickable;
  return true;
}

std::string describe(const ControlView& c) {
  // An unlabelled control is shown by its group box's caption, the same name findControl accepts
  // for it.
  std::string name = c.label.empty() ? c.group : c.label;
  std::string s = base::cformat("  \"%s\" (%s", name.c_str(), kindName(c.kind));
  if (!c.enabled) s += ", disabled";
  s += ")";
  return s;
}

// Finds the control a label names; sets `error` when none or several do.
const ControlView* findControl(const DialogView& view, const std::string& label, DirectiveResult& result) {
  std::string key = normalizeLabel(label);
  std::vector<const ControlView*> hits;
  // Group captions are tried only when no label matches, and then only for controls without a
  // label.
  auto collect = [&](const std::string& k) {
    hits.clear();
    for (const ControlView& c : view.controls)
      if (addressable(c) && normalizeLabel(c.label) == k) hits.push_back(&c);
    if (hits.empty())
      for (const ControlView& c : view.controls)
        if (addressable(c) && c.label.empty() && normalizeLabel(c.group) == k) hits.push_back(&c);
  };
  collect(key);
  size_t nth = 0;
  if (hits.empty()) {
    // "<label>#n": the n-th of several controls with that label.
    size_t hash = key.rfind('#');
    if (hash != std::string::npos && hash + 1 < key.size() &&
        std::all_of(key.begin() + hash + 1, key.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); })) {
      nth = std::stoul(key.substr(hash + 1));
      collect(std::string(base::trim(key.substr(0, hash))));
      if (nth == 0 || nth > hits.size()) hits.clear();
    }
  }
  if (hits.empty()) {
    result.unknownControl = true;
    result.error = base::cformat("No control \"%s\" in dialog \"%s\". Its controls:\n%s", label.c_str(),
                                 view.title.c_str(), listControls(view).c_str());
    return nullptr;
  }
  // Several controls with one label and no "#n" are refused rather than guessed between.
  if (nth == 0 && hits.size() > 1) {
    result.error = base::cformat("%zu controls are named \"%s\"; write \"%s#1\" .. \"%s#%zu\" to name one.",
                                 hits.size(), label.c_str(), label.c_str(), label.c_str(), hits.size());
    return nullptr;
  }
  const ControlView* c = hits[nth == 0 ? 0 : nth - 1];
  // A disabled control is still found, so the error can say it is disabled rather than missing.
  if (!c->enabled) {
    result.error = base::cformat("\"%s\" is disabled.", label.c_str());
    return nullptr;
  }
  return c;
}

// The index of `item` among `items`: the exact text first, then as labels compare.
int findItem(const std::vector<std::string>& items, const std::string& item) {
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k] == item) return static_cast<int>(k);
  // An exact match wins over one that only compares equal after normalizing.
  std::string key = normalizeLabel(item);
  for (size_t k = 0; k < items.size(); ++k)
    if (normalizeLabel(items[k]) == key) return static_cast<int>(k);
  return -1;
}

bool findItems(const ControlView& c, const std::vector<std::string>& words, size_t from, std::vector<int>& out,
               DirectiveResult& result) {
  for (size_t w = from; w < words.size(); ++w) {
    int k = findItem(c.items, words[w]);
    if (k < 0) {
      std::string list;
      for (const std::string& it : c.items) list += "\n  \"" + it + "\"";
      result.error = base::cformat("\"%s\" has no item \"%s\". Its items:%s", c.label.c_str(), words[w].c_str(),
                                   c.items.empty() ? " none" : list.c_str());
      return false;
    }
    out.push_back(k);
  }
  // Sorting and dropping repeats gives the ascending, distinct indexes the view uses, so naming a
  // row twice selects it once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
}

bool isList(const ControlView& c) {
  return c.kind == ControlKind::ListBox || c.kind == ControlKind::DropDown || c.kind == ControlKind::ListView ||
         c.kind == ControlKind::SwatchList || c.kind == ControlKind::RadioGroup;
}

bool isField(const ControlView& c) {
  switch (c.kind) {
    case ControlKind::Edit:
    case ControlKind::NumberEdit:
    case ControlKind::AngleEdit:
    case ControlKind::IntegerEdit:
    case ControlKind::MultiLineText: return true;
    case ControlKind::DropDown: return c.editable;
    default: return false;
  }
}

DirectiveResult fail(std::string error) {
  DirectiveResult r;
  r.error = std::move(error);
  return r;
}

DirectiveResult ok(DialogEvent e) {
  DirectiveResult r;
  r.event = std::move(e);
  return r;
}

DirectiveResult choose(const DialogView& view, const Args& a) {
  DirectiveResult r;
  // Two arguments name the group and then its item; one argument names just the item.
  if (a.words.size() == 2) {
    const ControlView* c = findControl(view, a.words[0], r);
    if (!c) return r;
    if (c->kind != ControlKind::RadioGroup) return fail(base::cformat("\"%s\" is not a radio group.", a.words[0].c_str()));
    DialogEvent e{Kind::Choose, c->id};
    if (!findItems(*c, a.words, 1, e.items, r)) return r;
    return ok(e);
  }
  if (a.words.size() != 1) return fail("choose takes one radio button label: choose \"<label>\"");
  // The first visible radio group, in dialog order, that has the item wins.
  for (const ControlView& c : view.controls) {
    if (c.kind != ControlKind::RadioGroup || !c.visible) continue;
    int k = findItem(c.items, a.words[0]);
    if (k < 0) continue;
    // A disabled group that has the item ends the search with an error rather than going on to
    // later groups.
    if (!c.enabled) return fail(base::cformat("\"%s\" is disabled.", a.words[0].c_str()));
    DialogEvent e{Kind::Choose, c.id};
    e.items = {k};
    return ok(e);
  }
  r.unknownControl = true;
  r.error = base::cformat("No radio button \"%s\" in dialog \"%s\". Its controls:\n%s", a.words[0].c_str(),
                          view.title.c_str(), listControls(view).c_str());
  return r;
}

}  // namespace

// Every '&' is removed, then blanks are trimmed and case folded: "&Save As " becomes "save as".
std::string normalizeLabel(std::string_view label) {
  std::string s;
  for (char c : label)
    if (c != '&') s += c;
  return base::toLower(base::trim(s));
}

std::string listControls(const DialogView& view) {
  std::string out;
  for (const ControlView& c : view.controls) {
    if (!addressable(c)) continue;
    if (!out.empty()) out += "\n";
    out += describe(c);
  }
  for (const std::string& t : view.tabs) out += "\n  \"" + t + "\" (tab)";
  return out;
}

DirectiveResult parseDirective(std::string_view line, const DialogView& view) {
  Args a = tokenize(line);
  if (!a.error.empty()) return fail(a.error);
  const std::string& v = a.verb;
  // ok uses the first visible control with the Ok role and fails when there is none; cancel needs
  // no button.
  if (v == "ok" || v == "cancel") {
    if (!a.words.empty()) return fail(v + " takes no arguments");
    if (v == "cancel") return ok(DialogEvent{Kind::Cancel});
    for (const ControlView& c : view.controls)
      if (c.role == ControlRole::Ok && c.visible) {
        if (!c.enabled) return fail(base::cformat("\"%s\" is disabled.", c.label.c_str()));
        return ok(DialogEvent{Kind::Ok, c.id});
      }
    return fail(base::cformat("Dialog \"%s\" has no OK button.", view.title.c_str()));
  }
  if (v == "tab") {
    if (a.words.size() != 1) return fail("tab takes one caption: tab \"<caption>\"");
    // Tab captions are matched like list items, exact text first.
    int k = findItem(view.tabs, a.words[0]);
    if (k < 0) {
      std::string list;
      for (const std::string& t : view.tabs) list += "\n  \"" + t + "\"";
      DirectiveResult r = fail(base::cformat("No tab \"%s\" in dialog \"%s\". Its tabs:%s", a.words[0].c_str(),
                                             view.title.c_str(), view.tabs.empty() ? " none" : list.c_str()));
      r.unknownControl = true;
      return r;
    }
    DialogEvent e{Kind::Tab};
    e.tab = k;
    return ok(e);
  }
  if (v == "choose") return choose(view, a);
  if (v != "set" && v != "press" && v != "check" && v != "uncheck" && v != "select" && v != "double")
    return fail(base::cformat("Unknown directive \"%s\"; use set, press, check, uncheck, choose, select, double, "
                              "tab, ok or cancel.", v.c_str()));
  // Every verb from here on starts with a control label.
  if (a.words.empty()) return fail(v + " needs a label: " + v + " \"<label>\"");

  DirectiveResult r;
  const ControlView* c = findControl(view, a.words[0], r);
  if (!c) return r;
  const std::string& label = a.words[0];
  DialogEvent e;
  e.control = c->id;
  if (v == "set") {
    if (!isField(*c)) return fail(base::cformat("\"%s\" is a %s, not a text field.", label.c_str(), kindName(c->kind)));
    if (c->readOnly) return fail(base::cformat("\"%s\" is read-only.", label.c_str()));
    e.kind = Kind::SetText;
    std::string rest = a.restAfterFirst;
    // A text in quotes keeps its blanks: set "Title" "  a b ".
    if (a.words.size() == 2 && rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = a.words[1];
    e.text = rest;
    return ok(e);
  }
  if (v == "press") {
    bool pressable = c->kind == ControlKind::Button || c->kind == ControlKind::CheckBox ||
                     (c->kind == ControlKind::Static && c->clickable);
    if (!pressable) return fail(base::cformat("\"%s\" is a %s; it cannot be pressed.", label.c_str(), kindName(c->kind)));
    if (a.words.size() != 1) return fail("press takes one label");
    // Pressing a button with the Ok or Cancel role closes the dialog the same way the ok and
    // cancel directives do.
    e.kind = c->role == ControlRole::Ok ? Kind::Ok : c->role == ControlRole::Cancel ? Kind::Cancel : Kind::Press;
    return ok(e);
  }
  if (v == "check" || v == "uncheck") {
    e.kind = v == "check" ? Kind::Check : Kind::Uncheck;
    if (c->kind == ControlKind::CheckBox) {
      // A single check box takes no item names; items belong only to a list box with check boxes.
      if (a.words.size() != 1) return fail(base::cformat("\"%s\" is a check box; name no items.", label.c_str()));
      return ok(e);
    }
    if (c->kind != ControlKind::ListBox || !c->checkBoxes)
      return fail(base::cformat("\"%s\" is a %s, not a check box.", label.c_str(), kindName(c->kind)));
    if (a.words.size() < 2) return fail(base::cformat("Name the rows of \"%s\" to %s.", label.c_str(), v.c_str()));
    if (!findItems(*c, a.words, 1, e.items, r)) return r;
    return ok(e);
  }
  if (v == "select") {
    if (!isList(*c)) return fail(base::cformat("\"%s\" is a %s, not a list.", label.c_str(), kindName(c->kind)));
    e.kind = Kind::Select;
    if (!findItems(*c, a.words, 1, e.items, r)) return r;
    // Only a multi-select list box takes several items; naming none selects nothing, except in a
    // radio group, which needs exactly one.
    bool multi = c->kind == ControlKind::ListBox && c->multiSelect;
    if (!multi && e.items.size() > 1)
      return fail(base::cformat("\"%s\" takes one item at a time.", label.c_str()));
    if (c->kind == ControlKind::RadioGroup && e.items.size() != 1)
      return fail(base::cformat("Choose one item of \"%s\".", label.c_str()));
    return ok(e);
  }
  // double
  e.kind = Kind::DoubleClick;
  // double with only a label clicks the control itself; with an item it clicks that item, and the
  // control must then be a list.
  if (a.words.size() > 2) return fail("double takes a label and at most one item");
  if (a.words.size() == 2) {
    if (!isList(*c)) return fail(base::cformat("\"%s\" is a %s; it has no items.", label.c_str(), kindName(c->kind)));
    if (!findItems(*c, a.words, 1, e.items, r)) return r;
  }
  return ok(e);
}

bool looksLikeDirective(std::string_view line) {
  const std::string_view t = base::trim(line);
  if (base::iequals(t, "ok") || base::iequals(t, "cancel")) return true;
  const size_t blank = t.find(' ');
  // A lone word other than ok or cancel is never taken as a directive.
  if (blank == std::string_view::npos) return false;
  const std::string_view word = t.substr(0, blank);
  for (const char* w : {"set", "press", "check", "uncheck", "choose", "select", "double", "tab"})
    if (base::iequals(word, w)) return base::trim(t.substr(blank)).starts_with('"');
  return false;
}

}  // namespace io
