// The engine's report (<title>.out): input echo and profile tables; the
// seam result files (<title>.f1 ..) and the off-seam file (<title>.off).
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "base/append_file.h"
#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text_lines.h"
#include "model/format_scanner.h"
#include "model/model_dat.h"
#include "model/report_text.h"

namespace model {

namespace {

// The format attribute lets the compiler check the arguments against the printf-style string.
void appendf(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* fmt, ...) {
  // Most lines fit this 256-byte buffer, which avoids building a temporary string for them.
  char buf[256];
  va_list args;
  va_start(args, fmt);
  // vsnprintf returns the full length it needed, so n of 256 or more means the text was cut and
  // must be formatted again.
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<std::size_t>(n));
    return;
  }
  // The first va_list was consumed by vsnprintf, so it is restarted before the second pass.
  va_start(args, fmt);
  out += base::vcformat(fmt, args);
  va_end(args);
}

const char* const kRule = "-----------------------------------------------------------------------\n";

// Rows run from level 3 down to 0, then a totals row; sums are kept in long long but every figure
// is narrowed to int for printing.
std::string profileTable(const ProfileRecord& r) {
  std::string out = kRule;
  out += "|  Detail | Solution|   SOR   |   SOR   | Surface |InterSeam|  Total  |\n";
  out += "|  Level  |  Loops  |  Iters. |  Secs.  |  Secs.  |  Secs.  |  Secs.  |\n";
  out += kRule;
  long long loops = 0, iters = 0, sor = 0, surf = 0, inter = 0;
  for (int level = 3; level >= 0; --level) {
    // A row's Total is the sum of its three time columns, e.g. 10 s SOR, 4 s surface and 1 s
    // inter-seam give 15.
    const long long t = r.sorSeconds[level] + r.surfaceSeconds[level] + r.interseamSeconds[level];
    appendf(out, "|   %2i    |  %5i  | %7i | %7i | %7i | %7i | %7i |\n", level, static_cast<int>(r.loops[level]),
            static_cast<int>(r.sorIterations[level]), static_cast<int>(r.sorSeconds[level]),
            static_cast<int>(r.surfaceSeconds[level]), static_cast<int>(r.interseamSeconds[level]),
            static_cast<int>(t));
    loops += r.loops[level];
    iters += r.sorIterations[level];
    sor += r.sorSeconds[level];
    surf += r.surfaceSeconds[level];
    inter += r.interseamSeconds[level];
  }
  out += kRule;
  // The last field of the totals row is the grand total of the three summed time columns.
  appendf(out, "             %5i    %7i   %7i   %7i   %7i   %7i  \n\n\n", static_cast<int>(loops),
          static_cast<int>(iters), static_cast<int>(sor), static_cast<int>(surf), static_cast<int>(inter),
          static_cast<int>(sor + surf + inter));
  return out;
}

// Echo text of one material type: its heading and up to five printf lines, one per parameter.
struct ParamLabels {
  const char* heading;
  const char* lines[5];
};

// Indexed by type number, so entry 0 is empty; types with fewer than five parameters leave
// trailing lines null, e.g. type 1 echoes only p1 and p2.
const ParamLabels kMaterialEcho[7] = {
    {nullptr, {}},
    {"  Linear Elastic Coal\n", {"  Elastic Modulus     - %12g\n", "  Shear Modulus       - %12g\n"}},
    {"  Strain Softening Coal\n",
     {"  Peak Stress         - %12g\n", "  Peak Strain         - %12g\n", "  Residual Stress     - %12g\n",
      "  Residual Strain     - %12g\n", "  Poissons Ratio      - %12g\n"}},
    {"  Elastic-Plastic Coal\n",
     {"  Peak Stress         - %12g\n", "  Peak Strain         - %12g\n", "  Plastic Modulus     - %12g\n",
      "  Poissons Ratio      - %12g\n"}},
    {"  Bi-Linear Hardening Gob\n",
     {"  Initial Stress      - %12g\n", "  Initial Strain      - %12g\n", "  Hardening Modulus   - %12g\n",
      "  Gob Height Factor   - %12g\n", "  Poissons Ratio      - %12g\n"}},
    {"  Strain Hardening Gob\n",
     {"  Initial Modulus at Zero Stress - %12g\n", "  Final Modulus at Peak Stress   - %12g\n",
      "  Peak Stress                    - %12g\n", "  Gob Height Factor              - %12g\n",
      "  Poissons Ratio                 - %12g\n"}},
    {"  Linear Elastic Gob\n",
     {"  Elastic Modulus     - %12g\n", "  Shear Modulus       - %12g\n", "  Gob Height Factor   - %12g\n"}},
};

}  // namespace

