// Which options of a study go together: a shard writes only its file and needs its seed; a resume
// needs the table's file and cannot complete a sample or draw the charts.

#include "study/study_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zentrel {
namespace {

// One combination of options, made by changing a default request, and the exact problem expected
// for it.
struct RequestCase {
  const char* name;
  // Takes a lambda or the function shard below, which is itself the whole change in the case
  // whole_shard.
  std::function<void(StudyRequest&)> set;
  std::string problem;  // empty: none
};

class RequestProblem : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestProblem, NamesTheOptionsThatCannotGoTogether) {
  StudyRequest request;
  GetParam().set(request);
  // No problem becomes an empty text, so accepted and refused requests go through the same
  // comparison.
  EXPECT_EQ(request_problem(request).value_or(""), GetParam().problem);
}

// A shard with what it needs, for the cases that add to it.
void shard(StudyRequest& r) {
  // The three fields belong together: the cases below take away the file or the seed again and
  // expect a refusal for each.
  r.shard = ShardChoice{1, 2};
  r.shard_file = "s.jsonl";
  r.seed = 7;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestProblem,
    ::testing::Values(
        RequestCase{"plain_study", [](StudyRequest&) {}, ""}, RequestCase{"whole_shard", shard, ""},
        RequestCase{"shard_resumes_even_a_sample",
                    [](StudyRequest& r) {
                      // Outside a shard, resuming a sample is refused and so is resuming without a
                      // table's file. Here both hold and no problem is expected, so these two
                      // rules must not be applied to shards.
                      shard(r);
                      r.resume = true;
                      r.lhs_sets = 4;
                    },
                    ""},
        RequestCase{"shard_file_alone", [](StudyRequest& r) { r.shard_file = "s"; },
                    "--shard-file needs --shard K/N"},
        RequestCase{"shard_without_file",
                    [](StudyRequest& r) {
                      // Starting from a complete shard leaves the file as the only thing missing,
                      // so the message can come from no other rule.
                      shard(r);
                      r.shard_file.reset();
                    },
                    "--shard needs --shard-file FILE, where the shard's batches go"},
        RequestCase{"shard_without_seed",
                    [](StudyRequest& r) {
                      shard(r);
                      r.seed.reset();
                    },
                    "--shard needs --seed S, the same for every shard of the study"},
        RequestCase{"shard_with_a_table",
                    [](StudyRequest& r) {
                      // The shard is complete, so the table is the only reason for a refusal.
                      shard(r);
                      r.pooled = "p.csv";
                    },
                    "--pooled belongs to the merge of the shards (zentrel-study merge), not to a "
                    "shard"},
        RequestCase{"shard_with_models",
                    [](StudyRequest& r) {
                      shard(r);
                      r.models = "sets";
                    },
                    "--models cannot be combined with --shard: every shard would write the same "
                    "files"},
        RequestCase{"shard_sample_and_design",
                    [](StudyRequest& r) {
                      // A shard may have a sample, as the resumed one above shows, so it is the
                      // added design that makes the conflict. The message is the same as without a
                      // shard.
                      shard(r);
                      r.lhs_sets = 4;
                      r.design = "d.csv";
                    },
                    "--sample and --design cannot be combined"},
        RequestCase{"resume_without_table", [](StudyRequest& r) { r.resume = true; },
                    "--resume needs the table in a file (--csv FILE)"},
        RequestCase{"sensitivity_without_sample", [](StudyRequest& r) { r.sensitivity = "s.csv"; },
                    "--sensitivity needs --sample lhs:N"},
        RequestCase{"sample_and_design",
                    [](StudyRequest& r) {
                      r.lhs_sets = 4;
                      // A dash counts as a design just as a file name does.
                      r.design = "-";
                    },
                    "--sample and --design cannot be combined"},
        RequestCase{"resumed_sample",
                    [](StudyRequest& r) {
                      r.lhs_sets = 4;
                      r.resume = true;
                      // The table's file is given so that the rule of resume_without_table is met
                      // and the sample is what gets refused.
                      r.csv = "t.csv";
                    },
                    "--resume cannot complete a --sample study: its ranking needs every set"},
        RequestCase{"resume_with_charts",
                    [](StudyRequest& r) {
                      r.resume = true;
                      // Given for the same reason: without it the request would also lack the
                      // table a resume needs. The report alone is enough for the message, which
                      // names both chart options.
                      r.csv = "t.csv";
                      r.report = "r.html";
                    },
                    "--plots and --report cannot be combined with --resume"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
