// Small model input files built in the tests, and an engine feedback that
// records what the engine says and can cancel on cue.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "model/engine_feedback.h"
#include "model/model_dat.h"
#include "support/temp_dir.h"

namespace test {

class RecordingEngineFeedback : public model::EngineFeedback {
 public:
  void setText(std::string_view t) override {
    texts.emplace_back(t);
    if (cancelOnText && cancelOnText(texts.back())) cancelNow = true;
  }
  bool cancelled() override { return cancelNow; }
  void message(std::string_view t) override { messages.emplace_back(t); }
  void console(std::string_view t) override { consoleLines.emplace_back(t); }
  void create(std::string_view) override { ++created; }
  void destroy() override { ++destroyed; }

  std::vector<std::string> texts, messages, consoleLines;
  std::function<bool(const std::string&)> cancelOnText;
  bool cancelNow = false;
  int created = 0, destroyed = 0;
};

// The parts of a model input file, each a line (or lines) as written.
struct Inp {
  std::string title = "Test model";
  std::string host = "0.0, 1000000.0, 3.4641016, 1, 0";  // nu, E, lamination t (lambda = 1), seams, units
  std::vector<std::string> materials = {"1, 1000.0, 0, 0, 0, 0"};
  std::string grid = "1.0, 10, 10, 1.0";  // width, nx, ny, density
  std::vector<std::string> seams = {"0, 0, -100, 1.0"};
  std::string control = "1.5, 1e-12, 20000, 1, 1, 0, 0, 0";  // omega, crit, max it, start, steps, surf, off, topo
  std::string boundary = "1, 1, 1, 1";
  std::string offSeam;                  // only written when not empty
  std::vector<std::string> codeBlocks;  // one per step and seam, rows top first

  std::string text() const {
    std::string out = title + "\n" + host + "\n" + base::cformat("%d\n", static_cast<int>(materials.size()));
    for (const auto& m : materials) out += m + "\n";
    out += grid + "\n";
    for (const auto& s : seams) out += s + "\n";
    out += control + "\n" + boundary + "\n";
    if (!offSeam.empty()) out += offSeam + "\n";
    for (const auto& b : codeBlocks) out += b;
    return out;
  }
};

// A block of ny rows of nx codes, top row first, from a code per element.
inline std::string codeBlock(int nx, int ny, const std::function<char(int x, int y)>& code) {
  std::string out;
  for (int y = ny; y >= 1; --y) {
    for (int x = 1; x <= nx; ++x) {
      out += code(x, y);
      if (x < nx) out += ' ';
    }
    out += '\n';
  }
  return out;
}

inline std::string uniformBlock(int nx, int ny, char c) {
  return codeBlock(nx, ny, [c](int, int) { return c; });
}

// Two seams of 10 x 10 elements, the first half mined on seam 1.
inline Inp twoSeams() {
  Inp inp;
  inp.host = "0.0, 1000000.0, 3.4641016, 2, 0";
  inp.materials = {"1, 100000.0, 0, 0, 0, 0"};
  inp.seams = {"0, 0, -100, 1.0", "0, 0, -80, 1.0"};
  inp.codeBlocks = {codeBlock(10, 10, [](int x, int) { return x > 6 ? '1' : 'A'; }), uniformBlock(10, 10, 'A')};
  return inp;
}

// A model read from a file: the engine object once the reader accepted
// the file, and the reader's error otherwise.
struct Loaded {
  std::unique_ptr<model::CModelDat> model;
  std::optional<model::InputError> error;
  model::CModelDat* operator->() { return model.get(); }
  model::CModelDat& operator*() { return *model; }
};

// Reads `text` written into `dir` as <title>.inp into `m`, with its output
// going to `dir` and its messages to `fb` (a refused file's message too, as
// the run command shows it). Answers 0 or the reader's error number.
inline int readModel(Loaded& m, const TempDir& dir, const std::string& title, const std::string& text,
                     model::EngineFeedback& fb) {
  const std::string path = dir.write(title + ".inp", text);
  m.model.reset();
  m.error.reset();
  model::ReadResult<model::ModelInput> in = model::ReadInputFile(path, dir.path());
  if (!in) {
    m.error = in.error();
    fb.message(in.error().message);
    return in.error().number;
  }
  m.model = std::make_unique<model::CModelDat>(std::move(*in));
  m->SetInputPath(path);
  m->SetInputFileName(title + ".inp");
  m->SetInputTitle(title);
  m->SetWorkingFolder(dir.path());
  m->SetFeedback(&fb);
  return 0;
}

// Reads, echoes and runs a model: 0 when the run succeeded, 1 when it
// failed or was cancelled, -1 when reading or the echo failed.
inline int runModel(Loaded& m, const TempDir& dir, const std::string& title, const std::string& text,
                    model::EngineFeedback& fb) {
  if (readModel(m, dir, title, text, fb) != 0 || !m->PrintInputEcho()) return -1;
  return m->RunModel() ? 0 : 1;
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

inline int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace test
