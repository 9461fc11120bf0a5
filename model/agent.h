#pragma once

#include <cstdint>

namespace zentrel {

inline constexpr int32_t MIN_REP_AGE = 3;

// One individual. SEX comes first but AGE last, so that an agent takes 8 bytes.
struct AGENT {
  char SEX;       // 'f' or 'm'
  int8_t STATUS;  // 1 mature, 0 immature
  int32_t AGE;    // years, 0 at birth
};
static_assert(sizeof(AGENT) == 8);

using PAGENT = AGENT*;

}  // namespace zentrel
