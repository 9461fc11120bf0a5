#pragma once

// The fixed yardstick every draw is compared with: the standard library's MT19937 engine, built
// on its own with -O3 -march=native (see CMakeLists.txt). Only this opaque interface crosses
// into the benchmarks, so that no code built for this processor alone ends up in theirs.

#include <cstdint>

namespace zentrel::bench {

class StdMt19937Yardstick {
 public:
  explicit StdMt19937Yardstick(uint32_t seed);
  ~StdMt19937Yardstick();
  StdMt19937Yardstick(const StdMt19937Yardstick&) = delete;
  StdMt19937Yardstick& operator=(const StdMt19937Yardstick&) = delete;

  // Takes `count` outputs one after another and returns their exclusive or.
  uint32_t mix_of_draws(int count);

 private:
  struct Engine;
  Engine* engine_;
};

}  // namespace zentrel::bench
