// A fresh, empty session that talks through a script: each test adds the
// lines a person would type and reads back the transcript.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "host/session.h"
#include "io/channel.h"
#include "io/script_channel.h"

namespace test {

class HostTest : public ::testing::Test {
 protected:
  // Lines the script answers with, appended to what is there.
  void answer(std::string_view lines) { script.add(lines); }
  const std::string& transcript() const { return script.transcript(); }
  cad::Drawing& drawing() { return host::currentDrawing(); }

  host::ScopedSession session;
  io::ScriptChannel script{{}, "test.scr"};
  io::ScopedChannel channel{script};
};

}  // namespace test
