/*
 * A table of variables keyed by upper-case name, with each variable's kind fixed by the value it
 * was defined with. set refuses a change of kind, but turns an int into a double for a real
 * variable. The typed reads answer a default instead of failing. The constructor defines the
 * host's variables, some of them read-only.
 */
#include "cad/sysvars.h"

#include "base/text.h"

namespace cad {

SysVars::SysVars() {
  define("CMDECHO", 1);
  define("CECOLOR", std::string("BYLAYER"));
  define("DWGPREFIX", std::string(), true);
  define("DWGNAME", std::string("Drawing1.dwg"), true);
  define("DYNMODE", 3);
  define("ELEVATION", 0.0);
  define("ERRNO", 0);
  define("LUPREC", 4);
  define("LUNITS", 2);
  define("PICKBOX", 3);
  define("SCREENSIZE", geom::Point3d{800.0, 600.0, 0.0}, true);
  define("VIEWCTR", geom::Point3d{6.2, 4.5, 0.0}, true);
  define("VIEWSIZE", 9.0, true);
  define("TEXTSIZE", 0.2);
  define("INSUNITS", 0);
}

void SysVars::define(std::string_view name, SysValue value, bool readOnly) {
  // Redefining a variable replaces its value, kind and read-only flag.
  vars_[base::toUpper(name)] = Var{std::move(value), readOnly};
}

// Each lookup upper-cases the name, so "viewctr" and "VIEWCTR" are the same variable.
bool SysVars::isDefined(std::string_view name) const { return vars_.count(base::toUpper(name)) != 0; }

bool SysVars::isReadOnly(std::string_view name) const {
  auto it = vars_.find(base::toUpper(name));
  return it != vars_.end() && it->second.readOnly;
}

std::optional<SysValue> SysVars::get(std::string_view name) const {
  auto it = vars_.find(base::toUpper(name));
  if (it == vars_.end()) return std::nullopt;
  return it->second.value;
}

bool SysVars::set(std::string_view name, SysValue value, bool force) {
  auto it = vars_.find(base::toUpper(name));
  if (it == vars_.end()) return false;
  Var& v = it->second;
  // force overrides only the read-only flag; the kind check below still applies.
  if (v.readOnly && !force) return false;
  // set("ELEVATION", 2) stores 2.0. There is no conversion the other way, so set("LUPREC", 2.5)
  // fails on the kind check.
  if (std::holds_alternative<double>(v.value) && std::holds_alternative<int>(value))
    value = static_cast<double>(std::get<int>(value));
  if (v.value.index() != value.index()) return false;
  v.value = std::move(value);
  return true;
}

int SysVars::getInt(std::string_view name) const {
  auto v = get(name);
  // A real variable read with getInt answers 0; it is not converted.
  if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
  return 0;
}

double SysVars::getReal(std::string_view name) const {
  auto v = get(name);
  if (!v) return 0.0;
  if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
  if (std::holds_alternative<int>(*v)) return std::get<int>(*v);
  return 0.0;
}

std::string SysVars::getText(std::string_view name) const {
  auto v = get(name);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return {};
}

geom::Point3d SysVars::getPoint(std::string_view name) const {
  auto v = get(name);
  if (v && std::holds_alternative<geom::Point3d>(*v)) return std::get<geom::Point3d>(*v);
  return {};
}

std::vector<std::string> SysVars::names() const {
  std::vector<std::string> out;
  // The names come in the map's order: ascending, upper case.
  for (const auto& [k, v] : vars_) out.push_back(k);
  return out;
}

}  // namespace cad
