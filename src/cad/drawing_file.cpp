/*
 * Reads DXF drawings from disk and saves them back, turning every failure into a message that
 * names the file. A read first asks base::whyNotReadable about the path. It then prefers a
 * read-only memory map of the file, whose pages the parser may hand back to the system as it moves
 * past them. When the file cannot be mapped (empty, not a regular file, or mmap failed), the whole
 * file is copied into a string instead. Either way the text goes to readDxf, and the new drawing
 * takes the path; a save streams writeDxf into a base::AtomicFile and commits only after the
 * writer reports success.
 */
#include "cad/drawing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/atomic_file.h"
#include "base/file_check.h"
#include "base/format.h"
#include "cad/dxf_writer.h"

namespace cad {
namespace {

// The whole file, or nothing with `error` set.
bool slurp(const std::string& path, std::string& bytes, std::string& error) {
  // Binary mode keeps the bytes as stored, so carriage returns reach the parser, which strips them
  // itself.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = base::cformat("Cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = true;
  // The size is only a hint for reserve: when seeking fails, or ftell answers -1, the loop below
  // still reads everything, just with more reallocations.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::rewind(f);
  }
  // A 64 KiB buffer on the stack; fread answers 0 both at end of file and on error, and ferror
  // below tells the two apart.
  char buf[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  if (std::ferror(f)) {
    error = base::cformat("Cannot read \"%s\": %s", path.c_str(), std::strerror(errno));
    ok = false;
  }
  // The file is closed on both paths; after a read error `bytes` may hold part of the file, but
  // the caller discards it when false is answered.
  std::fclose(f);
  return ok;
}

// A regular file mapped into memory, read-only; empty when it cannot be.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of any child process started while it is open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // Only a regular, non-empty file is mapped, since mmap with length 0 fails and a pipe or
    // device has no usable size; these fall back to slurp.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      // A private read-only mapping stays valid after the descriptor is closed below.
      void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data_ = static_cast<const char*>(p);
        size_ = static_cast<size_t>(st.st_size);
        ::madvise(p, size_, MADV_SEQUENTIAL);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    // data_ is set only when mmap succeeded, so a failed map unmaps nothing.
    if (data_) ::munmap(const_cast<char*>(data_), size_);
  }
  // Copying is refused because two copies would both unmap the same region.
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool ok() const { return data_ != nullptr; }
  std::string_view text() const { return {data_, size_}; }
  // Lets the pages before `upTo` go from memory; they are read from the
  // file again if looked at.
  void release(size_t upTo) const {
    // Rounds down to whole pages so that the page holding `upTo`, still in use, is kept; e.g. with
    // 4096-byte pages, upTo = 10000 releases 8192 bytes.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t bytes = upTo / page * page;
    // MADV_DONTNEED on a private, never-written file mapping drops the pages; touching them again
    // reads them back from the file, so earlier views into the text stay readable.
    if (bytes > 0) ::madvise(const_cast<char*>(data_), bytes, MADV_DONTNEED);
  }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

std::unique_ptr<Drawing> readDrawingFile(const std::string& path, std::string& error, DxfReadReport* report) {
  // A large plan is read straight from the mapped file, so that its text
  // does not stay in memory beside the drawing made from it.
  if (const std::string why = base::whyNotReadable(path); !why.empty()) {
    error = base::cformat("Cannot open \"%s\": %s", path.c_str(), why.c_str());
    return nullptr;
  }
  std::unique_ptr<Drawing> drawing;
  // The mapping lives only for this if statement and is unmapped once readDxf has returned.
  if (const MappedFile mapped(path); mapped.ok()) {
    // The callback lets the lexer release the pages it has passed as it moves through a large
    // file.
    drawing = readDxf(mapped.text(), error, report, [&](size_t upTo) { mapped.release(upTo); });
  } else {
    std::string bytes;
    if (!slurp(path, bytes, error)) return nullptr;
    // Without the callback nothing is released; the copy is freed when this function returns.
    drawing = readDxf(bytes, error, report);
  }
  // The path is set only on success; setPath also fills DWGPREFIX and DWGNAME.
  if (drawing) drawing->setPath(path);
  return drawing;
}

bool writeDrawingFile(const Drawing& drawing, const std::string& path, std::string& error) {
  base::AtomicFile file(path);
  if (!file.ok()) {
    error = base::cformat("Cannot write \"%s\": %s", path.c_str(), std::strerror(file.error()));
    return false;
  }
  int writeError = 0;
  // The most specific errno is reported: the writer's own, then the stream's, then EIO when
  // neither recorded one, so the message never carries errno 0.
  if (!writeDxf(drawing, file.stream(), &writeError)) {
    error = base::cformat("Cannot write \"%s\": %s", path.c_str(),
                          std::strerror(writeError ? writeError : file.error() ? file.error() : EIO));
    return false;
  }
  // A failed commit still answers false even though every byte was written.
  if (!file.commit()) {
    error = base::cformat("Cannot write \"%s\": %s", path.c_str(), std::strerror(file.error() ? file.error() : EIO));
    return false;
  }
  return true;
}

}  // namespace cad
