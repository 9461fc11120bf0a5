#include "study/study_request.h"

#include <utility>

namespace zentrel {

namespace {

// A shard's own options, and those a shard leaves to the merge.
std::optional<std::string> shard_problem(const StudyRequest& o) {
  if (!o.shard) return "--shard-file needs --shard K/N";
  if (!o.shard_file) return "--shard needs --shard-file FILE, where the shard's batches go";
  if (!o.seed) return "--shard needs --seed S, the same for every shard of the study";
  const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
      {"--csv", &o.csv},
      {"--json", &o.json},
      {"--curves", &o.curves},
      {"--pooled", &o.pooled},
      {"--plots", &o.plots},
      {"--report", &o.report},
      {"--sensitivity", &o.sensitivity}};
  for (const auto& [option, path] : outputs)
    if (*path)
      return std::string(option) +
             " belongs to the merge of the shards (zentrel-study merge), not to a shard";
  if (o.lhs_sets && o.design) return "--sample and --design cannot be combined";
  if (o.baseline) return "--baseline cannot be combined with --shard";
  // The sets' files are the same whichever shard writes them, and shards may share a folder.
  if (o.models)
    return "--models cannot be combined with --shard: every shard would write the same files";
  return std::nullopt;  // a shard's --resume needs only its file, even for --sample
}

}  // namespace

std::optional<std::string> request_problem(const StudyRequest& o) {
  if (o.common_seeds && !o.baseline) return "--common-seeds needs --baseline K";
  if (o.shard || o.shard_file) return shard_problem(o);
  // The comparisons need the baseline's batches, which a resume or another shard may not run.
  if (o.baseline && o.resume) return "--baseline cannot be combined with --resume";
  if (o.resume && !o.csv) return "--resume needs the table in a file (--csv FILE)";
  if (o.sensitivity && !o.lhs_sets) return "--sensitivity needs --sample lhs:N";
  if (o.lhs_sets && o.design) return "--sample and --design cannot be combined";
  if (o.lhs_sets && o.resume)
    return "--resume cannot complete a --sample study: its ranking needs every set";
  // The charts and the report need every batch of the study, not only those still to run.
  if (o.resume && (o.plots || o.report))
    return "--plots and --report cannot be combined with --resume";
  return std::nullopt;
}

}  // namespace zentrel
