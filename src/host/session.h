// The session: everything one person's use of the system holds, as a value.
//
// A Session owns the open drawings and their identities, document locks,
// close listeners, the command stack, the channel its requests go to, the
// user's settings, and typed data slots: one per session (`data<T>()`) and one
// per drawing (`documentData<T>(id)`, dropped when the drawing closes). Layers
// above host/ keep their state in those slots, never in globals, so two
// sessions in one process never see each other.
//
// How code reaches the session: a command is given it, or asks for this
// thread's current session (currentSession()). A front-end makes one Session
// per person and makes it current on the thread that serves that person with
// a UseSession guard (the shell does so once; a server does so on each
// command's worker thread; a test does so in its fixture). A thread with no
// session made current gets one of its own on first use (batch tools, tests
// that need nothing more).
//
// Thread rules: a Session is used by one thread at a time; the free functions
// below and the rest of host/ work on the calling thread's current session.
//
// The free functions keep the host's own vocabulary: the open drawings, the
// current one, a stable identity per drawing and word when one closes. A
// session always answers a current drawing: when none is open,
// currentDrawing() opens a new empty one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "cad/documents.h"
#include "cad/drawing.h"
#include "cad/handle.h"
#include "io/channel.h"
#include "ui/settings.h"

namespace host {

// An entity or object of the current drawing (the host's object id).
using ObjectId = cad::Handle;
inline constexpr ObjectId kNullId = cad::kNoHandle;

// Names a drawing for the lifetime of the process, across every session;
// never reused. 0 is none.
using DocumentId = std::uint64_t;

// Called with the identity of each drawing about to close.
using CloseListener = std::function<void(DocumentId)>;

class Feedback;

class Session {
 public:
  Session();
  // Closes the drawings still open (close listeners hear each), then drops
  // every data slot.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The open drawings of the session.
  cad::Documents& documents();
  // The identity of `drawing` (given on first ask).
  DocumentId documentId(const cad::Drawing& drawing);

  // The channel this session's requests go to: UseSession installs it on the
  // thread (set it before making the session current); null (the default)
  // leaves the thread's channel as it is.
  void setChannel(io::Channel* channel) { channel_ = channel; }
  io::Channel* channel() const { return channel_; }
  // The session's hold on the user's settings.
  ui::SettingsStore& settings() { return settings_; }
  // The feedback that speaks through the channel (see feedback.h).
  Feedback& channelFeedback() { return *feedback_; }

  // Close listeners: see addCloseListener below.
  int addCloseListener(CloseListener listener);
  void removeCloseListener(int key);
  // How many document locks are held.
  int& locks() { return locks_; }

  // The session's one T, made (value-initialised) on first ask.
  template <class T>
  T& data() {
    std::shared_ptr<void>& slot = dataSlot(typeid(T));
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  // The T of drawing `id`, made on first ask; dropped when the drawing closes.
  // A T that can be copied is part of the drawing's undo: handed out while
  // a command's undo step is open, it is kept as it was and put back by UNDO.
  template <class T>
  T& documentData(DocumentId id) {
    std::shared_ptr<void>& slot = documentSlot(id, typeid(T));
    if (!slot) slot = std::make_shared<T>();
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>)
      journalDocumentData(id, slot, [](const std::shared_ptr<void>& live) -> std::function<void()> {
        auto kept = std::make_shared<T>(*static_cast<const T*>(live.get()));
        return [live, kept] { std::swap(*static_cast<T*>(live.get()), *kept); };
      });
    return *static_cast<T*>(slot.get());
  }
  // The T of drawing `id`, or null when none was made.
  template <class T>
  T* findDocumentData(DocumentId id) {
    return static_cast<T*>(findDocumentSlot(id, typeid(T)));
  }
  // Forgets the T of every drawing.
  template <class T>
  void forgetDocumentData() {
    forgetDocumentSlots(typeid(T));
  }

 private:
  struct Records;
  void announceClose(cad::Drawing& drawing);
  std::shared_ptr<void>& dataSlot(std::type_index type);
  std::shared_ptr<void>& documentSlot(DocumentId id, std::type_index type);
  void* findDocumentSlot(DocumentId id, std::type_index type);
  void forgetDocumentSlots(std::type_index type);
  void journalDocumentData(DocumentId id, const std::shared_ptr<void>& slot,
                           std::function<void()> (*keep)(const std::shared_ptr<void>&));

  // Declared first so that it goes last: the drawings close while the slots
  // that listen for them are still there.
  std::unique_ptr<Records> records_;
  cad::Documents documents_;
  io::Channel* channel_ = nullptr;
  ui::SettingsStore settings_;
  std::unique_ptr<Feedback> feedback_;
  int locks_ = 0;
};

// This thread's current session: the one made current last with UseSession,
// or, when none is, the thread's own (made on first use).
Session& currentSession();

// Makes `session` the current session of this thread for its lifetime, and
// installs its channel (when it has one) and its settings; then puts back
// what was there. REQUIRES: destroyed on the thread that made it.
class UseSession {
 public:
  explicit UseSession(Session& session);
  ~UseSession();
  UseSession(const UseSession&) = delete;
  UseSession& operator=(const UseSession&) = delete;

 private:
  Session* previous_;
  std::optional<io::ScopedChannel> channel_;
  ui::ScopedSettings settings_;
};

// A fresh, empty session made current for the code in its scope (tests, batch
// runs); then the former one is current again.
class ScopedSession {
 public:
  ScopedSession() : use_(session_) {}
  Session& session() { return session_; }

 private:
  Session session_;
  UseSession use_;
};

// The open drawings of the current session.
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

// Adds a listener to the current session's drawings closing. Answers a key
// for removeCloseListener.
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

 private:
  Session& session_;
};
// How many locks are held on the current drawing.
int lockCount();

}  // namespace host
