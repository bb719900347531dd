/*
 * Turns a JSON model description into the stress engine's text input. Converter::run reads and
 * parses the file, then readTop checks each field through small helpers that throw Refusal with
 * the JSON path of the bad value, and stores the values in the engine's units as Converter state.
 * write then builds the input text, padding every seam grid to the same multiple-of-10 mesh, plus
 * notes for the user. The order inside readTop matters: materials and the entry code must be known
 * before the padding code and the grid codes are checked. buildFerrokInput turns a Refusal into
 * one error line. writeFerrokInput also reads the text back with the engine's reader in a scratch
 * folder before it writes the target and any topography file.
 */
#include "model/ferrok_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text_lines.h"
#include "model/model_input.h"
#include "model/seam_grid_text.h"

namespace model {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A refused field: thrown inside the reader only, caught at its entry.
struct Refusal {
  // Begins with '$' for a JSON path, is empty for the file as a whole, and otherwise names a file
  // and line; buildFerrokInput formats the error differently for each.
  std::string where;  // a JSON path, or a file and line
  std::string why;
};

// Unwinds straight to buildFerrokInput, so the reader stops at the first refused field.
[[noreturn]] void refuse(std::string where, std::string why) { throw Refusal{std::move(where), std::move(why)}; }

std::string child(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
// For example, item("$.seams", 2) gives "$.seams[2]".
std::string item(const std::string& path, size_t k) { return base::cformat("%s[%zu]", path.c_str(), k); }

// Names a value's JSON type in the words of the error messages; every numeric kind (integer,
// unsigned, float) falls to "a number".
const char* typeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a true/false value";
    case json::value_t::string: return "a text";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "a number";
  }
}

