// Plain checks on paths before a file is read or written, so that a folder
// named where a file is expected, or a folder that cannot be written, is
// reported by name and cause instead of failing deep inside a reader.
#pragma once

#include <string>

namespace base {

// Why `path` cannot be read as a file, in words for the user ("it is a
// folder, not a file", "No such file or directory", ...); empty when it
// names a file that can be opened for reading.
std::string whyNotReadable(const std::string& path);

// Why a file cannot be written at `path`: the path is a folder, its folder
// is missing or not a folder, or the folder (or an existing file there) is
// not writable; empty when a write may go ahead. Nothing is created.
std::string whyNotWritable(const std::string& path);

}  // namespace base
