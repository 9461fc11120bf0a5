/*
 * Searches for the smallest initial size that meets the risk by doubling, then halving the gap,
 * then probing larger sizes. Halving presumes that risk falls as size grows; the probes look for
 * larger sizes that contradict this. Results are cached by size, and the first error blocks
 * further tests. An undecided candidate is treated as not meeting the risk.
 */
#include "study/mvp_search.h"

#include <algorithm>
#include <map>

namespace zentrel {

namespace {

class Tested {
 public:
  explicit Tested(const std::function<Candidate(int32_t)>& test) : test_(test) {}

  // The candidate's verdict, tested when first asked; none once an error ended the search.
  std::optional<Verdict> verdict(int32_t n_ini) {
    if (error_) return std::nullopt;
    auto found = done_.find(n_ini);
    if (found == done_.end()) found = done_.emplace(n_ini, test_(n_ini)).first;
    if (found->second.error) {
      error_ = found->second.error;
      return std::nullopt;
    }
    return found->second.verdict;
  }
  // Also false after an error, so callers must ask failed() to tell the two apart.
  bool meets(int32_t n_ini) { return verdict(n_ini) == Verdict::Meets; }
  bool failed() const { return error_.has_value(); }

  MvpResult result() const {
    MvpResult result;
    // The map yields candidates by increasing size, whatever order they were tested in.
    for (const auto& [n, candidate] : done_) result.candidates.push_back(candidate);
    result.error = error_;
    return result;
  }

 private:
  const std::function<Candidate(int32_t)>& test_;
  std::map<int32_t, Candidate> done_;
  std::optional<std::string> error_;
};

}  // namespace

const Candidate* MvpResult::find(int32_t n_ini) const {
  for (const Candidate& candidate : candidates)
    if (candidate.n_ini == n_ini) return &candidate;
  return nullptr;
}

MvpResult search_mvp(int32_t max_n, const std::function<Candidate(int32_t)>& test) {
  Tested tested(test);
  // The first power of two (or max_n) that meets the risk, and the one before it.
  int32_t below = 0;
  int32_t above = 1;
  while (!tested.meets(above)) {
    if (tested.failed() || above >= max_n) return tested.result();
    below = above;
    // Doubled in 64 bits and capped: with max_n 100 the sizes go 1, 2, 4, ..., 64, 100.
    above = static_cast<int32_t>(std::min<int64_t>(int64_t{above} * 2, max_n));
  }
  // Throughout, above meets the risk and below does not; a below of 0 is never tested.
  while (above - below > 1) {
    const int32_t middle = below + (above - below) / 2;
    if (tested.meets(middle))
      above = middle;
    else if (tested.failed())
      return tested.result();
    else
      below = middle;
  }
  // With above 50 and max_n 100 this tests 51, 52, 54, 58, 66 and 82, then 100. After an error the
  // remaining calls return without testing.
  for (int64_t step = 1; above + step <= max_n; step *= 2) tested.verdict(above + step);
  tested.verdict(max_n);

  MvpResult result = tested.result();
  if (result.error) return result;
  result.mvp = above;
  for (const Candidate& candidate : result.candidates)
    if (candidate.n_ini > above && candidate.verdict == Verdict::Fails)
      result.rising_again.push_back(candidate.n_ini);
  return result;
}

}  // namespace zentrel
