// What an engine operation that writes files or runs a model answers.
#pragma once

#include <string>
#include <vector>

namespace model {

struct RunResult {
  enum class Status { Succeeded, Failed, Cancelled };
  Status status = Status::Succeeded;
  // The failing routine's error number (the echo's 1, 2 or 4; 1 for a
  // failed run), 0 on success.
  int number = 0;
  // The first message the engine showed during the operation and the code
  // at its end ("SOR1"); empty when none was shown.
  std::string message, code;
  // The files the operation wrote (or, after a failure, left in place).
  std::vector<std::string> files;
  // After a failed or cancelled run: what became of the result files
  // (the previous ones left unchanged, or the completed steps kept).
  std::string note;

  bool ok() const { return status == Status::Succeeded; }
  explicit operator bool() const { return ok(); }

  // The result of an operation that wrote `files`: success when `ok`, else
  // failed (cancelled when `cancelled`) with its error number and the first
  // message the engine showed, whose code is taken from its end.
  static RunResult of(bool ok, bool cancelled, int number, const std::string& firstMessage,
                      std::vector<std::string> files);
};

}  // namespace model
