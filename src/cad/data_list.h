// Data lists: the (group code, value) items of extended entity data (xdata)
// and of xrecords.
//
// The kind of value an item holds follows from its group code by the DXF
// ranges (ValueKind). An xdata list as the system sees it holds the items of
// one application, without the application's own 1001 item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "geom/point.h"

namespace cad {

enum class ValueKind {
  Text,     // names, texts, control strings, hex binary chunks
  Handle,   // a handle written as hexadecimal text (5, 105, 320-369, 390-399, 480-481, 1005)
  Real,     // 40-59, 140-149, 460-469, 1040-1042 ...
  Int,      // 60-79, 90-99, 160-179, 270-289, 370-389, 400-409, 420-429, 440-459, 1070, 1071
  Bool,     // 290-299, stored as an integer 0 or 1
  Point,    // 10-18, 110-112, 210, 1010-1013 (x; y and z follow at code+10 and code+20)
  Invalid,  // a code no DXF range defines
};

// The kind of the value of group `code`. Codes 20-39, 120-139, 220-239 and
// 1020-1039 (the y and z of points) answer Real.
ValueKind valueKind(int code);

struct DataItem {
  int code = 0;
  std::variant<std::string, double, std::int64_t, geom::Point3d> value;

  static DataItem text(int code, std::string s) { return {code, std::move(s)}; }
  static DataItem real(int code, double v) { return {code, v}; }
  static DataItem integer(int code, std::int64_t v) { return {code, v}; }
  static DataItem point(int code, geom::Point3d p) { return {code, p}; }

  // Typed views; nullptr when the item holds another type.
  const std::string* asText() const { return std::get_if<std::string>(&value); }
  const double* asReal() const { return std::get_if<double>(&value); }
  const std::int64_t* asInt() const { return std::get_if<std::int64_t>(&value); }
  const geom::Point3d* asPoint() const { return std::get_if<geom::Point3d>(&value); }

  friend bool operator==(const DataItem&, const DataItem&) = default;
};

using DataList = std::vector<DataItem>;

// Extended data of one application on an object.
struct XData {
  std::string application;
  DataList items;
  friend bool operator==(const XData&, const XData&) = default;
};

// An object's xdata: one entry per application, in the order written.
using XDataList = std::vector<XData>;

// The items of `application` (names compared ignoring case), or nullptr.
const DataList* findXData(const XDataList& xdata, std::string_view application);
// Replaces (or appends) the items of `application`. An empty list keeps an
// empty entry, as the host does when data is cleared.
void setXData(XDataList& xdata, std::string_view application, DataList items);
// Removes the application's entry; answers whether there was one.
bool removeXData(XDataList& xdata, std::string_view application);

}  // namespace cad
