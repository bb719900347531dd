// Runs the vestrel binary of this build as a person runs it, with its output
// kept in files of a test folder. Every run gets a config folder and a home
// folder of its own, so no test reads or writes the user's settings.
//
// REQUIRES: VESTREL_BINARY is defined as the path of the binary (the
// end-to-end tests' CMakeLists.txt does it).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

#ifndef VESTREL_BINARY
#error "VESTREL_BINARY must name the vestrel binary"
#endif

namespace test {

struct Outcome {
  int status;  // the exit status (-1 when it did not exit)
  std::string out, err;
};

// `text` in single quotes for the shell.
inline std::string shellQuote(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command line with no input; its output lands in `dir`'s files
// "stdout" and "stderr".
inline Outcome runCommand(const TempDir& dir, const std::string& command) {
  const std::string cmd = "( " + command + " ) </dev/null >" + dir.file("stdout") + " 2>" + dir.file("stderr");
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("stdout"), dir.read("stderr")};
}

// Where a run of vestrel happens.
struct RunIn {
  bool testFolder = false;  // start in the test folder (relative names are its files)
};

// `vestrel ARGS` (ARGS as a shell would split them) with no input.
inline Outcome runVestrel(const TempDir& dir, const std::string& args, RunIn where = {}) {
  const TempDir home;  // the run's own home and config folders
  std::string cmd = "XDG_CONFIG_HOME=" + shellQuote(home.file("config")) + " HOME=" + shellQuote(home.path().string()) +
                    " " + shellQuote(VESTREL_BINARY) + " " + args;
  if (where.testFolder) cmd = "cd " + shellQuote(dir.path().string()) + " && " + cmd;
  return runCommand(dir, cmd);
}

// `vestrel ARGS...` started in the test folder with no input; `onErrLine` sees
// every line it writes to standard error as it comes, with its process id
// (to send it a signal). Standard output is dropped. Answers its exit status
// (-1 when it did not exit, as after a signal) and its standard error.
inline Outcome watchVestrel(const TempDir& dir, const std::vector<std::string>& args,
                            const std::function<void(pid_t, const std::string&)>& onErrLine) {
  const TempDir home;
  const std::string config = home.file("config");
  int err[2];
  if (::pipe(err) != 0) return {-1, "", "pipe failed"};
  const pid_t pid = ::fork();
  if (pid < 0) return {-1, "", "fork failed"};
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("HOME", home.path().c_str(), 1);
    ::dup2(err[1], 2);
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, 0);
    ::dup2(devNull, 1);
    ::close(err[0]);
    std::vector<char*> argv{const_cast<char*>("vestrel")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VESTREL_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(err[1]);
  Outcome outcome{-1, "", ""};
  if (std::FILE* in = ::fdopen(err[0], "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, in)) {
      outcome.err += line;
      onErrLine(pid, line);
    }
    std::fclose(in);
  } else {
    ::close(err[0]);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace test
