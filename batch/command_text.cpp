/*
 * Builds command lines that a shell splits back into the intended words. Every argument or value
 * passes through shell_quote, whether it comes from argv, a list of words or the texts of a batch.
 * The replay command walks the parameter tables, so its options follow the order of their entries.
 */
#include "batch/command_text.h"

#include <string_view>

#include "batch/parameter_table.h"

namespace zentrel {

std::string shell_quote(const std::string& word) {
  constexpr std::string_view safe =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=.,:/@%";
  // An empty word falls through to the quotes and becomes '', since unquoted it would vanish from
  // the command.
  if (!word.empty() && word.find_first_not_of(safe) == std::string::npos) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string typed_command(int argc, char** argv, const std::vector<bool>& left_out) {
  std::string program = argc > 0 ? argv[0] : "";
  if (const std::size_t slash = program.rfind('/'); slash != std::string::npos)
    program.erase(0, slash + 1);
  std::string command = shell_quote(program);
  // Places past the end of `left_out` count as kept, so an empty vector drops nothing.
  for (int i = 1; i < argc; ++i)
    if (static_cast<std::size_t>(i) >= left_out.size() || !left_out[static_cast<std::size_t>(i)])
      command += " " + shell_quote(argv[i]);
  return command;
}

std::string typed_words(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = shell_quote(program);
  for (const std::string& argument : arguments) command += " " + shell_quote(argument);
  return command;
}

std::string replay_command(uint32_t seed, const ParameterTexts& texts,
                           const ScenarioTexts* scenario) {
  std::string command = "zentrel-batch --seed " + std::to_string(seed);
  for (const InputDescription& parameter : kParameters)
    command +=
        " --" + std::string(parameter.option) + " " + shell_quote(texts[*parameter.parameter]);
  if (scenario == nullptr) return command;
  for (const InputDescription& parameter : kScenario) {
    const std::string& text = (*scenario)[scenario_index(parameter)];
    // The comparison is between texts, not numbers: a value spelled differently from its default
    // is still written out.
    if (text == parameter.default_text) continue;
    if (parameter.kind == TextKind::kSwitch) {
      // A switch's option stands for "yes" and takes no value.
      if (text == "yes" || text == "1") command += " --" + std::string(parameter.option);
      continue;
    }
    command += " --" + std::string(parameter.option) + " " + shell_quote(text);
  }
  return command;
}

}  // namespace zentrel