RunResult CModelDat::PrintInputEcho() {
  log_.first.clear();
  std::string out = echoHead(in_.title.c_str(), in_.hostPoisson, in_.hostModulus, in_.laminationThickness);
  appendf(out, "  NO. OF SEAMS          - %i\n", in_.nSeams);
  appendf(out, "  NO. OF MATERIALS      - %i\n", in_.nMaterials);
  appendf(out, "  SYSTEM OF UNITS       - %i\n", in_.unitCode);
  out += "\n";
  appendf(out, "  The units system integer is: - %i\n", in_.unitCode);
  out += "  This means that the parameter values were input to the pre-processor in: \n";
  out += unitEnteredLine(in_.unitCode);
  out += unitConsistentLine(in_.unitCode);
  out += "  IN_SEAM MATERIAL PROPERTIES\n\n";
  for (int m = 1; m <= in_.nMaterials; ++m) {
    appendf(out, "  Material Number     - %i\n", m);
    const int type = in_.materialType[m];
    // A bad type reports PI3 and moves on; the material number is already echoed, but no heading
    // or parameters follow it.
    if (type < 1 || type > 6) {
      fb_->message("Invalid Material Type - Must Be Between 1 and 6 - PI3\n");
      continue;
    }
    out += kMaterialEcho[type].heading;
    // Stops at the first null line, so only the parameters the type defines are printed, line p
    // taking parameter p+1.
    for (int p = 0; p < 5 && kMaterialEcho[type].lines[p]; ++p)
      out += base::cformat(kMaterialEcho[type].lines[p], static_cast<double>(in_.materialParam[m][p + 1]));
    out += "\n";
  }
  out += "  GENERAL MODEL DATA\n\n";
  appendf(out, "  NO. OF PARALLEL SEAMS           -- %i\n", in_.nSeams);
  appendf(out, "  WIDTH OF ELEMENTS               -- %f\n", in_.width);
  appendf(out, "  NO. OF ELEMENTS ALONG X AXIS    -- %i\n", in_.nx);
  appendf(out, "  NO. OF ELEMENTS ALONG Y AXIS    -- %i\n", in_.ny);
  appendf(out, "  DENSITY OF OVERBURDEN           -- %f\n", in_.density);
  out += "\n";
  out += "  GLOBAL COORDINATES OF LOCAL ORIGINS AND SEAM THICKNESSES\n";
  out += "  SEAM NO.         X           Y           Z     THICKNESS\n";
  for (int s = 1; s <= in_.nSeams; ++s)
    appendf(out, "%8i%12.2f%12.2f%12.2f%12.2f\n", s, in_.seamX[s], in_.seamY[s], in_.seamZ[s], in_.thickness[s]);
  out += "\n";
  out += "  PROGRAM FLOW CONTROL PARAMETERS\n\n";
  appendf(out, "  OVER RELAXATION FACTOR          -- %f\n", in_.omega);
  appendf(out, "  MAXIMUM NO. OF ITERATIONS       -- %i\n", in_.maxIterations);
  appendf(out, "  STRESS CONVERGENCE CRITERION    -- %f\n", in_.criterion);
  appendf(out, "  STARTING MINING STEP NUMBER     -- %i\n", in_.startStep);
  appendf(out, "  NUMBER OF NEW STEPS             -- %i\n", in_.nSteps);
  appendf(out, "  INCLUDE SURFACE EFFECTS         -- %i\n", in_.surfaceEffects);
  appendf(out, "  NO. OF OFF SEAM PLANES SELECTED -- %i\n", in_.offSeam);
  appendf(out, "  CALCULATE TOPOGRAPHIC STRESS    -- %i\n", in_.topographic);
  out += "\n";
  out += "  BOUNDARY CONDITION VALUES\n\n";
  appendf(out, "  THE NORTH BOUNDARY CONDITION -- %i\n", in_.boundary[0]);
  appendf(out, "  THE EAST BOUNDARY CONDITION  -- %i\n", in_.boundary[1]);
  appendf(out, "  THE SOUTH BOUNDARY CONDITION -- %i\n", in_.boundary[2]);
  appendf(out, "  THE WEST BOUNDARY CONDITION  -- %i\n", in_.boundary[3]);
  out += "\n";
  if (in_.offSeam == 1) {
    out += "  OFF-SEAM GRID DETAILS\n\n";
    appendf(out, "  X COORDINATE OF OFF-SEAM GRID ORIGIN -- %f\n", in_.offX);
    appendf(out, "  Y COORDINATE OF OFF-SEAM GRID ORIGIN -- %f\n", in_.offY);
    appendf(out, "  Z COORDINATE OF OFF-SEAM GRID ORIGIN -- %f\n", in_.offZ);
    appendf(out, "  WIDTH OF OFF-SEAM BLOCKS             -- %f\n", in_.offWidth);
    appendf(out, "  NO. OF OFF_SEAM BLOCKS ALONG X AXIS  -- %i\n", in_.offNx);
    appendf(out, "  NO. OF OFF_SEAM BLOCKS ALONG Y AXIS  -- %i\n", in_.offNy);
    appendf(out, "  TOTAL NO. OF OFF_SEAM BLOCKS         -- %i\n", in_.offTotal);
    out += "\n";
  }
  // The codes are read back from the step files ReadInputFile wrote into the working folder, not
  // from the input, and are echoed step by step and seam by seam in the file's row order.
  for (int k = 1; k <= in_.nSteps; ++k) {
    std::string codes;
    // A missing or unreadable step file ends the echo with code 4 and no report written.
    if (!base::readTextFile(stepFilePath(workDir_, k).string(), codes)) {
      fb_->message("Error reading the fine mesh codes - PI4\n");
      return outcome(false, 4, {});
    }
    FormatScanner in(codes);
    for (int s = 1; s <= in_.nSeams; ++s) {
      appendf(out, "     FINE MESH, STEP = %i, SEAM = %i\n\n", k, s);
      for (int y = 0; y < in_.ny; ++y) {
        for (int x = 0; x < in_.nx; ++x) {
          char c;
          // A file holding fewer than nx by ny codes for a seam fails the same way as a missing
          // file.
          if (!in.next(c)) {
            fb_->message("Error reading the fine mesh codes - PI4\n");
            return outcome(false, 4, {});
          }
          in.skipSpace();
          out += c;
        }
        out += '\n';
      }
      out += "\n";
    }
  }
  out += "\n";
  // The whole echo is built in memory and written in one call, so every failure above leaves no
  // partial report.
  const std::string path = outputPath(".out").string();
  const int rc = writeEcho(path, out, *fb_);
  // Only a successful write names the report among the files produced.
  return outcome(rc == 0, rc, rc == 0 ? std::vector<std::string>{path} : std::vector<std::string>{});
}

