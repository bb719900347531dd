// The main of every test program: GoogleTest's, with a config folder and a
// home folder of its own for the run, so no test reads or writes the user's
// settings (or anything else under their home).
#include <gtest/gtest.h>

#include <stdlib.h>

#include "support/temp_dir.h"

int main(int argc, char** argv) {
  const test::TempDir home;
  if (home.path().empty()) {
    std::fprintf(stderr, "test: no temporary folder for the run's settings\n");
    return 1;
  }
  ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
  ::setenv("HOME", home.path().c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
