#include "cad/drawing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "base/format.h"
#include "cad/dxf_writer.h"

namespace cad {
namespace {

// The whole file, or nothing with `error` set.
bool slurp(const std::string& path, std::string& bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = base::cformat("Cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = true;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::rewind(f);
  }
  char buf[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  if (std::ferror(f)) {
    error = base::cformat("Cannot read \"%s\": %s", path.c_str(), std::strerror(errno));
    ok = false;
  }
  std::fclose(f);
  return ok;
}

}  // namespace

std::unique_ptr<Drawing> readDrawingFile(const std::string& path, std::string& error, DxfReadReport* report) {
  std::string bytes;
  if (!slurp(path, bytes, error)) return nullptr;
  auto drawing = readDxf(bytes, error, report);
  if (drawing) drawing->setPath(path);
  return drawing;
}

bool writeDrawingFile(const Drawing& drawing, const std::string& path, std::string& error) {
  base::AtomicFile file(path);
  if (!file.ok()) {
    error = base::cformat("Cannot write \"%s\": %s", path.c_str(), std::strerror(file.error()));
    return false;
  }
  const bool written = writeDxf(drawing, file.stream());
  if (!written || !file.commit()) {
    error = base::cformat("Cannot write \"%s\": %s", path.c_str(),
                          file.error() ? std::strerror(file.error()) : "write failed");
    return false;
  }
  return true;
}

}  // namespace cad
