/*
 * Loads a grid with its message boxes turned into printed lines. A forwarding feedback is
 * installed only for the duration of the load; prints and break checks pass through unchanged.
 */
#include "rfri/quiet_grid_load.h"

#include "base/file_check.h"
#include "host/feedback.h"

namespace rfri {

namespace {

// Turns message boxes into lines printed through the feedback it replaced.
class PrintingFeedback : public host::Feedback {
 public:
  PrintingFeedback(host::Feedback& next, std::string path) : next_(next), path_(std::move(path)) {}
  // Answering OK lets the reader carry on as if the box had been acknowledged.
  int messageBox(std::string_view text, host::Buttons, host::Icon) override {
    next_.print("\nFile " + path_ + " could not be read: " + std::string(text));
    return host::kIdOk;
  }
  void print(std::string_view text) override { next_.print(text); }
  bool userBreak() override { return next_.userBreak(); }

 private:
  host::Feedback& next_;
  std::string path_;
};

}  // namespace

bool FileOpens(const std::string& path) { return base::whyNotReadable(path).empty(); }

bool LoadGridQuietly(grid::myGrid& g, const std::string& path) {
  PrintingFeedback quiet(host::feedback(), path);
  // The scope restores the previous feedback when the load returns.
  host::ScopedFeedback use(quiet);
  return g.LoadGrd(path, true);
}

}  // namespace rfri
