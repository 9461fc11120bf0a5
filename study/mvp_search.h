#pragma once

// The search for the minimum viable population: the smallest initial population N_INI whose
// extinction probability within the 100 years is at most the acceptable risk.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "study/mvp_candidate.h"

namespace zentrel {

struct MvpResult {
  // The smallest candidate found to meet the risk, every smaller candidate tested having failed
  // or stayed undecided; none when no candidate up to max_n met it.
  std::optional<int32_t> mvp;
  std::vector<Candidate> candidates;  // every candidate tested, by N_INI
  // Candidates above the MVP found to fail: the risk rises again within the searched range.
  std::vector<int32_t> rising_again;
  std::optional<std::string> error;  // a block's error ended the search

  const Candidate* find(int32_t n_ini) const;
};

// Doubles N_INI from 1 until a candidate meets the risk (or max_n is tested), then halves the
// gap down to the last candidate below it that did not; an undecided candidate counts as not
// meeting the risk. The risk need not fall with N_INI (density dependence), so the candidates
// above the MVP at distances 1, 2, 4, ... and max_n itself are tested too. `test` runs one
// candidate and is called at most once per N_INI.
MvpResult search_mvp(int32_t max_n, const std::function<Candidate(int32_t)>& test);

}  // namespace zentrel
