// Runs the vestrel binary as a person runs it, with its output kept in files
// of a test folder.
#pragma once

#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "support/temp_dir.h"

namespace test {

struct Outcome {
  int status;  // the exit status (-1 when it did not exit)
  std::string out, err;
};

// `vestrel ARGS` with no input, from the build folder (VESTREL_BINARY_DIR).
inline Outcome runVestrel(const TempDir& dir, const std::string& args) {
  const char* bin = std::getenv("VESTREL_BINARY_DIR");
  const std::string cmd = std::string(bin ? bin : ".") + "/vestrel " + args + " </dev/null >" + dir.file("stdout") +
                          " 2>" + dir.file("stderr");
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("stdout"), dir.read("stderr")};
}

}  // namespace test
