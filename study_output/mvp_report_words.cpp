/*
 * Gives the words for verdicts, and works out from a whole result or context the runs spent and
 * the error each goal's sequence is held to.
 */
#include "study_output/mvp_report_words.h"

#include "study/mvp_level.h"

namespace zentrel {

const char* verdict_text(Verdict verdict) {
  switch (verdict) {
    case Verdict::Meets:
      return "meets";
    case Verdict::Fails:
      return "fails";
    // Leaves the switch to share the final return, which also gives every path a word.
    case Verdict::Undecided:
      break;
  }
  return "undecided";
}

const char* candidate_verdict_words(Verdict verdict, bool risk_goal) {
  switch (verdict) {
    case Verdict::Meets:
      return risk_goal ? "meets both goals" : "meets the goal";
    case Verdict::Fails:
      return risk_goal ? "fails a goal" : "fails the goal";
    case Verdict::Undecided:
      break;
  }
  return "undecided";
}

int64_t total_runs(const MvpResult& result) {
  // Summed in 64 bits, as the total spans all candidates.
  int64_t runs = 0;
  for (const Candidate& candidate : result.candidates) runs += candidate.runs;
  return runs;
}

double context_alpha(const MvpReportContext& context) {
  return goal_alpha(context.risk_goal, context.gene_goal.has_value());
}

}  // namespace zentrel
