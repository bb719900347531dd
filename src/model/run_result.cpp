/*
 * Builds a RunResult: always the written file list, and on failure the status, error number, first
 * message and the code messageCode takes from it.
 */
#include "model/run_result.h"

#include "model/input_reader.h"

namespace model {

RunResult RunResult::of(bool ok, bool cancelled, int number, const std::string& firstMessage,
                        std::vector<std::string> files) {
  RunResult r;
  r.files = std::move(files);
  if (ok) return r;
  r.status = cancelled ? Status::Cancelled : Status::Failed;
  r.number = number;
  r.message = firstMessage;
  r.code = messageCode(r.message);
  return r;
}

}  // namespace model
