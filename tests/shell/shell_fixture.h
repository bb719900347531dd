// A session with a command line, and scripts run through it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/session.h"
#include "io/script_channel.h"
#include "shell/command_line.h"

namespace shell {

class ShellFixture : public ::testing::Test {
 protected:
  // Runs the script through the command line; answers the transcript.
  std::string run(std::string_view lines) {
    io::ScriptChannel script(lines, "t.scr");
    io::ScopedChannel scope(script);
    commandLine.run();
    EXPECT_FALSE(script.failed()) << script.failure();
    return script.transcript();
  }

  host::ScopedSession session;
  CommandLine commandLine{false, true};
};

}  // namespace shell
