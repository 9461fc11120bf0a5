// zentrel-study's command line: any arguments (fuzz_command_line.h), then the study plan
// they ask for, unless they name a design file (fuzz_design_file reads those). Parsing never
// crashes; bad values end in StudyInputError and nothing else.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "cli/study/study_options.h"
#include "fuzz/fuzz_command_line.h"
#include "study/study_design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  FuzzedDataProvider provider(data, size);
  std::optional<std::vector<std::string>> arguments = fuzz::fuzzed_arguments(provider, 64);
  if (!arguments) return -1;
  std::string program = "zentrel-study";
  std::vector<char*> argv = fuzz::make_argv(*arguments, program);
  const StudyCommandLine command =
      parse_study_command_line(static_cast<int>(argv.size()) - 1, argv.data());
  if (command.action == CommandAction::UsageError && command.error.empty()) __builtin_trap();
  // A shard that runs has its seed and file, is within its count, and writes nothing else.
  if (command.action == CommandAction::Run && command.options.shard) {
    const StudyRequest& o = command.options;
    if (!o.seed || !o.shard_file || o.shard->index < 1 || o.shard->index > o.shard->count ||
        o.csv || o.json || o.curves || o.pooled || o.plots || o.report || o.sensitivity)
      __builtin_trap();
  }
  if (command.action != CommandAction::Run || command.options.design) return 0;
  try {
    make_study_design(command.options, 1);
  } catch (const StudyInputError&) {
  }
  return 0;
}
