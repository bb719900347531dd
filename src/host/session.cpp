#include "host/session.h"

#include <map>

#include "host/display.h"

namespace host {

struct SessionState {
  cad::Documents documents;
  std::map<const cad::Drawing*, DocumentId> ids;
  int locks = 0;
  SessionState();
};

namespace {

DocumentId g_nextId = 1;
std::map<int, CloseListener> g_listeners;
int g_nextListener = 1;

SessionState& state();

}  // namespace

SessionState::SessionState() {
  documents.addCloseListener([this](cad::Drawing& d) {
    auto it = ids.find(&d);
    if (it == ids.end()) return;
    const DocumentId id = it->second;
    // A copy: a listener may remove itself while it is told.
    auto listeners = g_listeners;
    for (auto& [key, l] : listeners) l(id);
    ids.erase(&d);
  });
}

namespace {

SessionState* g_state = nullptr;

SessionState& state() {
  if (!g_state) {
    static SessionState process;
    g_state = &process;
  }
  return *g_state;
}

}  // namespace

cad::Documents& documents() { return state().documents; }

cad::Drawing& currentDrawing() {
  cad::Documents& docs = documents();
  if (cad::Drawing* d = docs.current()) return *d;
  return openDrawing(std::make_unique<cad::Drawing>());
}

DocumentId documentId(const cad::Drawing& drawing) {
  auto& ids = state().ids;
  auto it = ids.find(&drawing);
  if (it != ids.end()) return it->second;
  return ids[&drawing] = g_nextId++;
}

DocumentId currentDocument() { return documentId(currentDrawing()); }

cad::Drawing* findDocument(DocumentId id) {
  cad::Documents& docs = documents();
  for (size_t i = 0; i < docs.size(); ++i)
    if (documentId(docs.at(i)) == id) return &docs.at(i);
  return nullptr;
}

cad::Drawing& openDrawing(std::unique_ptr<cad::Drawing> drawing) {
  cad::Drawing& d = documents().open(std::move(drawing));
  documentId(d);
  zoomExtents(d);
  return d;
}

bool closeDrawing(const cad::Drawing& drawing) { return documents().close(&drawing); }

int addCloseListener(CloseListener listener) {
  g_listeners.emplace(g_nextListener, std::move(listener));
  return g_nextListener++;
}

void removeCloseListener(int key) { g_listeners.erase(key); }

DocumentLock::DocumentLock() { ++state().locks; }
DocumentLock::~DocumentLock() { --state().locks; }
int lockCount() { return state().locks; }

ScopedSession::ScopedSession() : state_(std::make_unique<SessionState>()), previous_(&state()) { g_state = state_.get(); }

ScopedSession::~ScopedSession() {
  // Drawings still open close as the session ends, so listeners drop their state.
  while (state_->documents.size() > 0) state_->documents.close(&state_->documents.at(0));
  g_state = previous_;
}

}  // namespace host
