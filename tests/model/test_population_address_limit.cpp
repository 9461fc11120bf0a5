// The population under an address-space limit (ulimit -v), where its reservation is refused and
// retried smaller: the retries end, in "Out of memory" at the first agent when not even one huge
// page is left, after fewer agents than the budget when some room is. Run in a child process with
// an alarm, so that a retry that never ends fails the test instead of hanging it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/errors.h"
#include "model/population.h"
#include "tests/support/sanitizer.h"

namespace zentrel {
namespace {

struct LimitCase {
  const char* name;
  std::size_t headroom;  // bytes of address space left above what the process maps now
  bool takes_agents;     // some agents fit before the error
};

class PopulationUnderAddressLimit : public ::testing::TestWithParam<LimitCase> {};

// The address space the process maps now, in bytes.
std::size_t mapped_bytes() {
  unsigned long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_P(PopulationUnderAddressLimit, EndsInOutOfMemoryWithoutHanging) {
  if (testing::kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer maps its shadow memory past any such limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LimitCase& c = GetParam();
  const auto run = [&c] {
    alarm(20);
    const std::size_t mapped = mapped_bytes();
    if (mapped == 0) std::_Exit(3);
    const rlimit limit{mapped + c.headroom, mapped + c.headroom};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
    Population population(std::numeric_limits<int32_t>::max());
    int64_t taken = 0;
    try {
      for (; taken < std::numeric_limits<int32_t>::max(); ++taken)
        population.append(AGENT{'f', 0, 1});
    } catch (const OutOfMemoryError&) {
      std::_Exit((taken > 0) == c.takes_agents ? 0 : 4);
    }
    std::_Exit(5);  // the whole budget taken: the limit did not hold
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PopulationUnderAddressLimit,
                         ::testing::Values(LimitCase{"NoHugePageLeft", std::size_t{1} << 20, false},
                                           LimitCase{"SomeRoomLeft", std::size_t{64} << 20, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zentrel
