#include "gridding/neighbour_search.h"

#include <algorithm>
#include <cmath>

namespace gridding {

namespace {

// The pass loop shared by both searches, so that they cannot differ in how
// the radius grows or when the passes stop.
template <typename Pass>
void runPasses(const SearchSettings& s, std::vector<int>& list, Pass&& pass) {
  list.clear();
  double r = s.step;
  do {
    pass(r);
    r += s.step;
  } while (static_cast<int>(list.size()) < s.minPoints && r < s.maxRadius);
}

}  // namespace

void scanNeighbours(const SampleList& samples, geom::Point2d centre, const SearchSettings& settings,
                    std::vector<int>& list) {
  runPasses(settings, list, [&](double r) {
    for (size_t k = 0; k < samples.size(); ++k) {
      if (planarDistance(centre, samples[k]) <= r) list.push_back(static_cast<int>(k));
    }
  });
}

NeighbourIndex::NeighbourIndex(const SampleList& samples, double bucketSize) : samples_(samples) {
  if (samples.empty()) return;
  double x1 = samples[0].x, y1 = samples[0].y;
  x0_ = x1;
  y0_ = y1;
  for (const geom::Point3d& s : samples) {
    x0_ = std::min(x0_, s.x);
    y0_ = std::min(y0_, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  // Enough buckets to hold a few samples each at most; a coarser bucket
  // only costs speed, never changes the answer.
  const double maxBuckets = std::max(1024.0, 4.0 * static_cast<double>(samples.size()));
  size_ = bucketSize > 0.0 && std::isfinite(bucketSize) ? bucketSize : 1.0;
  const double w = std::max(x1 - x0_, 0.0), h = std::max(y1 - y0_, 0.0);
  while ((std::floor(w / size_) + 1) * (std::floor(h / size_) + 1) > maxBuckets) size_ *= 2.0;
  nx_ = static_cast<long long>(std::floor(w / size_)) + 1;
  ny_ = static_cast<long long>(std::floor(h / size_)) + 1;

  // Counting sort by bucket keeps the samples of a bucket in sample order.
  std::vector<int> bucketOf(samples.size());
  start_.assign(static_cast<size_t>(nx_ * ny_) + 1, 0);
  for (size_t k = 0; k < samples.size(); ++k) {
    const long long bx = std::clamp(static_cast<long long>((samples[k].x - x0_) / size_), 0LL, nx_ - 1);
    const long long by = std::clamp(static_cast<long long>((samples[k].y - y0_) / size_), 0LL, ny_ - 1);
    bucketOf[k] = static_cast<int>(by * nx_ + bx);
    ++start_[bucketOf[k] + 1];
  }
  for (size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
  order_.resize(samples.size());
  std::vector<int> next(start_.begin(), start_.end() - 1);
  for (size_t k = 0; k < samples.size(); ++k) order_[next[bucketOf[k]]++] = static_cast<int>(k);
}

void NeighbourIndex::pass(geom::Point2d centre, double r, std::vector<int>& list) const {
  if (order_.empty()) return;
  // Buckets the circle touches, one more on every side so that rounding in
  // the bucket arithmetic can never leave out a sample the scan would find.
  // Each candidate is then tested exactly as the scan tests it.
  // A circle a whole bucket clear of every sample finds nothing.
  if (!(r >= 0.0) || centre.x + r < x0_ - size_ || centre.y + r < y0_ - size_ ||
      centre.x - r > x0_ + (nx_ + 1) * size_ || centre.y - r > y0_ + (ny_ + 1) * size_)
    return;
  // The bucket of coordinate v, clamped in real numbers first so that a far
  // centre or a huge radius cannot overflow the conversion.
  const auto bucket = [&](double v, double o, long long n) {
    const double b = std::clamp(std::floor((v - o) / size_), -1.0, static_cast<double>(n));
    return static_cast<long long>(b);
  };
  // The buckets the circle touches, one more on every side so that rounding
  // in the bucket arithmetic can never leave out a sample the scan finds.
  // Each candidate is then tested exactly as the scan tests it.
  const auto lo = [&](double v, double o, long long n) { return std::max(bucket(v - r, o, n) - 1, 0LL); };
  const auto hi = [&](double v, double o, long long n) { return std::min(bucket(v + r, o, n) + 1, n - 1); };
  const long long bx0 = lo(centre.x, x0_, nx_), bx1 = hi(centre.x, x0_, nx_);
  const long long by0 = lo(centre.y, y0_, ny_), by1 = hi(centre.y, y0_, ny_);
  found_.clear();
  for (long long by = by0; by <= by1; ++by) {
    const int* first = order_.data() + start_[by * nx_ + bx0];
    const int* last = order_.data() + start_[by * nx_ + bx1 + 1];
    for (const int* k = first; k != last; ++k) {
      if (planarDistance(centre, samples_[*k]) <= r) found_.push_back(*k);
    }
  }
  std::sort(found_.begin(), found_.end());
  list.insert(list.end(), found_.begin(), found_.end());
}

void NeighbourIndex::neighbours(geom::Point2d centre, const SearchSettings& settings, std::vector<int>& list) const {
  runPasses(settings, list, [&](double r) { pass(centre, r, list); });
}

}  // namespace gridding
