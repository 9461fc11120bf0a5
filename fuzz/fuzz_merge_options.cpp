// zentrel-study merge's command line: any arguments (fuzz_command_line.h). Parsing never crashes,
// a refusal always says why, and a merge that runs has shard files and only output options,
// each word of them one of the arguments.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/study/merge_options.h"
#include "fuzz/fuzz_command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  FuzzedDataProvider provider(data, size);
  std::optional<std::vector<std::string>> arguments = fuzz::fuzzed_arguments(provider, 64);
  if (!arguments) return -1;
  // The arguments as the command sees them: each ends at its first NUL byte.
  std::vector<std::string> given;
  for (const std::string& argument : *arguments) given.emplace_back(argument.c_str());
  std::string program = "merge";
  std::vector<char*> argv = fuzz::make_argv(*arguments, program);
  const MergeCommandLine command =
      parse_merge_command_line(static_cast<int>(argv.size()) - 1, argv.data());
  if (command.action == CommandAction::UsageError && command.error.empty()) __builtin_trap();
  if (command.action != CommandAction::Run) return 0;
  if (command.options.shard_files.empty()) __builtin_trap();
  for (const std::string& word : command.options.output_words)
    if (std::find(given.begin(), given.end(), word) == given.end()) __builtin_trap();
  return 0;
}