// An object whose keys must all be among `known`.
const json& object(const json& v, const std::string& path, std::initializer_list<std::string_view> known) {
  // Unknown keys are refused rather than ignored, so a misspelt optional field is reported instead
  // of silently taking its default.
  if (!v.is_object()) refuse(path, std::string("must be an object, not ") + typeName(v));
  for (auto it = v.begin(); it != v.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      refuse(child(path, it.key()), "is not a field of this object (a misspelt name?)");
  return v;
}

// A JSON null counts as absent, so "key": null leaves the default in place.
const json* optional(const json& obj, std::string_view key) {
  const auto it = obj.find(std::string(key));
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

const json& need(const json& obj, const std::string& path, std::string_view key) {
  if (const json* v = optional(obj, key)) return *v;
  // refuse never returns, so control cannot fall off the end of this function.
  refuse(child(path, key), "is missing");
}

double number(const json& v, const std::string& path) {
  if (!v.is_number()) refuse(path, std::string("must be a number, not ") + typeName(v));
  const double d = v.get<double>();
  // Refuses infinities and NaN, which JSON numbers might otherwise carry through get<double>.
  if (!std::isfinite(d)) refuse(path, "must be a finite number");
  return d;
}

double positive(const json& v, const std::string& path) {
  const double d = number(v, path);
  // Written as !(d > 0) so that a NaN, if one got this far, would also be refused.
  if (!(d > 0)) refuse(path, base::cformat("must be greater than 0 (found %g)", d));
  return d;
}

int integer(const json& v, const std::string& path, int lo, int hi) {
  const double d = number(v, path);
  // A number such as 3.0 passes as the whole number 3, while 2.5 is refused.
  if (d != std::trunc(d)) refuse(path, base::cformat("must be a whole number (found %g)", d));
  // The range check comes before the cast, so the static_cast below never sees a value outside
  // int.
  if (d < lo || d > hi) refuse(path, base::cformat("must be from %d to %d (found %g)", lo, hi, d));
  return static_cast<int>(d);
}

bool flag(const json& v, const std::string& path) {
  if (v.is_boolean()) return v.get<bool>();
  // Besides true/false, 0 and 1 are accepted; 2 is refused by the range check.
  if (v.is_number()) return integer(v, path, 0, 1) == 1;
  refuse(path, std::string("must be true or false, not ") + typeName(v));
}

std::string text(const json& v, const std::string& path) {
  if (!v.is_string()) refuse(path, std::string("must be a text, not ") + typeName(v));
  return v.get<std::string>();
}

char letter(const json& v, const std::string& path) {
  const std::string s = text(v, path);
  // Only characters from '!' to '~' pass: space, control characters and anything outside 7-bit
  // ASCII are refused, as is an empty or longer text.
  if (s.size() != 1 || s[0] <= ' ' || s[0] > '~') refuse(path, "must be one printable character (found \"" + s + "\")");
  return s[0];
}

// A number for a field the engine reads with a width of 12 characters.
std::string fit12(double v) {
  // Lowers the precision until the text fits 12 characters. For example, 1.23456789e-5 gives
  // "1.23456789e-05" (14) at 9 digits, 13 at 8, and "1.234568e-05" (12) at 7, which is taken.
  for (int precision = 9; precision > 0; --precision) {
    const std::string s = base::cformat("%.*g", precision, v);
    if (s.size() <= 12) return s;
  }
  // The last resort when even one significant digit is too wide.
  return base::cformat("%.1e", v);
}

// A number for a field the engine reads without a width.
std::string full(double v) { return base::cformat("%.9g", v); }

// What a material parameter measures, so that it is converted to the
// engine's consistent units: S a stress (or modulus), E a strain or a
// factor, N unused.
constexpr const char* kParamKinds[7] = {"", "SSNNN", "SESEN", "SESNN", "SESEN", "SSSEN", "SSENN"};
// Indexed by material type 1..6, like kParamKinds; index 0 is unused.
constexpr const char* kTypeNames[7] = {"",
                                       "Linear Elastic Coal",
                                       "Strain Softening Coal",
                                       "Elastic-Plastic Coal",
                                       "Bi-Linear Hardening Gob",
                                       "Strain Hardening Gob",
                                       "Linear Elastic Gob"};

// One material as read, its stress parameters already multiplied by the stress factor; unused
// parameters stay 0 and are written as 0.
struct Material {
  char letter = 0;
  int type = 0;
  std::string name;
  double p[5] = {};
};

// One seam: x and y are empty until set from the JSON origin or, failing that, from the first
// step's grid; steps and files run in parallel, one per mining step.
struct Seam {
  std::optional<double> x, y;
  double z = 0, thickness = 0;
  std::vector<SeamGridText> steps;
  std::vector<std::string> files;
};

class Converter {
 public:
  // Relative file names in the JSON are resolved against the folder that holds the JSON file.
  Converter(std::string jsonPath) : jsonPath_(std::move(jsonPath)), folder_(fs::path(jsonPath_).parent_path()) {}

  FerrokInput run() {
    std::string raw;
    if (!base::readTextFile(jsonPath_, raw)) refuse("", "cannot be read");
    json root;
    try {
      root = json::parse(raw);
    } catch (const json::parse_error& e) {
      refuse("", base::cformat("is not valid JSON: %s", e.what()));
    }
    readTop(root);
    return write();
  }

 private:
  fs::path resolve(const std::string& name) const {
    const fs::path p(name);
    // With no parent folder (a bare file name), relative names stay relative to the working
    // directory.
    return p.is_absolute() || folder_.empty() ? p : folder_ / p;
  }

  // Fields are read in a fixed order: units first, because every length and stress below is scaled
  // by the factors set from them.
  void readTop(const json& root) {
    const std::string top = "$";
    object(root, top,
           {"title", "units", "rock", "overburden_density", "element_width", "materials", "entry_code",
            "padding_code", "seams", "solver", "surface_effects", "off_seam", "topography", "boundary", "comment"});
    title_ = text(need(root, top, "title"), "$.title");
    if (title_.find_first_of("\r\n") != std::string::npos) refuse("$.title", "must be one line");
    if (title_.size() > 79) refuse("$.title", base::cformat("must be at most 79 characters (found %zu)", title_.size()));
    units_ = integer(need(root, top, "units"), "$.units", 0, 3);
    // Units 1 multiply lengths by 12 and units 3 multiply stresses by 1e6, matching the notes
    // written by write; units 0 and 2 leave values unchanged.
    lengthFactor_ = units_ == 1 ? 12.0 : 1.0;
    stressFactor_ = units_ == 3 ? 1e6 : 1.0;

    const json& rock = object(need(root, top, "rock"), "$.rock", {"poisson", "modulus", "lamination_thickness"});
    poisson_ = number(need(rock, "$.rock", "poisson"), "$.rock.poisson");
    if (!(poisson_ >= 0 && poisson_ < 0.5)) refuse("$.rock.poisson", base::cformat("must be from 0 to below 0.5 (found %g)", poisson_));
    modulus_ = positive(need(rock, "$.rock", "modulus"), "$.rock.modulus") * stressFactor_;
    lamination_ = positive(need(rock, "$.rock", "lamination_thickness"), "$.rock.lamination_thickness") * lengthFactor_;
    // A density is a stress per length, so with units 1 and 0.0011 it is stored as 0.0011 / 12,
    // and with units 3 it is multiplied by 1e6.
    density_ = positive(need(root, top, "overburden_density"), "$.overburden_density") * stressFactor_ / lengthFactor_;
    width_ = positive(need(root, top, "element_width"), "$.element_width") * lengthFactor_;

    readMaterials(need(root, top, "materials"));
    // Materials were read while entry_ still held '1'; only after they are all known is the entry
    // code set and checked against every material code.
    entry_ = '1';
    if (const json* e = optional(root, "entry_code")) entry_ = letter(*e, "$.entry_code");
    for (size_t k = 0; k < materials_.size(); ++k)
      if (materials_[k].letter == entry_)
        refuse(item("$.materials", k) + ".code", base::cformat("'%c' is the entry code", entry_));
    // Runs after the entry code is final, since a padding code may equal it.
    readPadding(root);
    // Seams come after the materials and entry code because checkCodes needs both.
    readSeams(need(root, top, "seams"));
    readSolver(need(root, top, "solver"));
    if (const json* s = optional(root, "surface_effects")) surface_ = flag(*s, "$.surface_effects");
    if (const json* o = optional(root, "off_seam")) readOffSeam(*o);
    if (const json* t = optional(root, "topography")) {
      const std::string name = text(*t, "$.topography");
      topography_ = resolve(name).string();
      std::error_code ec;
      // Only existence as a regular file is checked here; the file is read when writeFerrokInput
      // copies it.
      if (!fs::is_regular_file(topography_, ec)) refuse("$.topography", "names no readable file: " + topography_);
    }
    if (const json* b = optional(root, "boundary")) {
      object(*b, "$.boundary", {"north", "east", "south", "west"});
      const char* sides[4] = {"north", "east", "south", "west"};
      // Stored in the order north, east, south, west; a side left out keeps 0.
      for (int k = 0; k < 4; ++k)
        if (const json* v = optional(*b, sides[k])) boundary_[k] = integer(*v, child("$.boundary", sides[k]), 0, 1);
    }
  }

  void readMaterials(const json& list) {
    const std::string path = "$.materials";
    if (!list.is_array()) refuse(path, std::string("must be a list, not ") + typeName(list));
    // At most 26 materials, because the engine names them 'A' to 'Z' (see engineCode).
    if (list.empty() || list.size() > 26)
      refuse(path, base::cformat("must hold 1 to 26 materials (found %zu)", list.size()));
    for (size_t k = 0; k < list.size(); ++k) {
      const std::string at = item(path, k);
      const json& m = object(list[k], at, {"code", "type", "name", "parameters"});
      Material mat;
      mat.letter = letter(need(m, at, "code"), at + ".code");
      // Compares only with the materials before this one, so a duplicate is reported at its second
      // occurrence.
      for (size_t e = 0; e < k; ++e)
        if (materials_[e].letter == mat.letter)
          refuse(at + ".code", base::cformat("'%c' is already the code of %s", mat.letter, item(path, e).c_str()));
      mat.type = integer(need(m, at, "type"), at + ".type", 1, 6);
      if (const json* n = optional(m, "name")) mat.name = text(*n, at + ".name");
      const json& params = need(m, at, "parameters");
      const std::string pat = at + ".parameters";
      if (!params.is_array()) refuse(pat, std::string("must be a list of numbers, not ") + typeName(params));
      const char* kinds = kParamKinds[mat.type];
      // The number of required parameters is the position after the last non-'N' kind: type 1
      // ("SSNNN") needs 2, and type 2 ("SESEN") needs 4; up to 5 are accepted either way.
      const size_t used = std::string_view(kinds).find_last_not_of('N') + 1;
      if (params.size() < used || params.size() > 5)
        refuse(pat, base::cformat("a type %d material (%s) takes %zu to 5 parameters (found %zu)", mat.type,
                                  kTypeNames[mat.type], used, params.size()));
      for (size_t p = 0; p < params.size(); ++p) {
        const double v = number(params[p], item(pat, p));
        // Only 'S' parameters are scaled to the engine's stress units; strains and factors pass
        // unchanged.
        mat.p[p] = kinds[p] == 'S' ? v * stressFactor_ : v;
      }
      checkMaterial(mat, pat);
      materials_.push_back(mat);
    }
  }

  // Values the laws divide by, or that make a law meaningless.
  static void checkMaterial(const Material& m, const std::string& pat) {
    auto above0 = [&](int p, const char* what) {
      if (!(m.p[p] > 0)) refuse(item(pat, p), base::cformat("the %s must be greater than 0 (found %g)", what, m.p[p]));
    };
    switch (m.type) {
      case 1: above0(0, "elastic modulus"); break;
      case 2:
        above0(1, "peak strain");
        // For type 2, p[3] must be strictly greater than p[1]; equal strains are refused.
        if (!(m.p[3] > m.p[1]))
          refuse(item(pat, 3), base::cformat("the residual strain must exceed the peak strain (%g)", m.p[1]));
        break;
      case 3: above0(1, "peak strain"); break;
      case 4: above0(1, "initial strain"); above0(3, "gob height factor"); break;
      case 5:
        above0(2, "peak stress");
        above0(3, "gob height factor");
        // For type 5, an equal initial and final modulus is refused.
        if (m.p[1] == m.p[0]) refuse(item(pat, 1), "the final modulus must differ from the initial modulus");
        break;
      case 6: above0(2, "gob height factor"); break;
    }
  }

  // Must run after readMaterials and after entry_ is set.
  void readPadding(const json& root) {
    if (const json* p = optional(root, "padding_code")) {
      padding_ = letter(*p, "$.padding_code");
      if (padding_ != entry_ && findMaterial(padding_) < 0)
        refuse("$.padding_code", base::cformat("'%c' is neither a material's code nor the entry code", padding_));
      return;
    }
    // Solid coal: the first coal material.
    for (const Material& m : materials_)
      if (m.type <= 3) {
        padding_ = m.letter;
        return;
      }
    padding_ = materials_.front().letter;
  }

  // Returns the material's index in materials_, which is also its engine letter offset, or -1 when
  // no material has the code.
  int findMaterial(char c) const {
    for (size_t k = 0; k < materials_.size(); ++k)
      if (materials_[k].letter == c) return static_cast<int>(k);
    return -1;
  }

  void readSeams(const json& list) {
    const std::string path = "$.seams";
    if (!list.is_array()) refuse(path, std::string("must be a list, not ") + typeName(list));
    if (list.empty() || list.size() > 4) refuse(path, base::cformat("must hold 1 to 4 seams (found %zu)", list.size()));
    for (size_t s = 0; s < list.size(); ++s) {
      const std::string at = item(path, s);
      const json& j = object(list[s], at, {"name", "origin", "elevation", "thickness", "steps"});
      Seam seam;
      if (const json* o = optional(j, "origin")) {
        if (!o->is_array() || o->size() != 2) refuse(at + ".origin", "must be a list of two numbers [x, y]");
        seam.x = number((*o)[0], at + ".origin[0]") * lengthFactor_;
        seam.y = number((*o)[1], at + ".origin[1]") * lengthFactor_;
      }
      seam.z = number(need(j, at, "elevation"), at + ".elevation") * lengthFactor_;
      seam.thickness = positive(need(j, at, "thickness"), at + ".thickness") * lengthFactor_;
      const json& steps = need(j, at, "steps");
      if (!steps.is_array() || steps.empty())
        refuse(at + ".steps", "must be a list of seam grid files, one per mining step");
      // kMaxSteps comes from the included headers; a larger count is refused before any file is
      // read.
      if (steps.size() > static_cast<size_t>(kMaxSteps))
        refuse(at + ".steps", base::cformat("at most %d mining steps (found %zu)", kMaxSteps, steps.size()));
      // Each later seam must have as many steps as the first one, since write emits step k of
      // every seam together.
      if (s > 0 && steps.size() != seams_.front().steps.size())
        refuse(at + ".steps", base::cformat("every seam needs the same number of steps: $.seams[0] has %zu, this one %zu",
                                            seams_.front().steps.size(), steps.size()));
      for (size_t k = 0; k < steps.size(); ++k) {
        const std::string sat = item(at + ".steps", k);
        const std::string file = resolve(text(steps[k], sat)).string();
        ReadResult<SeamGridText> grid = readSeamGridText(file);
        if (!grid) refuse(sat, grid.error().describe());
        // Every cell code is checked before the grid is kept, so write can rely on engineCode
        // finding a material or the entry code.
        checkCodes(*grid, file);
        // One mesh for every seam and step.
        const SeamGridText& first = seams_.empty() ? (seam.steps.empty() ? *grid : seam.steps.front())
                                                   : seams_.front().steps.front();
        const std::string firstName = seams_.empty() ? (seam.files.empty() ? file : seam.files.front())
                                                     : seams_.front().files.front();
        if (grid->nX != first.nX || grid->nY != first.nY)
          refuse(sat, base::cformat("%s holds %d x %d elements, %s holds %d x %d: every grid must have the same size",
                                    file.c_str(), grid->nX, grid->nY, firstName.c_str(), first.nX, first.nY));
        // Only the steps within one seam must share their origin; different seams may start at
        // different origins.
        if (!seam.steps.empty() && (grid->originX != seam.steps.front().originX ||
                                    grid->originY != seam.steps.front().originY))
          refuse(sat, base::cformat("%s starts at (%g, %g), the seam's first step at (%g, %g): the steps of a seam "
                                    "must share their origin",
                                    file.c_str(), grid->originX, grid->originY, seam.steps.front().originX,
                                    seam.steps.front().originY));
        seam.steps.push_back(std::move(*grid));
        seam.files.push_back(file);
      }
      // Without a JSON origin, the seam takes its first grid's origin, scaled by the length factor
      // like the JSON coordinates.
      if (!seam.x) {
        seam.x = seam.steps.front().originX * lengthFactor_;
        seam.y = seam.steps.front().originY * lengthFactor_;
      }
      seams_.push_back(std::move(seam));
    }
  }

  void checkCodes(const SeamGridText& grid, const std::string& file) const {
    for (size_t r = 0; r < grid.rows.size(); ++r)
      for (size_t c = 0; c < grid.rows[r].size(); ++c) {
        const char code = grid.rows[r][c];
        if (code != entry_ && findMaterial(code) < 0)
          refuse(base::cformat("%s, line %zu", file.c_str(), r + 2),
                 base::cformat("column %zu holds the code '%c', which is neither a material's code ($.materials[].code) "
                               "nor the entry code '%c'",
                               c + 1, code, entry_));
      }
  }

  void readSolver(const json& j) {
    const std::string at = "$.solver";
    object(j, at, {"over_relaxation", "convergence", "max_iterations", "start_step"});
    omega_ = number(need(j, at, "over_relaxation"), at + ".over_relaxation");
    // Accepts the open interval only: 0 and 2 themselves are refused.
    if (!(omega_ > 0 && omega_ < 2)) refuse(at + ".over_relaxation", base::cformat("must lie between 0 and 2 (found %g)", omega_));
    // The convergence criterion is a length, so units 1 multiply it by 12.
    criterion_ = positive(need(j, at, "convergence"), at + ".convergence") * lengthFactor_;
    maxIterations_ = integer(need(j, at, "max_iterations"), at + ".max_iterations", 1, 9999999);
    if (const json* s = optional(j, "start_step")) startStep_ = integer(*s, at + ".start_step", 1, 999);
  }

  void readOffSeam(const json& j) {
    const std::string at = "$.off_seam";
    object(j, at, {"origin", "spacing", "nx", "ny"});
    const json& o = need(j, at, "origin");
    if (!o.is_array() || o.size() != 3) refuse(at + ".origin", "must be a list of three numbers [x, y, z]");
    for (int k = 0; k < 3; ++k) offOrigin_[k] = number(o[k], item(at + ".origin", k)) * lengthFactor_;
    offSpacing_ = positive(need(j, at, "spacing"), at + ".spacing") * lengthFactor_;
    offNx_ = integer(need(j, at, "nx"), at + ".nx", 1, 999);
    offNy_ = integer(need(j, at, "ny"), at + ".ny", 1, 999);
    if (offNx_ * offNy_ > 9999999) refuse(at, "too many off-seam points");
    offSeam_ = true;
  }

  // The entry code becomes '1' and the material at index k becomes 'A' + k; callers pass only
  // codes that checkCodes or readPadding accepted, so findMaterial does not return -1 here.
  char engineCode(char c) const {
    if (c == entry_) return '1';
    return static_cast<char>('A' + findMaterial(c));
  }

  FerrokInput write() {
    FerrokInput out;
    const SeamGridText& first = seams_.front().steps.front();
    // Each side is rounded up to a multiple of 10: 37 becomes (37 + 9) / 10 * 10 = 40, while 40
    // stays 40.
    const int nx = (first.nX + 9) / 10 * 10, ny = (first.nY + 9) / 10 * 10;
    if (nx > 999 || ny > 999)
      refuse("$.seams[0].steps[0]", base::cformat("%d x %d elements: the engine takes at most 999 along each side",
                                                  first.nX, first.nY));
    const int nSteps = static_cast<int>(seams_.front().steps.size());
    out.nSeams = static_cast<int>(seams_.size());
    out.nSteps = nSteps;
    out.nx = nx;
    out.ny = ny;
    out.topography = topography_;

    // Line order: title; Poisson's ratio, modulus, lamination, seam count, units; material count;
    // one line per material with five parameters; width, nx, ny, density; one line per seam;
    // solver line; boundary line; an optional off-seam line; then the grids.
    std::string t = title_ + "\n";
    t += fit12(poisson_) + ", " + fit12(modulus_) + ", " + fit12(lamination_) + base::cformat(", %d, %d\n", out.nSeams, units_);
    t += base::cformat("%d\n", static_cast<int>(materials_.size()));
    for (const Material& m : materials_) {
      t += base::cformat("%d", m.type);
      for (double p : m.p) t += ", " + fit12(p);
      t += "\n";
    }
    t += fit12(width_) + base::cformat(", %d, %d, ", nx, ny) + fit12(density_) + "\n";
    for (const Seam& s : seams_)
      t += full(*s.x) + ", " + full(*s.y) + ", " + full(s.z) + ", " + fit12(s.thickness) + "\n";
    t += fit12(omega_) + ", " + fit12(criterion_) +
         base::cformat(", %d, %d, %d, %d, %d, %d\n", maxIterations_, startStep_, nSteps, surface_ ? 1 : 0,
                       offSeam_ ? 1 : 0, topography_.empty() ? 0 : 1);
    t += base::cformat("%d, %d, %d, %d\n", boundary_[0], boundary_[1], boundary_[2], boundary_[3]);
    // The off-seam line starts with the point count nx * ny, followed by the spacing, nx, ny and
    // the origin.
    if (offSeam_)
      t += base::cformat("%d, ", offNx_ * offNy_) + fit12(offSpacing_) + base::cformat(", %d, %d, ", offNx_, offNy_) +
           full(offOrigin_[0]) + ", " + full(offOrigin_[1]) + ", " + full(offOrigin_[2]) + "\n";
    const char pad = engineCode(padding_);
    // Grids are grouped by step, and within a step by seam, so step k of every seam appears before
    // step k + 1.
    for (int k = 0; k < nSteps; ++k)
      for (const Seam& s : seams_) {
        const SeamGridText& g = s.steps[k];
        // Rows top first; the padding lies north (above row nY) and east.
        for (int y = ny; y >= 1; --y) {
          std::string row;
          row.reserve(2 * nx);
          for (int x = 1; x <= nx; ++x) {
            const bool inside = x <= g.nX && y <= g.nY;
            // Row y = g.nY maps to g.rows[0], so the first grid line in the file becomes the top
            // row. With ny = 40 and nY = 37, rows 40 to 38 and every column past nX are padding.
            row += inside ? engineCode(g.rows[g.nY - y][x - 1]) : pad;
            row += x < nx ? ' ' : '\n';
          }
          t += row;
        }
      }
    out.inpText = std::move(t);

    for (size_t k = 0; k < materials_.size(); ++k) {
      const Material& m = materials_[k];
      out.notes.push_back(base::cformat("material %zu (code '%c' in the seam grids, '%c' in the model): type %d, %s%s%s",
                                        k + 1, m.letter, static_cast<char>('A' + k), m.type, kTypeNames[m.type],
                                        m.name.empty() ? "" : ", ", m.name.c_str()));
    }
    // The padding note appears only when rounding changed the size.
    if (nx != first.nX || ny != first.nY)
      out.notes.push_back(base::cformat(
          "the seam grids of %d x %d elements are padded to %d x %d (a multiple of 10) on the east and north sides "
          "with code '%c' (%s)",
          first.nX, first.nY, nx, ny, padding_,
          padding_ == entry_ ? "mined out" : describeMaterial(findMaterial(padding_)).c_str()));
    if (units_ == 1) out.notes.push_back("lengths converted from feet to inches");
    if (units_ == 3) out.notes.push_back("stresses and moduli converted from MegaPascals to Pascals");
    return out;
  }

  // Falls back to the type name when the material has no name.
  std::string describeMaterial(int k) const {
    const Material& m = materials_[k];
    return m.name.empty() ? std::string(kTypeNames[m.type]) : m.name;
  }

  std::string jsonPath_;
  fs::path folder_;
  std::string title_;
  int units_ = 0;
  double lengthFactor_ = 1, stressFactor_ = 1;
  double poisson_ = 0, modulus_ = 0, lamination_ = 0, density_ = 0, width_ = 0;
  std::vector<Material> materials_;
  // entry_ defaults to '1', which is also the engine's code for a mined-out element.
  char entry_ = '1', padding_ = 'A';
  std::vector<Seam> seams_;
  // Defaults apply only where a field is optional; over_relaxation is required, so omega_'s
  // default is always overwritten.
  double omega_ = 1.5, criterion_ = 0;
  int maxIterations_ = 0, startStep_ = 1;
  bool surface_ = false, offSeam_ = false;
  double offOrigin_[3] = {}, offSpacing_ = 0;
  int offNx_ = 0, offNy_ = 0;
  std::string topography_;
  int boundary_[4] = {};
};

// A scratch folder removed when it goes.
class ScratchFolder {
 public:
  // Tries up to 16 random names; create_directory fails on an existing name, so a leftover folder
  // is never reused. After 16 failures path_ stays empty, which the caller treats as an error.
  ScratchFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
      fs::path p = fs::temp_directory_path() / base::cformat("vestrel-ferrok-input-%08x", rd());
      std::error_code ec;
      if (fs::create_directory(p, ec)) path_ = p;
    }
  }
  // Errors while removing are ignored, since a destructor has no way to report them.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Writes through base::AtomicFile and commits only if every write step succeeded; on failure the
// error names the target and the file's reason.
bool writeWhole(const std::string& target, const std::string& data, std::string& error) {
  base::AtomicFile file(target);
  if (file.ok()) file.write(data);
  if (file.ok() && file.commit()) return true;
  error = target + ": cannot be written: " + file.whyFailed();
  return false;
}

}  // namespace

