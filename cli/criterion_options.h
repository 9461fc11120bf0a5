#pragma once

// --criterion and --generation-length G, the same on every command that runs batches: they add
// the criterion on extinction risk (study/risk_criterion.h) to its rows or summary.

#include <optional>
#include <string>
#include <vector>

#include "cli/option_table.h"
#include "study/risk_criterion.h"

namespace zentrel {

// G as typed: a positive number of years whose five generations end within the runs' horizon;
// else why not, without a full stop.
std::optional<std::string> generation_length_refusal(const std::string& text, double& years);

// Both options, listed in --help's section `section`, setting `options.criterion`.
template <class Line>
std::vector<OptionEntry<Line>> criterion_options(const std::string& section) {
  return {
      switch_option<Line>("criterion", [](Line& line) { line.options.criterion.asked = true; },
                          false, 0,
                          {section, "",
                           "add the criterion on extinction risk: p_extinct_3g, p_extinct_5g and\n"
                           "p_extinct_100y with their intervals, criterion_e (CR, EN, VU or none)\n"
                           "and criterion_e_range; G is the projection's det_generation_time"}),
      {"generation-length",
       0,
       true,
       [](Line& line, const std::string& value) {
         double years = 0;
         if (auto refusal = generation_length_refusal(value, years))
           return OptionOutcome::refuse(std::move(*refusal));
         line.options.criterion.generation_length = years;
         return OptionOutcome::next();
       },
       {section, "G",
        "the criterion with a generation length of G years (implies\n"
        "--criterion); five generations must end within the runs' years"}},
  };
}

}  // namespace zentrel
