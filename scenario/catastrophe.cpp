/*
 * Draws whether a year has a catastrophe, and words the refusal of an option's probability or
 * factor that is out of range.
 */
#include "scenario/catastrophe.h"

#include <cstdio>

namespace zentrel {

bool draw_catastrophe(double probability, ScenarioStream& stream) {
  // Written as a negation so that NaN also returns here, leaving the stream where it was.
  if (!(probability > 0.0)) return false;
  return stream.uniform() < probability;
}

namespace {
std::string refusal(std::string_view option, std::string_view what, double value,
                    std::string_view rule) {
  char number[32];
  std::snprintf(number, sizeof number, "%.6g", value);
  return std::string(option) + ": the " + std::string(what) + " " + number + " " +
         std::string(rule);
}
}  // namespace

std::optional<std::string> check_probability(std::string_view option, double probability) {
  // NaN fails both comparisons and so is refused like a value out of range.
  if (probability >= 0.0 && probability <= 1.0) return std::nullopt;
  return refusal(option, "probability", probability, "must lie between 0 and 1");
}

std::optional<std::string> check_factor(std::string_view option, double factor) {
  if (factor >= 0.0) return std::nullopt;
  return refusal(option, "factor", factor, "must not be below 0");
}

}  // namespace zentrel
