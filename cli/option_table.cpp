#include "cli/option_parsing.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "batch/parameter_options.h"
#include "batch/parameters.h"

namespace zentrel {

std::string parameter_option_help(const char* value, const char* n_sim_meaning) {
  constexpr std::size_t kMeaningColumn = 24;
  const ParameterTexts defaults = initial_parameter_texts();
  std::string help;
  for (const ParameterOption& parameter : kParameterOptions) {
    const bool n_sim = parameter.text_index == kParameterOptions.back().text_index;
    std::string line = std::string("      --") + parameter.name + " " + (n_sim ? "TEXT" : value);
    line.resize(std::max(line.size() + 2, kMeaningColumn), ' ');
    help += line + (n_sim ? n_sim_meaning : parameter.meaning) + " (default " +
            defaults[parameter.text_index] + ")\n";
  }
  return help;
}

std::vector<option> options_with_parameters(int first_code, std::initializer_list<option> rest) {
  std::vector<option> options;
  for (std::size_t i = 0; i < kParameterOptions.size(); ++i)
    options.push_back(
        {kParameterOptions[i].name, required_argument, nullptr, first_code + static_cast<int>(i)});
  options.insert(options.end(), rest);
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

std::optional<uint64_t> parse_whole(const std::string& text, uint64_t smallest, uint64_t largest) {
  if (text.empty()) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < smallest || value > largest) return std::nullopt;
  return value;
}

std::string whole_number_range(uint64_t smallest, uint64_t largest) {
  return "a whole number from " + std::to_string(smallest) + " to " + std::to_string(largest);
}

std::string refused_option_message(int code, const std::vector<option>& table,
                                   const std::string& offending, int first_long_code) {
  if (code == ':') return "option " + offending + " needs a value";
  if (optopt != 0 && optopt < first_long_code)  // a short option, possibly inside a cluster
    return "unknown option -" + std::string(1, static_cast<char>(optopt));
  for (const option& known : table)  // a switch given a value (--quiet=x)
    if (known.name != nullptr && known.val == optopt)
      return "option --" + std::string(known.name) + " takes no value";
  return "unknown or ambiguous option " + offending;
}

}  // namespace zentrel
