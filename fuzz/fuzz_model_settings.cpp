// A model file as the window opens it: any bytes as the file. The window's reading
// (model_file/model_settings.h) and zentrel-batch's --model agree on every file: both refuse it
// with the same message, or both take the same nine texts, forces and seed.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "model_file/model_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  static const std::string path =
      "/tmp/zentrel-fuzz-model-settings-" + std::to_string(getpid()) + ".zentrel.toml";
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) return -1;
  }
  const auto window = read_model_settings(path);
  std::vector<std::string> words{"zentrel-batch", "--model", path};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const CommandLine command = parse_command_line(static_cast<int>(words.size()), argv.data(), '.');
  if (const auto* message = std::get_if<std::string>(&window)) {
    if (command.action != CommandAction::UsageError || command.error != *message) __builtin_trap();
    return 0;
  }
  const ModelSettings& model = std::get<ModelSettings>(window);
  if (command.action != CommandAction::Run) __builtin_trap();
  if (model.texts != command.options.texts) __builtin_trap();
  if (!(model.scenario == command.options.scenario)) __builtin_trap();
  if (model.seed != command.options.seed) __builtin_trap();
  return 0;
}
