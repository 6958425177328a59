#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench_support {

// The value below which the fraction p of the samples lie (nearest rank); 0 for no samples.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// One line of a benchmark's figures: median and 99th percentile of times in milliseconds.
inline void ReportMillis(const char* what, const std::vector<double>& millis) {
  std::printf("  %s: median %.3f ms, p99 %.3f ms\n", what, Percentile(millis, 0.5), Percentile(millis, 0.99));
}

}  // namespace bench_support
