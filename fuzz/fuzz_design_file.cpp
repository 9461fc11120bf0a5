// A study's design file: any bytes as the CSV. Reading either gives parameter sets whose texts
// are the rows' fields or ends in StudyInputError naming the file; nothing else escapes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/study_input_error.h"
#include "batch/parameter_texts.h"
#include "study_input/design_file.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::string& design_path() {
  static const std::string path = [] {
    char name[] = "/tmp/zentrel-fuzz-design-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  std::FILE* file = std::fopen(design_path().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  try {
    read_design_file(design_path(), initial_parameter_texts());
  } catch (const StudyInputError& error) {
    if (std::string(error.what()).rfind(design_path(), 0) != 0) __builtin_trap();
  }
  return 0;
}
