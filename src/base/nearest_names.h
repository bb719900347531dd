// Did-you-mean: the known names nearest to a name that names nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The edit distance between two names, ignoring case (insertions, deletions,
// substitutions and swaps of neighbouring letters count one each).
int nameDistance(std::string_view a, std::string_view b);

// The names of `known` nearest to `typed`, in their order in `known`, each
// once: those at the smallest distance, when it is small enough to be a slip
// (at most a third of the longer name, and at most 3), or `typed` is the
// start of them. Empty when none is near.
std::vector<std::string> nearestNames(std::string_view typed, const std::vector<std::string>& known);

// "A", "A or B", "A, B or C".
std::string orList(const std::vector<std::string>& names);

}  // namespace base
