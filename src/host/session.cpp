/*
 * Keeps a session's bookkeeping in Records: drawing identities keyed by the drawing's address,
 * numbered close listeners, and the typed data slots. Every close of documents_ reaches
 * announceClose, which tells the listeners and then drops that drawing's slots and identity. The
 * free functions reach the thread's current session, which UseSession sets and which
 * currentSession otherwise replaces with a per-thread session.
 */
#include "host/session.h"

#include <atomic>
#include <map>

#include "host/display.h"
#include "host/feedback.h"

namespace host {

struct Session::Records {
  std::map<const cad::Drawing*, DocumentId> ids;
  std::map<int, CloseListener> listeners;
  int nextListener = 1;
  std::map<std::type_index, std::shared_ptr<void>> data;
  std::map<DocumentId, std::map<std::type_index, std::shared_ptr<void>>> documentData;
};

namespace {

// Drawing identities are unique across every session of the process, so that
// an identity kept anywhere can never name another session's drawing.
std::atomic<DocumentId> nextDocumentId{1};

// The session made current on this thread, and the thread's own for when
// none is.
thread_local Session* t_current = nullptr;
thread_local std::unique_ptr<Session> t_own;

}  // namespace

// Registered on documents_, so closes made anywhere, the destructor's included, pass through
// announceClose.
Session::Session() : records_(std::make_unique<Records>()), feedback_(makeChannelFeedback()) {
  documents_.addCloseListener([this](cad::Drawing& d) { announceClose(d); });
}

Session::~Session() {
  // Drawings still open close as the session ends, so listeners drop their state.
  while (documents_.size() > 0) documents_.close(&documents_.at(0));
}

void Session::announceClose(cad::Drawing& d) {
  auto it = records_->ids.find(&d);
  // A drawing never given an identity is closed without telling the listeners.
  if (it == records_->ids.end()) return;
  const DocumentId id = it->second;
  // A copy: a listener may remove itself while it is told.
  auto listeners = records_->listeners;
  for (auto& [key, l] : listeners) l(id);
  // Listeners run before the drawing's data and identity go, so they can still look both up.
  records_->documentData.erase(id);
  records_->ids.erase(&d);
}

cad::Documents& Session::documents() { return documents_; }

DocumentId Session::documentId(const cad::Drawing& drawing) {
  auto& ids = records_->ids;
  auto it = ids.find(&drawing);
  if (it != ids.end()) return it->second;
  // Since announceClose erases the entry, a later drawing at the same address gets a new identity.
  return ids[&drawing] = nextDocumentId++;
}

int Session::addCloseListener(CloseListener listener) {
  records_->listeners.emplace(records_->nextListener, std::move(listener));
  // Keys start at 1 and only grow, so a removed key is never handed out again in this session.
  return records_->nextListener++;
}

void Session::removeCloseListener(int key) { records_->listeners.erase(key); }

std::shared_ptr<void>& Session::dataSlot(std::type_index type) { return records_->data[type]; }

// operator[] makes an empty slot on first ask; the templates fill it.
std::shared_ptr<void>& Session::documentSlot(DocumentId id, std::type_index type) {
  return records_->documentData[id][type];
}

void* Session::findDocumentSlot(DocumentId id, std::type_index type) {
  auto doc = records_->documentData.find(id);
  if (doc == records_->documentData.end()) return nullptr;
  auto slot = doc->second.find(type);
  return slot == doc->second.end() ? nullptr : slot->second.get();
}

void Session::journalDocumentData(DocumentId id, const std::shared_ptr<void>& slot,
                                  std::function<void()> (*keep)(const std::shared_ptr<void>&)) {
  for (size_t i = 0; i < documents_.size(); ++i) {
    cad::Drawing& d = documents_.at(i);
    // Only the first open drawing with that identity whose undo is recording gets the record; when
    // none is recording, nothing is kept.
    if (!d.recordingUndo() || documentId(d) != id) continue;
    // The slot's address keys the record, and keep copies the live T and answers a swap that puts
    // the copy back.
    d.recordUndoExternal(slot.get(), [&] { return keep(slot); });
    return;
  }
}

void Session::forgetDocumentSlots(std::type_index type) {
  for (auto& [id, slots] : records_->documentData) slots.erase(type);
}

Session& currentSession() {
  if (t_current) return *t_current;
  if (!t_own) t_own = std::make_unique<Session>();
  return *t_own;
}

UseSession::UseSession(Session& session) : previous_(t_current), settings_(session.settings()) {
  if (session.channel()) channel_.emplace(*session.channel());
  t_current = &session;
}

// The channel_ and settings_ members restore the thread's channel and settings as they are
// destroyed, after this body has put back the former session.
UseSession::~UseSession() { t_current = previous_; }

cad::Documents& documents() { return currentSession().documents(); }

cad::Drawing& currentDrawing() {
  cad::Documents& docs = documents();
  if (cad::Drawing* d = docs.current()) return *d;
  return openDrawing(std::make_unique<cad::Drawing>());
}

DocumentId documentId(const cad::Drawing& drawing) { return currentSession().documentId(drawing); }

DocumentId currentDocument() { return documentId(currentDrawing()); }

cad::Drawing* findDocument(DocumentId id) {
  cad::Documents& docs = documents();
  for (size_t i = 0; i < docs.size(); ++i)
    if (documentId(docs.at(i)) == id) return &docs.at(i);
  return nullptr;
}

cad::Drawing& openDrawing(std::unique_ptr<cad::Drawing> drawing) {
  cad::Drawing& d = documents().open(std::move(drawing));
  // Called for its effect: giving the drawing an identity now makes announceClose tell the
  // listeners when it closes.
  documentId(d);
  zoomExtents(d);
  return d;
}

bool closeDrawing(const cad::Drawing& drawing) { return documents().close(&drawing); }

int addCloseListener(CloseListener listener) { return currentSession().addCloseListener(std::move(listener)); }

void removeCloseListener(int key) { currentSession().removeCloseListener(key); }

// The lock holds the session it was made in, so it unlocks that one even if another session
// becomes current meanwhile; the count is per session, not per drawing.
DocumentLock::DocumentLock() : session_(currentSession()) { ++session_.locks(); }
DocumentLock::~DocumentLock() { --session_.locks(); }
int lockCount() { return currentSession().locks(); }

}  // namespace host
