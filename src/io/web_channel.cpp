#include "io/web_channel.h"

#include <cstdlib>

#include "base/text.h"
#include "io/confined_path.h"
#include "io/json.h"

namespace io {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The log keeps this many events; a page that connects later starts from the
// drawing and the pending interaction, not from the whole history.
constexpr size_t kLogLimit = 20000;
}  // namespace

// The interaction `request` is open (and waiting for answers of `form`) for
// the guard's lifetime; the one it interrupted comes back after it.
class WebChannel::Open {
 public:
  Open(WebChannel& c, json request, Form form) : c_(c) {
    c_.takeSnapshot();
    std::lock_guard lock(c_.mu_);
    savedId_ = c_.pendingId_;
    savedJson_ = c_.pendingJson_;
    savedForm_ = c_.pendingForm_;
    c_.pendingId_ = c_.nextInteraction_++;
    request["interaction"] = c_.pendingId_;
    c_.pendingJson_ = request;
    c_.pendingForm_ = form;
    c_.line_.reset();
    c_.event_.reset();
    c_.consumed_ = false;
    c_.tell({{"type", "interaction"}, {"request", std::move(request)}});
  }
  ~Open() {
    std::lock_guard lock(c_.mu_);
    c_.tell({{"type", "settled"}, {"interaction", c_.pendingId_}});
    c_.pendingId_ = 0;
    if (savedId_) {
      // The interrupted interaction comes back under a new number: an
      // answer meant for what came between cannot be taken for it.
      c_.pendingJson_ = savedJson_;
      c_.pendingForm_ = savedForm_;
      c_.renumber();
    }
  }
  Open(const Open&) = delete;
  Open& operator=(const Open&) = delete;

 private:
  WebChannel& c_;
  std::uint64_t savedId_;
  json savedJson_;
  Form savedForm_;
};

WebChannel::WebChannel(const fs::path& root) : root_(fs::weakly_canonical(root)) {}

WebChannel::~WebChannel() { close(); }

void WebChannel::tell(json event) {
  log_.push_back({nextSeq_++, event.dump(-1, ' ', false, json::error_handler_t::replace)});
  while (log_.size() > kLogLimit) log_.pop_front();
  told_.notify_all();
}

void WebChannel::setDrawingSource(std::function<std::string()> source) {
  drawingSource_ = std::move(source);
  drawingStale_ = true;
}

void WebChannel::takeSnapshot() {
  if (!drawingStale_ || !drawingSource_) return;
  drawingStale_ = false;
  auto snapshot = std::make_shared<const std::string>(drawingSource_());
  std::lock_guard lock(mu_);
  drawing_ = std::move(snapshot);
  ++drawingVersion_;
  tell({{"type", "drawing"}, {"version", drawingVersion_}});
}

void WebChannel::setMenuSource(std::function<std::string()> source) { menuSource_ = std::move(source); }

std::string WebChannel::menu() const {
  std::lock_guard lock(mu_);
  return menu_;
}

std::optional<std::string> WebChannel::command(std::string_view promptText) {
  // The drawing is taken again when refresh() says it changed (the command
  // line does after every command that changed it); the menus are compared.
  if (menuSource_) {
    std::string menu = menuSource_();
    std::lock_guard lock(mu_);
    if (menu != menu_) {
      menu_ = std::move(menu);
      tell({{"type", "menu"}});
    }
  }
  Open open(*this, {{"type", "command"}, {"text", std::string(promptText)}}, Form::Line);
  return TextChannel::command(promptText);
}

PromptReply WebChannel::prompt(const PromptRequest& request) {
  Open open(*this, toJson(request), Form::Line);
  for (;;) {
    PromptReply reply = TextChannel::prompt(request);
    if (request.kind != PromptKind::String || !reply.ok()) return reply;
    const std::string why = refuseTypedPath(reply.text);
    if (why.empty()) return reply;
    print("\n" + reply.text + ": " + why);
    if (closed()) return PromptReply{};
  }
}

int WebChannel::messageBox(const MessageBoxRequest& request) {
  Open open(*this, toJson(request), Form::Line);
  return TextChannel::messageBox(request);
}

std::optional<std::string> WebChannel::fileDialog(const FileRequest& request) {
  // The page chooses in the root: names are taken there, and a path that
  // leads out of it is refused (refusePath) before anything is looked up.
  FileRequest inRoot = request;
  inRoot.folder = root_.string() + "/";
  json j = toJson(inRoot);
  // The folder the chooser opens in, relative to the root: "" for the root
  // itself, "models" for a folder in it (no "." and no trailing '/').
  j["folder"] = "";
  if (!request.folder.empty() && insideRoot(root_, request.folder)) {
    const fs::path rel = fs::weakly_canonical(request.folder).lexically_relative(root_).lexically_normal();
    std::string folder = rel.generic_string();
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (folder != "." && !rel.empty() && *rel.begin() != "..") j["folder"] = folder;
  }
  Open open(*this, j, Form::Line);
  return TextChannel::fileDialog(inRoot);
}

std::string WebChannel::refuseTypedPath(const std::string& text) const {
  const std::string t(base::trim(text));
  if (t.find('/') == std::string::npos && (t.empty() || t[0] != '~')) return {};
  fs::path path(t);
  if (t[0] == '~') {
    const char* home = std::getenv("HOME");
    path = fs::path(home ? home : "/") / t.substr(t.size() > 1 && t[1] == '/' ? 2 : 1);
  } else if (path.is_relative()) {
    path = root_ / path;
  }
  std::string why;
  return insideRoot(root_, path, &why) ? std::string() : why;
}

std::string WebChannel::refusePath(const std::string& path) {
  std::string why;
  return insideRoot(root_, path, &why) ? std::string() : why;
}

