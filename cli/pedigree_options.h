#pragma once

// --pedigree FILE and --pedigree-runs N of zentrel-batch: the file of every animal of the batch's
// first runs (cli/pedigree_file.h). The pedigree needs genetics, which --pedigree turns on.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_table.h"

namespace zentrel {

struct PedigreeRequest {
  std::optional<std::string> file;
  int32_t runs = 1;
  bool runs_given = false;
};

// --pedigree-runs without --pedigree, which it would change nothing of; else none.
inline std::optional<std::string> pedigree_request_problem(const PedigreeRequest& request) {
  if (request.runs_given && !request.file) return "--pedigree-runs needs --pedigree FILE";
  return std::nullopt;
}

// Both options, listed in --help's section `section`, setting `options.pedigree`.
template <class Line>
std::vector<OptionEntry<Line>> pedigree_options(const std::string& section) {
  return {
      named_path_option<Line>(
          "pedigree", "a file name",
          [](Line& line, const std::string& file) { line.options.pedigree.file = file; },
          {section, "FILE",
           "write every animal of the first run to FILE (CSV: run, id, sex,\n"
           "parents, years of birth and death, F); turns --genetics on"}),
      whole_number_option<Line>(
          "pedigree-runs", 1, std::numeric_limits<int32_t>::max(),
          [](Line& line, uint64_t runs) {
            line.options.pedigree.runs = static_cast<int32_t>(runs);
            line.options.pedigree.runs_given = true;
          },
          {section, "N", "the pedigree of the first N runs ({range}; default 1)"}),
  };
}

}  // namespace zentrel
