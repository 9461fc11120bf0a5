/*
 * Decides by one random draw whether a year has a catastrophe, and checks the probability and
 * factors given for it, wording each refusal through one shared helper.
 */
#include "scenario/catastrophe.h"

#include "scenario/value_text.h"

namespace zentrel {

bool draw_catastrophe(double probability, ScenarioStream& stream) {
  // Returning before uniform() leaves the shared stream where it was, so the other forces' draws
  // do not shift. The negated test stops NaN too.
  if (!(probability > 0.0)) return false;
  return stream.uniform() < probability;
}

namespace {
std::string refusal(std::string_view option, std::string_view what, std::string shown,
                    std::string_view rule) {
  return std::string(option) + ": the " + std::string(what) + " " + shown + " " + std::string(rule);
}
}  // namespace

std::optional<std::string> check_probability(std::string_view option, double probability,
                                             std::string_view typed) {
  // NaN fails both comparisons and is refused.
  if (probability >= 0.0 && probability <= 1.0) return std::nullopt;
  return refusal(option, "probability", value_text(probability, typed), "must lie between 0 and 1");
}

std::optional<std::string> check_factor(std::string_view option, double factor,
                                        std::string_view typed) {
  // There is no upper limit: a factor above 1 raises the rate.
  if (factor >= 0.0) return std::nullopt;
  return refusal(option, "factor", value_text(factor, typed), "must not be below 0");
}

}  // namespace zentrel