int CModelDat::echoTopography() {
  report("%s", topographyDetails(topoX_, topoY_, datum_, topoWidth_, topoNx_, topoNy_).c_str());
  return 0;
}

int CModelDat::WriteSeamResults(int step) {
  double lf = 1, sf = 1;
  // The factors turn consistent units into entered ones; if they cannot be had, no file is touched
  // for this step.
  if (ConvertResultUnits(lf, sf) != 0) return 1;
  for (int s = 1; s <= in_.nSeams; ++s) {
    std::string out;
    // Each data line is five 12-wide fields joined by ", " plus a newline, 69 characters, hence
    // about 70 per element plus room for the header.
    out.reserve(static_cast<std::size_t>(in_.nx) * in_.ny * 70 + 512);
    // Only step 1 writes the three-line header, whose first field, the step count, is what
    // settleResults rewrites after an incomplete run.
    if (step == 1) {
      appendf(out, "%3i, %7i, %12.5g, %3i, %3i, %12.5g, %12.5g\n", in_.nSteps, in_.nx * in_.ny, in_.width, in_.nx,
              in_.ny, in_.seamX[s], in_.seamY[s]);
      out += units_.seamColumnLine;
      out += units_.seamUnitsLine;
    }
    // Elements are written x-major: every y for x = 1, then every y for x = 2, and so on.
    for (int x = 1; x <= in_.nx; ++x)
      for (int y = 1; y <= in_.ny; ++y)
        appendf(out, "%12.5g, %12.5g, %12.5g, %12.5g, %12.5g\n", disp_[s](x, y) * lf, total_[s](x, y) * sf,
                surface_[s](x, y) * sf, multiSeam_[s](x, y) * sf, overburden_[s](x, y) * sf);
    // Step 1 starts a fresh block file for this seam; later steps append to the same pending file.
    if (!appendResultBlock(outputPath(base::cformat(".f%d", s)).string(), step == 1, out)) {
      fb_->message("Error in Opening Output File - PES1\n");
      return 1;
    }
  }
  return 0;
}

int CModelDat::WriteOffSeamResults(int step) {
  double lf = 1, sf = 1;
  if (ConvertResultUnits(lf, sf) != 0) return 1;
  std::string out;
  if (step == 1) {
    appendf(out, "%3i, %7i, %12.5g, %3i, %3i, %12.5g, %12.5g\n", in_.nSteps, in_.offNx * in_.offNy, in_.offWidth,
            in_.offNx, in_.offNy, in_.offX, in_.offY);
    // The file has a single data column, so both column-count fields are 1 and the only label is
    // the length unit.
    appendf(out, "%3d,Off-seam Displacment\n", 1);
    appendf(out, "%3d,%s\n", 1, units_.lengthLabel.c_str());
  }
  for (int x = 1; x <= in_.offNx; ++x)
    for (int y = 1; y <= in_.offNy; ++y) appendf(out, "%12.5g\n", offSeam_(x, y) * lf);
  if (!appendResultBlock(outputPath(".off").string(), step == 1, out)) {
    fb_->message("Error in Opening Off-Seam Output File - OS1\n");
    return 1;
  }
  return 0;
}