// out is assigned only on success. A Refusal gives a located message, and any other std::exception
// is prefixed with the JSON path.
bool buildFerrokInput(const std::string& jsonPath, FerrokInput& out, std::string& error) {
  try {
    out = Converter(jsonPath).run();
    return true;
  } catch (const Refusal& r) {
    error = r.where.empty() ? jsonPath + ": " + r.why
            : r.where[0] == '$' ? jsonPath + ": " + r.where + ": " + r.why
                                : r.where + ": " + r.why;
    return false;
  } catch (const std::exception& e) {
    error = jsonPath + ": " + e.what();
    return false;
  }
}

// Nothing is written unless the text passes the engine's reader, so a refused model leaves inpPath
// untouched.
bool writeFerrokInput(const std::string& jsonPath, const std::string& inpPath, FerrokInput& out, std::string& error) {
  if (!buildFerrokInput(jsonPath, out, error)) return false;
  // The engine's own reader checks the text before anything is written.
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    error = "cannot make a scratch folder to check the model input in";
    return false;
  }
  const fs::path probe = scratch.path() / "check.inp";
  {
    std::ofstream f(probe, std::ios::binary);
    f << out.inpText;
    if (!f) {
      error = "cannot write the model input to check it in " + scratch.path().string();
      return false;
    }
  }
  // The scratch folder is passed as the reader's folder, so any related file the reader may look
  // for is looked up there and not beside the real target.
  ReadResult<ModelInput> read = ReadInputFile(probe.string(), scratch.path());
  if (!read) {
    error = "the model input made from " + jsonPath + " is refused by the engine's reader: " + read.error().describe();
    return false;
  }
  // Also refuses text that the reader accepts but reads back with other sizes than were written.
  if (read->nx != out.nx || read->ny != out.ny || read->nSeams != out.nSeams || read->nSteps != out.nSteps) {
    error = "the model input made from " + jsonPath + " reads back with other sizes than were written";
    return false;
  }
  if (!out.topography.empty()) {
    std::string top;
    if (!base::readTextFile(out.topography, top)) {
      error = out.topography + ": cannot be read";
      return false;
    }
    // The topography is copied next to the target as <stem>.top. equivalent reports false when the
    // target does not yet exist, so the copy is skipped only when both names already refer to the
    // same file.
    const fs::path beside = fs::path(inpPath).parent_path() / (fs::path(inpPath).stem().string() + ".top");
    std::error_code ec;
    if (!fs::equivalent(beside, out.topography, ec) && !writeWhole(beside.string(), top, error)) return false;
  }
  // The topography file is written before the input text, so a failed copy leaves no new input
  // file behind.
  return writeWhole(inpPath, out.inpText, error);
}

}  // namespace model
