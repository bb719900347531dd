// The session's drawings as the system sees them: the open drawings, the
// current one, a stable identity per drawing and word when one closes.
//
// The system keeps per-drawing state keyed by DocumentId and drops it when
// it hears that the drawing closed. A session always answers a current
// drawing: when none is open, currentDrawing() opens a new empty one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "cad/documents.h"
#include "cad/drawing.h"
#include "cad/handle.h"

namespace host {

// An entity or object of the current drawing (the host's object id).
using ObjectId = cad::Handle;
inline constexpr ObjectId kNullId = cad::kNoHandle;

// Names a drawing for the lifetime of the process; never reused. 0 is none.
using DocumentId = std::uint64_t;

// The open drawings of the session.
cad::Documents& documents();
// The current drawing; opens a new empty drawing when none is open.
cad::Drawing& currentDrawing();
// The identity of `drawing` (given on first ask).
DocumentId documentId(const cad::Drawing& drawing);
// The identity of the current drawing (opening one when none is open).
DocumentId currentDocument();
// The open drawing with that identity, or nullptr.
cad::Drawing* findDocument(DocumentId id);

// Takes `drawing`, makes it current and shows its extents; answers it.
cad::Drawing& openDrawing(std::unique_ptr<cad::Drawing> drawing);
// Closes the drawing (close listeners hear it first); false when it is not open.
bool closeDrawing(const cad::Drawing& drawing);

// Called with the identity of each drawing about to close. Answers a key for
// removeCloseListener. Listeners belong to the process, not to one session.
using CloseListener = std::function<void(DocumentId)>;
int addCloseListener(CloseListener listener);
void removeCloseListener(int key);

// The host's document lock: commands that change the drawing from a dialog
// hold one while the dialog is open. Locks nest.
class DocumentLock {
 public:
  DocumentLock();
  ~DocumentLock();
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;
};
// How many locks are held on the current drawing.
int lockCount();

// Runs the code in its scope on a fresh, empty set of drawings (tests, batch
// runs), then puts the former set back. The close listeners stay.
struct SessionState;
class ScopedSession {
 public:
  ScopedSession();
  ~ScopedSession();
  ScopedSession(const ScopedSession&) = delete;
  ScopedSession& operator=(const ScopedSession&) = delete;

 private:
  std::unique_ptr<SessionState> state_;
  SessionState* previous_;
};

}  // namespace host
