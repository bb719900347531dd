#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "model/law_exp.h"
#include "model_fixture.h"

namespace {

// A model input with the six laws as materials A..F on an nx x ny mesh.
model::ModelInput sixLaws(int nx = 10, int ny = 10) {
  model::ModelInput m;
  m.nx = nx;
  m.ny = ny;
  m.nMaterials = 6;
  m.hostModulus = 1e6f;
  const float params[7][6] = {{},
                              {0, 2000, 800, 0, 0, 0},
                              {0, 1000, 0.01f, 200, 0.03f, 0.25f},
                              {0, 1000, 0.01f, 5000, 0.25f, 0},
                              {0, 100, 0.1f, 1000, 2, 0.25f},
                              {0, 100, 1100, 500, 1, 0.25f},
                              {0, 3000, 1200, 4, 0, 0}};
  for (int t = 1; t <= 6; ++t) {
    m.materialType[t] = t;
    for (int p = 1; p <= 5; ++p) m.materialParam[t][p] = params[t][p];
  }
  return m;
}

// A seam plane of nx x ny elements: closures with their ring, stresses and
// codes, for the element stress routine.
struct Planes {
  model::Matrix<double> u, s;
  model::Matrix<char> codes;
  Planes(int nx, int ny) {
    test::RecordingEngineFeedback fb;
    EXPECT_TRUE(model::dmatrix(u, 0, nx + 1, 0, ny + 1, fb) && model::dmatrix(s, 1, nx, 1, ny, fb) &&
                model::cmatrix(codes, 1, nx, 1, ny, fb));
  }
};

TEST(MaterialLaws, StressOfEachLawAtItsBranches) {
  model::CModelDat m(sixLaws());
  const struct {
    char code;
    double strain, stress;
  } cases[] = {
      {'A', 0.01, 20},  // linear elastic coal
      {'B', 0.005, 500}, {'B', 0.01, 1000},
      {'B', 0.02, 600},                                         // softening: peak itself takes the second branch
      {'B', 0.03, 200},  {'B', 0.5, 200},                       // residual
      {'C', 0.005, 500}, {'C', 0.02, 1050},                     // elastic-plastic
      {'D', 0.1, 50},    {'D', 0.4, 200},                       // bilinear gob at half the strain
      {'E', 0.0, 0},     {'E', 0.5, 50 * (std::exp(1.0) - 1)},  // strain-hardening gob, a = 2
      {'F', 0.02, 15},                                          // linear elastic gob: 3000 x 0.02 / 4
      {'1', 0.5, 0},     {'1', 1.2, 0.02 * 1e6},                // open: contact beyond full closure
  };
  for (const auto& c : cases) {
    int err = -1;
    const int index = c.code < 65 ? c.code - 22 : c.code - 65;
    EXPECT_NEAR(m.MaterialStress(index, c.strain, 0.0, err), c.stress, 1e-5 * std::max(1.0, c.stress))
        << c.code << " at " << c.strain;
    EXPECT_EQ(err, 0);
  }
  EXPECT_NEAR(m.StrainSoftening(2, 0.02), 600, 1e-4);
  EXPECT_NEAR(m.BilinearHardening(4, 0.4), 200, 1e-4);
}

TEST(MaterialLaws, StrainHardeningGobStiffensWithStress) {
  // The tangent modulus runs from p1 at zero stress to p2 at the peak stress.
  model::CModelDat m(sixLaws());
  int err;
  auto stress = [&](double e) { return m.MaterialStress(4, e, 0, err); };
  double ePeak = std::log(1 + 500.0 * 2 / 100) / 2;  // where the stress reaches 500
  const double h = 1e-7;
  EXPECT_NEAR((stress(h) - stress(0)) / h, 100, 1e-3);
  EXPECT_NEAR(stress(ePeak), 500, 1e-6);
  EXPECT_NEAR((stress(ePeak + h) - stress(ePeak - h)) / (2 * h), 1100, 1e-2);
}

TEST(ComputeElementStresses, InvalidCodesStopAtTheElement) {
  const struct {
    char code;
    int rc;
    const char* text;
    int integerCode;
    int boxes;
  } cases[] = {
      {'0', 1, "Material Code Out of Range in Element Stress Routine - ES1\n", 26, 1},
      {'2', 2, "Material Code Out of Range in Element Stress Routine - ES2\n", 28, 2},
      {'a', 2, "Material Code Out of Range in Element Stress Routine - ES2\n", 32, 2},
      {'G', 5, "Material Code Out of Range in Element Stress Routine - ES5\n", 6, 1},  // only 6 materials
      {'\x15', 5, "Material Code Out of Range in Element Stress Routine - ES5\n", -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    model::CModelDat m(sixLaws(10, 10));

    test::RecordingEngineFeedback fb;
    m.SetFeedback(&fb);
    Planes p(10, 10);
    auto& [u, s, codes] = p;
    codes.fill('A');
    codes(4, 7) = c.code;
    u.fill(0.01);
    EXPECT_EQ(m.ComputeElementStresses(u, s, codes, 1.0f), c.rc);
    const std::string where = base::cformat("i = %i, j = %i, integer code = %i\n", 4, 7, c.integerCode);
    EXPECT_EQ(fb.consoleLines, (std::vector<std::string>{c.text, where}));
    ASSERT_EQ(static_cast<int>(fb.messages.size()), c.boxes);
    EXPECT_EQ(fb.messages[0], c.text);
    if (c.boxes == 2) {
      EXPECT_EQ(fb.messages[1], where);
    }
    EXPECT_EQ(s(4, 6), 20.0);  // elements before it were done
  }
}

TEST(ComputeElementStresses, ClosedRoofGetsContactStressAndGoesOn) {
  model::CModelDat m(sixLaws(10, 10));

  test::RecordingEngineFeedback fb;
  m.SetFeedback(&fb);
  Planes p(10, 10);
  auto& [u, s, codes] = p;
  codes.fill('1');
  u(2, 3) = 2.4;  // strain 1.2 in a seam 2 thick
  s(2, 3) = 1000;
  EXPECT_EQ(m.ComputeElementStresses(u, s, codes, 2.0f), 0);
  EXPECT_NEAR(s(2, 3), 0.1 * 1e6 * 0.2 + 0.9 * 1000, 1e-6);
  EXPECT_EQ(fb.consoleLines,
            (std::vector<std::string>{"Material Strain Greater Than 1 in Element Stress Routine - ES1a\n",
                                      "i = 2, j = 3, integer code = 27\n"}));
  EXPECT_TRUE(fb.messages.empty());
}

}  // namespace

namespace {

TEST(ComputeElementStresses, EveryLawAsTheSingleElementFunctionGivesIt) {
  model::CModelDat m(sixLaws(12, 60));

  test::RecordingEngineFeedback fb;
  m.SetFeedback(&fb);
  Planes p(12, 60);
  auto& [u, s, codes] = p;
  const char kinds[] = "ABCDEF1";
  // Codes changing at every element, and in runs of 1 to 23 equal codes
  // (short and long runs, ending at and before the row's end).
  for (int runs : {0, 1}) {
    for (int x = 1; x <= 12; ++x)
      for (int y = 1; y <= 60; ++y) {
        codes(x, y) = runs ? kinds[((y - 1) / (2 * x - 1) + x) % 7] : kinds[(x + y) % 7];
        u(x, y) = 0.00065 * y * (1 + x % 3);  // strains 0 .. 0.23 over every branch
      }
    ASSERT_EQ(m.ComputeElementStresses(u, s, codes, 1.5f), 0);
    for (int x = 1; x <= 12; ++x)
      for (int y = 1; y <= 60; ++y) {
        const char c = codes(x, y);
        int err;
        ASSERT_EQ(s(x, y), m.MaterialStress(c < 65 ? c - 22 : c - 65, u(x, y) / 1.5, 0.0, err))
            << runs << " " << c << " " << x << " " << y;
      }
  }
}

}  // namespace

namespace {

// The laws' exponential: within one unit in the last place of the C
// library's, the same value over a run as one by one (the run takes the
// widest vector variant the processor has, the single value SSE2), and the
// C library's answers at the ends of the range.
TEST(LawExp, CloseToExpAndTheSameOverARunAsOneByOne) {
  std::vector<double> x;
  for (int i = -7000; i <= 7000; ++i) x.push_back(i * 0.1003);  // -702 .. 702
  for (int i = 0; i < 60; ++i) x.push_back(std::ldexp(1.37, -i));
  for (double v : {0.0, -0.0, 709.7, 710.0, -708.5, -745.0, -746.0, -1e300, 1e300}) x.push_back(v);
  x.push_back(std::numeric_limits<double>::infinity());
  x.push_back(-std::numeric_limits<double>::infinity());
  x.push_back(std::nan(""));
  std::vector<double> run(x.size());
  model::lawExpRun(x.data(), run.data(), static_cast<int>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double one = model::lawExp(x[i]), ref = std::exp(x[i]);
    ASSERT_EQ(std::memcmp(&one, &run[i], sizeof one), 0) << x[i];
    if (std::isnan(ref)) {
      EXPECT_TRUE(std::isnan(one));
    } else if (std::isinf(ref) || ref == 0 || ref < std::numeric_limits<double>::min()) {
      EXPECT_EQ(one, ref) << x[i];
    } else {
      const double ulp = std::nextafter(ref, HUGE_VAL) - ref;
      EXPECT_LE(std::fabs(one - ref), ulp) << x[i];
    }
  }
  // Runs of every length up to two vectors and a bit, in place.
  for (int n = 0; n <= 19; ++n) {
    std::vector<double> v(x.begin() + 100, x.begin() + 100 + n);
    model::lawExpRun(v.data(), v.data(), n);
    for (int i = 0; i < n; ++i) ASSERT_EQ(v[i], model::lawExp(x[100 + i])) << n;
  }
}

}  // namespace
