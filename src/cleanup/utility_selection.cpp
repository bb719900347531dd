/*
 * Shared command-line steps of the polyline commands: a banner, an object selection that also
 * offers picking by layer, and a pause that reports whether the person cancelled.
 */
#include "cleanup/utility_selection.h"

#include <string>

#include "host/feedback.h"
#include "host/prompts.h"
#include "host/selection.h"

namespace cleanup {

void printBanner(std::string_view purpose) {
  host::print("\nVestrel Modules' Polyline Utility");
  host::print(purpose);
}

std::vector<host::ObjectId> selectObjects() {
  host::SelectOptions options;
  options.keywords = "SLayer";
  // Typing the keyword hands the choice to the host's layer prompt, whose answer stands as the
  // selection.
  options.onKeyword = [](const std::string&) { return host::AskLayersAndSelect(); };
  std::optional<host::SelectionSet> set = host::SelectObjects(options);
  std::vector<host::ObjectId> ids;
  // A cancelled selection leaves ids empty, so it is reported the same way as choosing nothing.
  if (set) host::SelectionToIds(*set, ids);
  if (ids.empty()) host::print("\n No Objects selectes");
  return ids;
}

// Only a cancel stops; any other answer, typed text included, continues.
bool pause() { return host::GetString("\n <Enter> to continue ...").status != host::InputStatus::Cancel; }

}  // namespace cleanup
