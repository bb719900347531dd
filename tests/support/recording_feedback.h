// A host::Feedback for tests: records everything the logic says to the user
// and answers message boxes from a queue.
//
//   test::RecordingFeedback fb;            // installed until it goes away
//   fb.answers.push_back(host::kIdNo);     // the next message box answers No
//   ... run the code ...
//   EXPECT_EQ(fb.messages, (std::vector<std::string>{"File Exists, ..."}));
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "geom/point.h"
#include "host/feedback.h"

namespace test {

class RecordingFeedback : public host::Feedback {
 public:
  struct MessageBox {
    std::string text;
    host::Buttons buttons;
    host::Icon icon;
  };
  struct TempVectors {
    geom::PointList points;
    int colour;
    bool closed;
  };

  RecordingFeedback() : scope_(*this) {}

  // Answers for the next message boxes, first first. When empty, a box
  // answers its first button (kIdOk or kIdYes).
  std::deque<int> answers;
  // How many more userBreak() calls answer false before one answers true;
  // negative: never.
  int breakAfter = -1;

  std::vector<MessageBox> boxes;
  std::vector<std::string> messages;  // the texts of `boxes`
  std::string printed;                // everything printed, concatenated
  std::vector<std::string> progressLabels;
  std::vector<int> progressPositions;
  int progressRestores = 0;
  std::vector<TempVectors> tempVectors;

  int messageBox(std::string_view text, host::Buttons buttons, host::Icon icon) override {
    boxes.push_back({std::string(text), buttons, icon});
    messages.emplace_back(text);
    if (!answers.empty()) {
      const int a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == host::Buttons::YesNo || buttons == host::Buttons::YesNoCancel ? host::kIdYes : host::kIdOk;
  }
  void print(std::string_view text) override { printed += text; }
  void progressStart(std::string_view label, int lower, int upper) override { progressLabels.emplace_back(label); }
  void progressPosition(int position) override { progressPositions.push_back(position); }
  void progressRestore() override { ++progressRestores; }
  bool userBreak() override {
    if (breakAfter < 0) return false;
    return breakAfter-- == 0;
  }
  void drawTempVectors(const geom::PointList& points, int colour, bool closed) override {
    tempVectors.push_back({points, colour, closed});
  }

 private:
  host::ScopedFeedback scope_;
};

}  // namespace test
