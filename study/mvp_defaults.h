#pragma once

// What the minimum viable population search uses when not told otherwise. Its settings, its
// report, its chart and its page all start from these, so that none of them shows a default the
// search does not use.

#include <cstdint>

namespace zentrel {

inline constexpr double kMvpDefaultRisk = 0.05;             // the acceptable extinction risk
inline constexpr const char* kMvpDefaultRiskText = "0.05";  // as the command takes it
inline constexpr int32_t kMvpDefaultBlockRuns = 100;        // runs per block
inline constexpr int64_t kMvpDefaultMaxRuns = 100'000;      // most runs of one candidate
inline constexpr int32_t kMvpDefaultMaxN = 10'000;          // the largest N_INI searched

}  // namespace zentrel
