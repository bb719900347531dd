// One fuzz input for the engine's input readers: the bytes are read as a
// model input file (.inp) and as an overburden input file (.tmp). Either
// may refuse them; neither may crash or hang. Shared by the libFuzzer
// target and the regression test over the corpus.
#pragma once

#include "fuzz/temp_input_file.h"
#include "model/model_input.h"
#include "model/topo_model_dat.h"

namespace fuzz {

inline bool readEngineInput(const uint8_t* data, size_t size) {
  const std::string folder = inputFolder("engine");
  const std::string inp = writeInputFile(data, size, ".inp", folder);
  const std::string tmp = writeInputFile(data, size, ".tmp", folder);
  if (inp.empty() || tmp.empty()) return false;
  (void)model::ReadInputFile(inp, folder);
  (void)model::ReadTopoInput(tmp);
  return true;
}

}  // namespace fuzz
