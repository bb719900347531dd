#include "app/link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "host/feedback.h"
#include "host/session.h"

extern char** environ;

namespace app {

namespace {

// What opens a link in this session; empty: xdg-open.
struct LinkOpener {
  std::function<bool(const std::string&)> open;
};
std::function<bool(const std::string&)>& opener() { return host::currentSession().data<LinkOpener>().open; }

bool spawnXdgOpen(const std::string& target) {
  // A target that starts with '-' would be read as an option.
  if (target.empty() || target.front() == '-') {
    host::print("\nCannot open \"" + target + "\".");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The handler's own chatter stays off the command line.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string argument = target;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    host::print("\nCannot open \"" + target + "\": xdg-open could not be started (" + std::strerror(err) + ").");
    return false;
  }
  // Reaped in the background, so that the dialog does not wait for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

bool openLink(const std::string& target) { return opener() ? opener()(target) : spawnXdgOpen(target); }

void setLinkOpener(std::function<bool(const std::string&)> f) { opener() = std::move(f); }

}  // namespace app
