// Opening and saving a generated mine plan of 200,000 entities, by Vestrel
// and by ezdxf on the same file in the same run. Targets: Vestrel at least
// 10 times faster than ezdxf, and Vestrel's peak memory while opening and
// saving under 4 times the file's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "cad/drawing_file.h"

namespace {

constexpr int kEntities = 200000;

std::string tempName(const char* name) {
  return (std::filesystem::temp_directory_path() / ("vestrel_bench_" + std::to_string(::getpid()) + name)).string();
}

// A room-and-pillar plan: pillar outlines (closed polylines with xdata on
// every tenth), entry centre lines, survey points and their labels.
void writePlan(const std::string& path) {
    cad::Drawing d;
    for (const char* layer : {"PILLARS", "ENTRY_CL", "SURVEY_POINTS", "SURVEY_LABELS"}) d.addLayer(layer, 3);
    d.regApps().add(cad::RegApp{"TORV", d.newHandle()});
    int made = 0;
    for (int i = 0; made < kEntities; ++i) {
      const double x = (i % 400) * 30.0, y = (i / 400) * 30.0;
      cad::LwPolylineData pillar;
      for (auto [dx, dy] : {std::pair{0.0, 0.0}, {24.0, 0.0}, {24.0, 24.0}, {0.0, 24.0}})
        pillar.addVertexAt(99, {x + dx, y + dy});
      pillar.closed = true;
      cad::Entity p(pillar);
      p.layer = "PILLARS";
      if (i % 10 == 0) cad::setXData(p.xdata, "TORV", {cad::DataItem::text(1000, "pillar"), cad::DataItem::real(1040, i)});
      d.add(std::move(p));
      cad::Entity line(cad::LineData{{x - 3, y + 27, 0}, {x + 27, y + 27, 0}});
      line.layer = "ENTRY_CL";
      d.add(std::move(line));
      made += 2;
      if (i % 2 == 0) {
        cad::Entity pt(cad::PointData{{x + 27, y + 27, 3.25}});
        pt.layer = "SURVEY_POINTS";
        d.add(std::move(pt));
        cad::TextData t;
        t.position = {x + 28, y + 28, 0};
        t.height = 1.5;
        t.text = "DH-" + std::to_string(i);
        cad::Entity label(t);
        label.layer = "SURVEY_LABELS";
        d.add(std::move(label));
        made += 2;
      }
    }
    std::string error;
    if (!cad::writeDrawingFile(d, path, error)) std::fprintf(stderr, "%s\n", error.c_str());
}

// The plan is made in a child process, so that the memory it took is not
// counted in what opening and saving take here.
const std::string& planFile() {
  static const std::string file = [] {
    const std::string path = tempName("_plan.dxf");
    const pid_t child = ::fork();
    if (child == 0) {
      writePlan(path);
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::atexit([] { std::filesystem::remove(tempName("_plan.dxf")); });
    return path;
  }();
  return file;
}

// Peak resident memory since the last reset, and the current one (kB).
long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return -1;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double vestrelSeconds = 0.0;

void BM_OpenSave_Vestrel(benchmark::State& state) {
  const std::string& in = planFile();
  const std::string out = tempName("_vestrel.dxf");
  const double fileKb = static_cast<double>(std::filesystem::file_size(in)) / 1024.0;
  double peakRatio = 0.0;
  for (auto _ : state) {
    resetPeak();
    const long before = statusKb("VmRSS:");
    const auto t0 = std::chrono::steady_clock::now();
    std::string error;
    auto d = cad::readDrawingFile(in, error);
    if (!d || !cad::writeDrawingFile(*d, out, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    d.reset();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    vestrelSeconds = std::chrono::duration<double>(t1 - t0).count();
    // The first round shows the peak: later ones reuse memory the process
    // kept from it.
    if (peakRatio == 0.0) peakRatio = static_cast<double>(statusKb("VmHWM:") - before) / fileKb;
  }
  state.counters["entities"] = kEntities;
  state.counters["file_MB"] = fileKb / 1024.0;
  state.counters["peak_mem_per_file_size"] = peakRatio;
  std::filesystem::remove(out);
}

void BM_OpenSave_Ezdxf(benchmark::State& state) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
    state.SkipWithError("python3-ezdxf is not installed");
    return;
  }
  const std::string& in = planFile();
  const std::string out = tempName("_ezdxf.dxf");
  const std::string cmd = "/usr/bin/python3 -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2])' " +
                          in + " " + out;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("ezdxf failed");
      break;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
  }
  if (vestrelSeconds > 0) {
    state.counters["times_vestrel"] = seconds / vestrelSeconds;
    std::printf("ezdxf open+save %.2f s, Vestrel %.3f s: Vestrel is %.1f times faster\n", seconds, vestrelSeconds,
                seconds / vestrelSeconds);
  }
  std::filesystem::remove(out);
}

BENCHMARK(BM_OpenSave_Vestrel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenSave_Ezdxf)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
