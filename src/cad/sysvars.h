// System variables of a drawing (CLAYER, VIEWCTR, LUPREC, ...).
//
// A variable has a fixed kind (integer, real, text or point) given when it
// is defined; names are compared ignoring case. Some variables are read-only
// for users (DWGPREFIX, SCREENSIZE, VIEWCTR, VIEWSIZE): the host changes
// them with force = true. CLAYER is not stored here: Drawing answers it
// from its current layer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "geom/point.h"

namespace cad {

using SysValue = std::variant<int, double, std::string, geom::Point3d>;

class SysVars {
 public:
  // The host's variables with their initial values: CMDECHO 1, CECOLOR
  // "BYLAYER", DWGPREFIX "", DWGNAME "Drawing1.dwg", DYNMODE 3, ELEVATION 0,
  // ERRNO 0, LUPREC 4, LUNITS 2, PICKBOX 3, SCREENSIZE (800, 600),
  // VIEWCTR (6.2, 4.5), VIEWSIZE 9, TEXTSIZE 0.2, INSUNITS 0.
  SysVars();

  // Defines (or redefines) a variable with its initial value.
  void define(std::string_view name, SysValue value, bool readOnly = false);
  bool isDefined(std::string_view name) const;
  bool isReadOnly(std::string_view name) const;

  // The value, or nothing when the variable is not defined.
  std::optional<SysValue> get(std::string_view name) const;
  // Sets a defined variable. Fails (false, nothing changed) when the name is
  // unknown, when the variable is read-only and force is false, or when the
  // value's kind differs (an int is accepted for a real variable).
  bool set(std::string_view name, SysValue value, bool force = false);

  // Typed reads: 0, 0.0, "" or the origin when missing or of another kind
  // (an int variable read as a real answers its value).
  int getInt(std::string_view name) const;
  double getReal(std::string_view name) const;
  std::string getText(std::string_view name) const;
  geom::Point3d getPoint(std::string_view name) const;

  std::vector<std::string> names() const;

 private:
  struct Var {
    SysValue value;
    bool readOnly = false;
  };
  std::map<std::string, Var> vars_;  // keyed by upper-case name
};

}  // namespace cad
