#include "cli/criterion_options.h"

#include <charconv>

#include "text/input_excerpt.h"

namespace zentrel {

std::optional<std::string> generation_length_refusal(const std::string& text, double& years) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, years);
  const std::string option = "--generation-length " + shortened_text(text);
  if (text.empty() || error != std::errc() || stop != end)
    return option + ": not a number of years";
  // The runs' own horizon is checked once every option is read (criterion_horizon_problem).
  if (auto problem = generation_length_problem(years, kMostYears)) return option + ": " + *problem;
  return std::nullopt;
}

}  // namespace zentrel
