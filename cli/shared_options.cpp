#include "cli/shared_options.h"

namespace zentrel {

namespace {
// An empty off text (a list not given) is named rather than shown as nothing.
std::string shown_default(const InputDescription& parameter) {
  return parameter.default_text.empty() ? "not given" : std::string(parameter.default_text);
}
}  // namespace

OptionHelp parameter_help(const InputDescription& parameter, const std::string& value,
                          const std::string& n_sim_meaning) {
  const bool n_sim = parameter.parameter == Parameter::N_SIM;
  return {"parameters", n_sim ? "TEXT" : value,
          (n_sim ? n_sim_meaning : std::string(parameter.help)) + " (default " +
              std::string(parameter.default_text) + ")"};
}

OptionHelp scenario_help(const InputDescription& parameter) {
  // Unlike the other options', the scenario's meanings keep two blanks after "--NAME VALUE" or
  // take the next line.
  const std::size_t label = 6 + 2 + parameter.option.size() + 1 + parameter.value.size();
  return {"scenario", std::string(parameter.value),
          std::string(label + 2 > kHelpColumn ? "\n" : "") + std::string(parameter.help) +
              " (default " + shown_default(parameter) + ")"};
}

}  // namespace zentrel
