#pragma once

#include <gtest/gtest.h>

#include "model/simulation_state.h"

namespace zentrel::testing {

// The values the window's initial texts read as, apart from the number of runs.
inline void expect_initial_parameters(const SimulationState& s) {
  EXPECT_EQ(s.N_INI, 30);
  EXPECT_EQ(s.REP_PROB, 0.9);
  EXPECT_EQ(s.SURV_PROB, 0.95);
  EXPECT_EQ(s.MAX_AGE, 10);
  EXPECT_EQ(s.ALPHAS, 0.001);
  EXPECT_EQ(s.BETAS, 1.5);
  EXPECT_EQ(s.ALPHAR, 0.0001);
  EXPECT_EQ(s.BETAR, 3.0);
}

}  // namespace zentrel::testing
