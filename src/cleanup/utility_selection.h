// What the polyline utilities share at the command line: the banner, the
// selection of the entities to work on, and the pause.
#pragma once

#include <string_view>
#include <vector>

#include "host/session.h"

namespace cleanup {

// Prints "\nVestrel Modules' Polyline Utility" and the command's purpose.
void printBanner(std::string_view purpose);

// "Select objects:" with the keyword "SLayer", which asks for layers by
// name or by picked objects and adds every entity on them. Answers the
// entities chosen; prints "\n No Objects selectes" and answers none when
// nothing was chosen (or the selection was cancelled).
std::vector<host::ObjectId> selectObjects();

// "\n <Enter> to continue ..."; false when the person cancelled.
bool pause();

}  // namespace cleanup
