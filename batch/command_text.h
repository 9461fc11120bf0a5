#pragma once

// Commands as a user would type them into a shell: for the captions of the charts and the replay
// lines of a report.

#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"

namespace zentrel {

// `word` as one shell word: unchanged when it holds only safe characters, else in single quotes.
std::string shell_quote(const std::string& word);

// The program's arguments as typed, each quoted as needed, the program named by its file name;
// without the arguments whose place `left_out` marks (argv's places; none when it is empty).
std::string typed_command(int argc, char** argv, const std::vector<bool>& left_out = {});

// `program` and `arguments` as typed, each word quoted as needed.
std::string typed_words(const std::string& program, const std::vector<std::string>& arguments);

// The zentrel-batch command that repeats a batch: its seed, all nine texts, and the scenario's
// texts that differ from their off texts (none when `scenario` is null).
std::string replay_command(uint32_t seed, const ParameterTexts& texts,
                           const ScenarioTexts* scenario = nullptr);

}  // namespace zentrel
