#pragma once

// --model FILE and --write-model FILE, which every command that runs batches takes: a model file
// (model_file/) gives the inputs and the seed that are not typed, whatever the options' order, and
// the model of the options as given can be written instead of run.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_table.h"
#include "cli/shared_options.h"
#include "model_file/model_reader.h"

namespace zentrel {

// The entries, listed in `section` of the help. Their work is done by parse_options_with_model.
template <class Line>
std::vector<OptionEntry<Line>> model_options(const std::string& section) {
  const auto none = [](Line&, const std::string&) { return OptionOutcome::next(); };
  return {
      {"model",
       0,
       true,
       none,
       {section, "FILE",
        "read the model from FILE (TOML, see zentrel-model(5)); an option typed\n"
        "anywhere on the line overrides the file's value"}},
      named_path_option<Line>("write-model", "a file name",
                              [](Line& line, const std::string& path) { line.write_model = path; },
                              {section, "FILE",
                               "write the model of the options as given to FILE (\"-\": standard\n"
                               "output) and exit without running"})};
}

// "FILE:LINE:COLUMN: "
std::string model_place_text(const std::string& file, const ModelPlace& place);

// parse_options, then the file of the last --model gives, through the options' own entries (and
// so with their own messages), every input and the seed that were not typed. line.model holds
// the texts of the inputs and of the seed as given, by the line or the file. The file's values of
// the options in `unread` (those the command finds itself, as the search its N_INI) are passed by.
template <class Line>
std::optional<std::string> parse_options_with_model(int argc, char** argv,
                                                    const std::vector<OptionEntry<Line>>& table,
                                                    Line& line,
                                                    const std::vector<std::string>& unread = {}) {
  std::optional<std::string> model_path;
  std::array<bool, kInputCount> typed{};
  bool seed_typed = false;
  const auto refusal = scan_options(
      argc, argv, spellings_of(table), [&](std::size_t entry, const std::string& value) {
        const std::string& name = table[entry].name;
        if (name == "model") {
          if (value.empty()) return OptionOutcome::refuse("--model needs a file name");
          model_path = value;
          return OptionOutcome::next();
        }
        if (const InputDescription* input = find_input(name)) {
          typed[input_index(*input)] = true;
          // A switch typed stands for "yes".
          line.model.inputs[input_index(*input)] =
              input->kind == TextKind::kSwitch && value.empty() ? std::string("yes") : value;
        } else if (name == "seed") {
          seed_typed = true;
          line.model.seed = value;
        }
        return table[entry].apply(line, value);
      });
  if (refusal || line.action != CommandAction::Run || !model_path) return refusal;
  auto reading = read_model_file(*model_path);
  if (auto* message = std::get_if<std::string>(&reading)) return std::move(*message);
  const ModelTexts& file = std::get<ModelTexts>(reading);
  const auto give = [&](const std::string& option, const std::string& text,
                        const ModelPlace& place) -> std::optional<std::string> {
    for (const OptionEntry<Line>& entry : table)
      if (entry.name == option) {
        OptionOutcome outcome = entry.apply(line, text);
        if (outcome.kind == OptionOutcome::Kind::Refuse)
          return model_place_text(*model_path, place) + outcome.message;
      }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const std::string option(kInputs[i].option);
    if (typed[i] || !file.inputs[i] ||
        std::find(unread.begin(), unread.end(), option) != unread.end())
      continue;
    if (auto problem = give(option, *file.inputs[i], file.places[i])) return problem;
    line.model.inputs[i] = file.inputs[i];
  }
  if (!seed_typed && file.seed) {
    if (auto problem = give("seed", *file.seed, file.seed_place)) return problem;
    line.model.seed = file.seed;
  }
  return std::nullopt;
}

// Writes the model file of `model` to `path` ("-": standard output) for `program`'s
// --write-model; returns the exit status (2 for a model a file cannot hold, 1 when the file
// cannot be written).
int write_model_file(const std::string& program, const ModelTexts& model, const std::string& path);

}  // namespace zentrel