// Result files grow step by step beside their targets (target + ".part")
// and replace them only when the run ends: complete after a success; after
// a failure or a cancel with the steps they hold, their headers saying so.
bool CModelDat::appendResultBlock(const std::string& target, bool create, const std::string& text) {
  // Files are tracked by target path; each pending entry remembers its .part name and how many
  // step blocks it has received.
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const PendingResult& p) { return p.target == target; });
  if (it == pending_.end()) {
    // A later step for a file that no step 1 started is refused.
    if (!create) return false;
    pending_.push_back({target, target + ".part", 0});
    it = pending_.end() - 1;
  }
  std::error_code ec;
  // Starting a file removes any .part left behind, so blocks from an earlier run are never
  // appended to.
  if (create) std::filesystem::remove(it->part, ec);
  base::AppendFile f;
  if (!f.open(it->part)) return false;
  f.write(text);
  if (!f.close()) return false;
  // Counted only after the block is written and closed, so blocks is the number of complete steps
  // in the file.
  ++it->blocks;
  return true;
}

std::string CModelDat::settleResults(bool ok) {
  std::string note, kept;
  bool failed = false;
  for (const PendingResult& p : pending_) {
    std::error_code ec;
    // After a failed run, a file holding some but not all steps has its step count overwritten in
    // place: with 5 steps and 2 blocks the first three bytes become "  2".
    if (!ok && p.blocks > 0 && p.blocks < in_.nSteps) {
      // The header's first field is the number of steps ("%3i").
      std::FILE* f = std::fopen(p.part.c_str(), "r+b");
      const std::string count = base::cformat("%3i", p.blocks);
      const bool patched = f && std::fwrite(count.data(), 1, count.size(), f) == count.size();
      if (f && std::fclose(f) != 0) failed = true;
      if (!patched) failed = true;
    }
    // Once any file has failed, this and every later file are not renamed, only their .part
    // removed, so their earlier targets stay as they were.
    if (p.blocks > 0 && !failed) {
      std::filesystem::rename(p.part, p.target, ec);
      if (ec) failed = true;
      // After a failure each renamed file is listed with its step count, e.g. "<title>.f1 (2 of 5
      // steps)".
      if (!ok && !ec)
        kept += base::cformat("%s%s (%i of %i steps)", kept.empty() ? "" : ", ",
                              std::filesystem::path(p.target).filename().string().c_str(), p.blocks, in_.nSteps);
    }
    // Removes the .part when it was not renamed; after a rename the error from the missing file is
    // ignored.
    std::filesystem::remove(p.part, ec);
  }
  pending_.clear();
  if (failed) {
    fb_->message("Error in Opening Output File - PES1\n");
    return "The result files could not all be completed; files left from earlier runs may remain";
  }
  // A successful run that renamed everything returns an empty note.
  if (ok) return {};
  if (kept.empty()) return "No step was completed: the previous result files were left unchanged";
  return "Results of the completed steps were kept: " + kept + "; each file's header gives the steps it holds";
}

int CModelDat::PrintStepProfile(int step) {
  report("Profile Information for Step %i\n\n", step);
  for (int s = 1; s <= in_.nSeams; ++s) {
    report("For Seam #%i --\n", s);
    report("%s", profileTable(profile[s]).c_str());
    // profile[0] accumulates all seams and steps for the final table; each seam's record is added
    // only after it is printed and is then reset, so every step table shows that step alone.
    ProfileRecord& all = profile[0];
    for (int l = 0; l < 4; ++l) {
      all.loops[l] += profile[s].loops[l];
      all.sorIterations[l] += profile[s].sorIterations[l];
      all.sorSeconds[l] += profile[s].sorSeconds[l];
      all.surfaceSeconds[l] += profile[s].surfaceSeconds[l];
      all.interseamSeconds[l] += profile[s].interseamSeconds[l];
    }
    profile[s] = ProfileRecord{};
  }
  return 0;
}

int CModelDat::PrintFinalProfile() {
  // The topographic and off-seam times are read from profile[0] as they stand; PrintStepProfile
  // does not add them.
  if (in_.topographic == 1)
    report("Total Time for Topographic Stress Calculations was %g secs.\n\n",
           static_cast<double>(profile[0].topographicSeconds));
  if (in_.offSeam == 1)
    report("Total Time for Off-Seam Displacement Calculations was %g secs.\n\n",
           static_cast<double>(profile[0].offSeamSeconds));
  report("Final Cumulative Profile Information for all Steps and Seams.\n");
  report("%s", profileTable(profile[0]).c_str());
  return 0;
}

}  // namespace model
