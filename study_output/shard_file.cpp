#include "study_output/shard_file.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "base/study_input_error.h"
#include "scenario/force.h"
#include "study_output/shard_json.h"
#include "study_output/shard_plan.h"

namespace zentrel {

namespace {

using nlohmann::json;

// The name of the header's format field and its version: a later layout gets a new number.
constexpr const char* kFormatKey = "zentrel_study_shard";
// 2: the header holds the study as data; 3: each batch's line holds its horizon and the sexes.
constexpr int kFormat = 3;

// A figure as its exact text; null when there is none or it is not finite (JSON has no text for
// those, and the reader knows which from lambda).
json optional_double(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? json(double_text(*value)) : json(nullptr);
}

json projection_json(const std::optional<ProjectionFigures>& projection) {
  if (!projection) return nullptr;
  json growth = nullptr;
  if (const auto& g = projection->growth)
    growth = {{"lambda", optional_double(g->lambda)},
              {"r", optional_double(g->r)},
              {"r0", optional_double(g->r0)},
              {"generation_time", optional_double(g->generation_time)}};
  return {{"growth", growth}, {"n_equilibrium", optional_double(projection->n_equilibrium)}};
}

json parse_object(const std::string& line) {
  // With exceptions turned off, a failed parse gives a discarded value, which is no object either,
  // so the one test below refuses both broken JSON and a bare number or array.
  json value = json::parse(line, nullptr, false);
  if (!value.is_object()) throw std::invalid_argument("not an object");
  return value;
}

// FNV-1a, 64 bits: a digest against a changed design file, not against an adversary.
class Digest {
 public:
  void add(const std::string& text) {
    for (const char c : text) add_byte(static_cast<unsigned char>(c));
    add_byte(0);  // so that "ab","c" and "a","bc" differ
  }
  std::string hex() const {
    // Sixteen hex digits and the terminating null. The zero padding keeps the digest at one length
    // even when the hash begins with zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  void add_byte(unsigned char byte) {
    // FNV-1a mixes the byte in before it multiplies. The other order is a different hash, and the
    // digests in existing shard files would no longer match.
    hash_ ^= byte;
    hash_ *= 0x100000001b3ULL;
  }
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

int64_t shard_batch_count(int64_t batches, ShardChoice shard) {
  // A study may have fewer batches than shards. For shard 4 of 4 and 3 batches, the formula below
  // would truncate (3 - 4) / 4 to 0 and answer 1 instead of 0.
  if (shard.index > batches) return 0;
  // Shard 2 of 3 in a study of 10 batches has the batches 2, 5 and 8: (10 - 2) / 3 + 1 = 3.
  return (batches - shard.index) / shard.count + 1;
}

std::string plan_digest(const StudyPlan& plan) {
  Digest digest;
  digest.add(std::to_string(plan.seed));
  digest.add(std::to_string(plan.replicates));
  digest.add(plan.projection ? "projection" : "");
  for (const int32_t threshold : plan.quasi_thresholds) digest.add(std::to_string(threshold));
  // Only when wanted, so that the digest of a study without it is what it always was.
  if (plan.criterion.wanted())
    digest.add("criterion " + (plan.criterion.generation_length
                                   ? std::to_string(*plan.criterion.generation_length)
                                   : std::string("projection")));
  for (const ParameterTexts& texts : plan.sets)
    for (const std::string& text : texts) digest.add(text);
  for (const ScenarioTexts& texts : plan.scenarios)
    for (const std::string& text : texts) digest.add(text);
  return digest.hex();
}

ShardHeader shard_header(std::string version, ShardChoice shard, const StudyRequest& options,
                         const StudyDesign& design, std::vector<std::string> arguments) {
  const StudyPlan& plan = design.plan;
  return {std::move(version),
          plan.seed,
          shard,
          plan.batches(),
          std::move(arguments),
          plan_digest(plan),
          describe_study(options, design)};
}

std::string shard_header_line(const ShardHeader& header) {
  const json line = {{kFormatKey, kFormat},
                     {"version", header.version},
                     {"seed", header.seed},
                     {"shard", header.shard.index},
                     {"shards", header.shard.count},
                     {"batches", header.batches},
                     {"arguments", header.arguments},
                     {"sets_digest", header.sets_digest},
                     {"study", description_json(header.study)}};
  return line.dump() + "\n";
}

namespace {

// The years, then each force measure's count in the order of force_measures(); then, when some
// run has one, each run value's runs, sum and sum of squares (the sums as exact texts), so that a
// batch without them keeps its line; then, with genetics' years, their count and each year's gene
// diversity, mean F and alleles per locus sums the same way.
void push_sums(json& counts, const RunValueSums& sums) {
  counts.push_back(sums.runs);
  counts.push_back(double_text(sums.sum));
  counts.push_back(double_text(sums.sum_squares));
}

json tally_json(const ScenarioTally& tally) {
  json counts = json::array({tally.years});
  for (std::size_t k = 0; k < force_measures().size(); ++k) counts.push_back(tally.counts[k]);
  const bool has_values = std::any_of(tally.run_values.begin(), tally.run_values.end(),
                                      [](const RunValueSums& sums) { return sums.runs > 0; });
  if (has_values || !tally.genetic_years.empty())
    for (const RunValueSums& sums : tally.run_values) push_sums(counts, sums);
  if (tally.genetic_years.empty()) return counts;
  counts.push_back(tally.genetic_years.size());
  for (const GeneticYearSums& year : tally.genetic_years) {
    push_sums(counts, year.gene_diversity);
    push_sums(counts, year.inbreeding);
    push_sums(counts, year.alleles);
  }
  return counts;
}

}  // namespace

std::string shard_batch_line(const BatchRecord& record) {
  const SetBatchResult& result = record.result;
  const json line = {{"batch", record.batch},
                     {"set", record.set},
                     {"replicate", record.replicate},
                     {"seed", record.seed},
                     {"n_sim", result.n_sim},
                     {"n_ini", result.n_ini},
                     {"draws", result.draws},
                     {"error", result.error ? json(*result.error) : json(nullptr)},
                     {"scenario_tally", tally_json(result.scenario_tally)},
                     {"projection", projection_json(result.projection)},
                     {"sizes", result.sizes},
                     {"set_years", result.years},
                     {"sexes", json::array({result.final_females, result.final_males})}};
  // Invalid UTF-8 in an error message (from a parameter text) is replaced rather than refused.
  return line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Holds the number of the shard's own batches, not the number of its last batch, so that a reader
// can compare it with the batch lines it counted.
std::string shard_end_line(int64_t batches) {
  return json{{"end", batches}}.dump() + "\n";
}

ShardHeader read_shard_header(const std::string& line, const std::string& where) {
  try {
    const json value = parse_object(line);
    if (!value.contains(kFormatKey))
      throw StudyInputError(where +
                            ": not a shard file of zentrel-study (written with --shard-file)");
    const int format = whole<int>(value.at(kFormatKey));
    // An older file's batches lack what this merge reads: only running its shard again helps.
    if (format < kFormat)
      throw StudyInputError(where + ": a shard file of layout " + std::to_string(format) +
                            ", written by an older version of zentrel-study; run its shard "
                            "again with this version (layout " +
                            std::to_string(kFormat) + ")");
    if (format != kFormat)
      throw StudyInputError(where + ": a shard file of another layout (" +
                            value.at(kFormatKey).dump() +
                            "); merge it with the version that wrote it");
    ShardHeader header;
    header.version = value.at("version").get<std::string>();
    header.seed = whole<uint64_t>(value.at("seed"));
    header.shard.index = whole<int64_t>(value.at("shard"));
    header.shard.count = whole<int64_t>(value.at("shards"));
    header.batches = whole<int64_t>(value.at("batches"));
    header.arguments = value.at("arguments").get<std::vector<std::string>>();
    header.sets_digest = value.at("sets_digest").get<std::string>();
    if (header.shard.count < 1 || header.shard.index < 1 ||
        header.shard.index > header.shard.count || header.batches < 0)
      throw std::invalid_argument("shard out of range");
    header.study = read_description(value.at("study"), header.seed);
    const StudyPlan& plan = header.study.design.plan;
    if (plan.batches() != header.batches || plan_digest(plan) != header.sets_digest)
      throw StudyInputError(where +
                            ": the study in the header does not match its digest "
                            "(changed since it was written?)");
    return header;
  } catch (const StudyInputError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;  // out of memory, not a fault of the file
  } catch (const std::exception&) {
    throw StudyInputError(where +
                          ": not a shard file of zentrel-study (written with --shard-file)");
  }
}

std::optional<int64_t> read_shard_end(const std::string& line) {
  const json value = json::parse(line, nullptr, false);
  // The order of the tests matters: at() needs the key to be there, and the number is read only
  // once it is known to be unsigned. A batch line fails at the size, since it has more than one
  // key.
  if (!value.is_object() || value.size() != 1 || !value.contains("end") ||
      !value.at("end").is_number_unsigned() ||
      value.at("end").get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return std::nullopt;
  return static_cast<int64_t>(value.at("end").get<uint64_t>());
}

}  // namespace zentrel
