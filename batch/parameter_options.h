#pragma once

// The nine parameter options, in the order of the window's rows, each naming the box whose text
// it replaces.

#include <array>

namespace zentrel {

struct ParameterOption {
  const char* name;      // the long option, without "--"
  const char* json_key;  // the key in the JSON summary
  int text_index;        // position in ParameterTexts (Edit1 is 0)
  bool integer;          // read as a 32-bit integer, else as a real
  const char* meaning;   // in the commands' help
};

inline constexpr std::array<ParameterOption, 9> kParameterOptions{{
    {"n-ini", "n_ini", 0, true, "initial population size"},
    {"max-age", "max_age", 3, true, "maximum age"},
    {"smax", "smax", 2, false, "maximum survival probability Smax"},
    {"alpha-s", "alpha_s", 5, false, "AlphaS"},
    {"beta-s", "beta_s", 6, false, "BetaS"},
    {"rmax", "rmax", 1, false, "maximum reproduction probability Rmax"},
    {"alpha-r", "alpha_r", 7, false, "AlphaR"},
    {"beta-r", "beta_r", 8, false, "BetaR"},
    {"n-sim", "n_sim", 4, true, "number of simulations"},
}};

}  // namespace zentrel
