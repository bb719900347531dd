/*
 * Classifies group codes by their DXF ranges and keeps an object's xdata entries, one per
 * application, found by application name ignoring case.
 */
#include "cad/data_list.h"

#include "base/text.h"

namespace cad {

ValueKind valueKind(int code) {
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  // The tested ranges are disjoint, so their order does not change the answer. A code in none of
  // them, such as 101, 1072 or any negative code, is Invalid.
  if (code == 5 || code == 105 || in(320, 369) || in(390, 399) || in(480, 481) || code == 1005)
    return ValueKind::Handle;
  if (in(0, 9) || code == 100 || code == 102 || in(300, 319) || in(410, 419) || in(430, 439) ||
      in(470, 479) || code == 999 || in(1000, 1004) || in(1006, 1009))
    return ValueKind::Text;
  if (in(10, 18) || in(110, 112) || code == 210 || in(1010, 1013)) return ValueKind::Point;
  if (in(19, 59) || in(113, 149) || in(211, 239) || in(460, 469) || in(1014, 1059))
    return ValueKind::Real;
  if (in(60, 99) || in(160, 179) || in(270, 289) || in(370, 389) || in(400, 409) || in(420, 429) ||
      in(440, 459) || in(1060, 1071))
    return ValueKind::Int;
  if (in(290, 299)) return ValueKind::Bool;
  return ValueKind::Invalid;
}

const DataList* findXData(const XDataList& xdata, std::string_view application) {
  // Only the first matching entry counts. The answer points into the vector, so adding an entry
  // can leave it dangling.
  for (const auto& x : xdata)
    if (base::iequals(x.application, application)) return &x.items;
  return nullptr;
}

void setXData(XDataList& xdata, std::string_view application, DataList items) {
  for (auto& x : xdata)
    if (base::iequals(x.application, application)) {
      // A replaced entry keeps its place and the spelling of the name first stored.
      x.items = std::move(items);
      return;
    }
  xdata.push_back({std::string(application), std::move(items)});
}

bool removeXData(XDataList& xdata, std::string_view application) {
  for (auto it = xdata.begin(); it != xdata.end(); ++it)
    if (base::iequals(it->application, application)) {
      xdata.erase(it);
      return true;
    }
  return false;
}

}  // namespace cad
