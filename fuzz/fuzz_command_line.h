#pragma once

// A command line from a fuzzer's bytes, by libFuzzer's FuzzedDataProvider: the arguments are its
// texts of any length, each ended by a backslash and the byte after it ("\\" is one backslash),
// so a seed reads as the arguments with "\ " between them.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::fuzz {

// Every argument in the bytes, or none when there are more than `max_count`: getopt's work grows
// with their count, not the paths it takes.
inline std::optional<std::vector<std::string>> fuzzed_arguments(FuzzedDataProvider& provider,
                                                                std::size_t max_count) {
  std::vector<std::string> arguments;
  while (provider.remaining_bytes() > 0) {
    if (arguments.size() == max_count) return std::nullopt;
    arguments.push_back(provider.ConsumeRandomLengthString());
  }
  return arguments;
}

// An argv of the program name and `arguments`, as main receives it (pointers into `arguments`).
inline std::vector<char*> make_argv(std::vector<std::string>& arguments, std::string& program) {
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace zentrel::fuzz
