#include "base/atomic_file.h"

#include "base/file_check.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

// The file a path names once symbolic links are followed (a link to a file
// not there yet names that file); the path itself when it is no link.
std::string followLinks(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<size_t>(n) >= to.size()) return p;
    to.resize(static_cast<size_t>(n));
    if (to[0] != '/') {
      const size_t slash = p.rfind('/');
      if (slash != std::string::npos) to = p.substr(0, slash + 1) + to;
    }
    p = to;
  }
  return p;
}

// The temporary files being written, for removal when the process is
// interrupted. A fixed table, so the signal handler reads it without locks
// or allocation: a slot is Free, being Filled, or Ready (its path complete).
enum SlotState : int { kFree = 0, kFilling = 1, kReady = 2 };
struct TempSlot {
  std::atomic<int> state{kFree};
  char path[4096];
};
constexpr int kSlots = 64;
TempSlot g_slots[kSlots];

// SIGINT and SIGTERM, while any temporary file is in progress and nothing
// else handles them (their action is the default): remove the temporaries,
// then die of the signal as before.
std::mutex g_handlerMutex;
int g_inProgress = 0;
bool g_handlerInstalled[2] = {false, false};
constexpr int kSignals[2] = {SIGINT, SIGTERM};

extern "C" void onInterruptRemoveTemps(int sig) {
  removeTempFilesInProgress();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

int registerTemp(const std::string& path) {
  if (path.size() >= sizeof(TempSlot::path)) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!g_slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    g_slots[i].state.store(kReady);
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    if (g_inProgress++ == 0) {
      for (int k = 0; k < 2; ++k) {
        struct sigaction current {};
        g_handlerInstalled[k] = false;
        if (::sigaction(kSignals[k], nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO)) {
          struct sigaction sa {};
          sa.sa_handler = onInterruptRemoveTemps;
          sigemptyset(&sa.sa_mask);
          g_handlerInstalled[k] = ::sigaction(kSignals[k], &sa, nullptr) == 0;
        }
      }
    }
    return i;
  }
  return -1;  // table full: this one is not removed on interrupt
}

void unregisterTemp(int slot) {
  if (slot < 0) return;
  g_slots[slot].state.store(kFree);
  std::lock_guard<std::mutex> lock(g_handlerMutex);
  if (--g_inProgress == 0) {
    for (int k = 0; k < 2; ++k) {
      if (!g_handlerInstalled[k]) continue;
      // Put the default back only if the handler is still ours.
      struct sigaction current {};
      if (::sigaction(kSignals[k], nullptr, &current) == 0 && current.sa_handler == onInterruptRemoveTemps) {
        struct sigaction sa {};
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        ::sigaction(kSignals[k], &sa, nullptr);
      }
      g_handlerInstalled[k] = false;
    }
  }
}

}  // namespace

void removeTempFilesInProgress() {
  for (TempSlot& slot : g_slots)
    if (slot.state.load() == kReady) ::unlink(slot.path);
}

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  // A symbolic link is written through: the file it names is replaced and
  // the link stays.
  path_ = followLinks(target_);
  temp_ = path_ + ".tmpXXXXXX";
  int fd = ::mkstemp(temp_.data());
  if (fd < 0) {
    error_ = errno;
    failed_ = true;
    temp_.clear();
    return;
  }
  slot_ = registerTemp(temp_);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error_ = errno;
    failed_ = true;
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

AtomicFile::~AtomicFile() {
  if (file_) std::fclose(file_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
  unregisterTemp(slot_);
}

void AtomicFile::write(const char* data, size_t size) {
  if (!ok() || size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) {
    error_ = errno ? errno : EIO;
    failed_ = true;
  }
}

bool AtomicFile::commit() {
  if (!file_) return false;
  if (std::ferror(file_)) failed_ = true;
  if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
    if (!error_) error_ = errno;
    failed_ = true;
  }
  // mkstemp creates the file 0600: a file replaced keeps its permissions,
  // a new one gets the usual ones.
  struct stat st {};
  ::fchmod(::fileno(file_), ::stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  if (std::fclose(file_) != 0) {
    if (!error_) error_ = errno;
    failed_ = true;
  }
  file_ = nullptr;
  if (failed_) return false;
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  committed_ = true;
  unregisterTemp(slot_);
  slot_ = -1;
  return true;
}

std::string AtomicFile::whyFailed() const {
  std::string why = whyNotWritable(target_);
  if (why.empty()) why = std::strerror(error_ != 0 ? error_ : EIO);
  return why;
}

}  // namespace base
