// zentrel-study's command line: any arguments (NUL-separated in the input), then the study plan
// they ask for, unless they name a design file (fuzz_design_file reads those). Parsing never
// crashes; bad values end in StudyInputError and nothing else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "cli/study/study_options.h"
#include "fuzz/fuzz_input.h"
#include "study/study_design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  fuzz::FuzzInput input(data, size);
  std::vector<std::string> arguments = input.texts();
  if (arguments.size() > 64) return -1;
  std::string program = "zentrel-study";
  std::vector<char*> argv = fuzz::make_argv(arguments, program);
  const StudyCommandLine command =
      parse_study_command_line(static_cast<int>(argv.size()) - 1, argv.data());
  if (command.action == StudyAction::UsageError && command.error.empty()) __builtin_trap();
  if (command.action != StudyAction::Run || command.options.design) return 0;
  try {
    make_study_design(command.options, 1);
  } catch (const StudyInputError&) {
  }
  return 0;
}
