#pragma once
#include <cstdlib>
#include <cstring>

namespace bench_support {

// `make test` runs every benchmark briefly (LUMEVARD_BENCH_SHORT=1) so that each keeps working;
// its figures then mean nothing. `make bench` runs them in full.
inline bool ShortRun() {
  const char* value = std::getenv("LUMEVARD_BENCH_SHORT");
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// `full` repeats in a real run, `brief` in a short one.
inline int Repeats(int full, int brief) { return ShortRun() ? brief : full; }

}  // namespace bench_support