std::optional<int> WebChannel::colourDialog(const ColourRequest& request) {
  Open open(*this, toJson(request), Form::Line);
  return TextChannel::colourDialog(request);
}

DialogEvent WebChannel::dialogEvent(const DialogView& view) {
  Open open(*this, toJson(view), Form::Event);
  for (;;) {
    std::unique_lock lock(mu_);
    answered_.wait(lock, [&] { return closed_ || event_.has_value(); });
    if (closed_) return DialogEvent(DialogEvent::Kind::Abandon);
    DialogEvent e = std::move(*event_);
    event_.reset();
    const std::string why = e.kind == DialogEvent::Kind::SetText ? refuseTypedPath(e.text) : std::string();
    if (why.empty()) return e;
    // The field keeps its text; the dialog is shown again under a new number.
    tell({{"type", "print"}, {"text", "\n" + e.text + ": " + why}});
    renumber();
  }
}

void WebChannel::dialogClosed(int dialogId, bool ok) {
  std::lock_guard lock(mu_);
  tell({{"type", "dialogClosed"}, {"id", dialogId}, {"ok", ok}});
}

void WebChannel::progress(const ProgressView& view) {
  // A long run reports its progress far more often than a bar can show: the
  // page is told when the bar's whole percent, its text or its state changes.
  const int span = view.upper - view.lower;
  const int percent = span > 0 ? static_cast<int>(100.0 * (view.position - view.lower) / span) : 0;
  const bool same = lastProgress_ && lastProgress_->active == view.active && lastProgress_->caption == view.caption &&
                    lastProgress_->lines == view.lines && lastProgress_->cancellable == view.cancellable &&
                    lastPercent_ == percent;
  if (same) return;
  lastProgress_ = view;
  lastPercent_ = percent;
  std::lock_guard lock(mu_);
  tell(toJson(view));
}

bool WebChannel::breakRequested() {
  if (closed()) return true;
  if (!break_.exchange(false)) return false;
  print("\n*Break*");
  return true;
}

void WebChannel::drawVectors(const TempVectors& vectors) {
  std::lock_guard lock(mu_);
  tell(toJson(vectors));
}

void WebChannel::redraw() {
  std::lock_guard lock(mu_);
  tell({{"type", "redraw"}});
}

void WebChannel::highlight(const std::vector<std::string>& handles, bool on) {
  std::lock_guard lock(mu_);
  tell({{"type", "highlight"}, {"handles", handles}, {"on", on}});
}

void WebChannel::refresh() { drawingStale_ = true; }

void WebChannel::renumber() {
  pendingId_ = nextInteraction_++;
  pendingJson_["interaction"] = pendingId_;
  consumed_ = false;
  tell({{"type", "interaction"}, {"request", pendingJson_}});
}

std::optional<std::string> WebChannel::readLine() {
  takeSnapshot();
  std::unique_lock lock(mu_);
  // Asked again (after a wrong answer): each answer goes to an interaction of its own.
  if (consumed_ && pendingId_) renumber();
  consumed_ = true;
  answered_.wait(lock, [&] { return closed_ || line_.has_value(); });
  if (closed_) return std::nullopt;
  std::string line = std::move(*line_);
  line_.reset();
  return line;
}

void WebChannel::write(std::string_view text) {
  std::lock_guard lock(mu_);
  tell({{"type", "print"}, {"text", std::string(text)}});
}

void WebChannel::echo(std::string_view line) { write(std::string(line) + "\n"); }

std::vector<WebChannel::Event> WebChannel::eventsAfter(std::uint64_t seq, std::chrono::milliseconds wait) {
  std::unique_lock lock(mu_);
  told_.wait_for(lock, wait, [&] { return closed_ || nextSeq_ > seq + 1; });
  std::vector<Event> out;
  if (closed_) return out;
  for (const Event& e : log_)
    if (e.seq > seq) out.push_back(e);
  return out;
}

std::uint64_t WebChannel::firstKept() const {
  std::lock_guard lock(mu_);
  return log_.empty() ? nextSeq_ : log_.front().seq;
}

WebChannel::Answer WebChannel::answer(const json& body) {
  if (!body.is_object() || !body.contains("interaction") || !body["interaction"].is_number_unsigned())
    return Answer::Malformed;
  const std::uint64_t id = body["interaction"].get<std::uint64_t>();
  std::lock_guard lock(mu_);
  if (closed_ || id == 0 || id != pendingId_ || line_ || event_) return Answer::Stale;
  if (pendingForm_ == Form::Line) {
    auto it = body.find("line");
    if (it == body.end() || !it->is_string()) return Answer::Malformed;
    std::string line = it->get<std::string>();
    // One answer is one line, as at the console.
    if (line.find_first_of("\r\n") != std::string::npos) return Answer::Malformed;
    line_ = std::move(line);
  } else {
    auto it = body.find("event");
    if (it == body.end()) return Answer::Malformed;
    std::optional<DialogEvent> e = eventFromJson(*it);
    if (!e) return Answer::Malformed;
    event_ = std::move(*e);
  }
  answered_.notify_all();
  return Answer::Taken;
}

json WebChannel::pending() const {
  std::lock_guard lock(mu_);
  return pendingId_ ? pendingJson_ : json();
}

std::pair<std::shared_ptr<const std::string>, std::uint64_t> WebChannel::drawing() const {
  std::lock_guard lock(mu_);
  return {drawing_, drawingVersion_};
}

void WebChannel::close() {
  std::lock_guard lock(mu_);
  closed_ = true;
  answered_.notify_all();
  told_.notify_all();
}

bool WebChannel::closed() const {
  std::lock_guard lock(mu_);
  return closed_;
}

}  // namespace io
