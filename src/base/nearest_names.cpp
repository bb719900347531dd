/*
 * Suggests names for a typo: nameDistance fills a case-blind edit-distance table, and nearestNames
 * keeps the known names at the smallest distance within a limit, treating a typed prefix as a near
 * match. orList joins the result for a message.
 */
#include "base/nearest_names.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"

namespace base {

int nameDistance(std::string_view a, std::string_view b) {
  auto up = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= n; ++i)
    for (size_t j = 1; j <= m; ++j) {
      const int cost = up(a[i - 1]) == up(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap of neighbours costs one, so "NMAE" against "NAME" is 1 rather than 2.
      if (i > 1 && j > 1 && up(a[i - 1]) == up(b[j - 2]) && up(a[i - 2]) == up(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

std::vector<std::string> nearestNames(std::string_view typed, const std::vector<std::string>& known) {
  std::vector<std::string> out;
  if (trim(typed).empty()) return out;
  int best = 1 << 30;
  for (const std::string& name : known) {
    int dist = nameDistance(typed, name);
    // A third of the longer name, capped at 3: "GRDI" against "GRID" gives 4 / 3 = 1, and the max
    // below lets even short names allow one slip.
    const int limit = std::min(3, static_cast<int>(std::max(typed.size(), name.size())) / 3);
    const bool prefix = typed.size() >= 2 && typed.size() < name.size() && iequals(typed, name.substr(0, typed.size()));
    if (dist > std::max(limit, 1) && !prefix) continue;
    // A typed start of at least two letters ranks like a single slip: "GR" against "GRID" is 2 but
    // counts as 1.
    if (prefix) dist = std::min(dist, 1);
    // A closer name drops everything gathered so far; equal ones are added, skipping names already
    // there in another case.
    if (dist < best) {
      best = dist;
      out.clear();
    }
    if (dist == best && std::none_of(out.begin(), out.end(), [&](const std::string& o) { return iequals(o, name); }))
      out.push_back(name);
  }
  return out;
}

std::string orList(const std::vector<std::string>& names) {
  std::string out;
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) out += k + 1 == names.size() ? " or " : ", ";
    out += names[k];
  }
  return out;
}

}  // namespace base
