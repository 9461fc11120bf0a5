// zentrel-study mvp's command line: any arguments (fuzz_command_line.h). Parsing never crashes,
// a refusal always says why, and options it takes describe a search that can run: an acceptable
// risk strictly between 0 and 1, blocks of at least one run and no more than the runs allowed,
// and a largest candidate of at least 1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/study/mvp_options.h"
#include "fuzz/fuzz_command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  FuzzedDataProvider provider(data, size);
  std::optional<std::vector<std::string>> arguments = fuzz::fuzzed_arguments(provider, 64);
  if (!arguments) return -1;
  std::string program = "mvp";
  std::vector<char*> argv = fuzz::make_argv(*arguments, program);
  const MvpCommandLine command =
      parse_mvp_command_line(static_cast<int>(argv.size()) - 1, argv.data());
  if (command.action == CommandAction::UsageError && command.error.empty()) __builtin_trap();
  if (command.action != CommandAction::Run) return 0;
  const MvpOptions& options = command.options;
  if (!(options.risk() > 0.0 && options.risk() < 1.0)) __builtin_trap();
  if (options.block_runs < 1 || options.block_runs > options.max_runs) __builtin_trap();
  if (options.max_n < 1) __builtin_trap();
  return 0;
}
