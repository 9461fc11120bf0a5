/*
 * Builds the position prefix for messages about a model file, and writes a model's text to a file
 * or standard output, returning the exit status.
 */
#include "cli/model_options.h"

#include <cstdio>
#include <exception>

#include "cli/command_runner.h"
#include "model_file/model_writer.h"
#include "system/whole_file.h"
#include "text/printable_text.h"

namespace zentrel {

std::string model_place_text(const std::string& file, const ModelPlace& place) {
  return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
}

int write_model_file(const std::string& program, const ModelTexts& model, const std::string& path) {
  // The whole text is made first, so a refused model leaves a file already at `path` untouched.
  const ModelFileText file = model_file_text(model);
  if (file.refusal) return report_usage_error(program, *file.refusal);
  if (path == "-") {
    std::fputs(file.text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? kExitCompleted : kExitFailed;
  }
  try {
    write_whole_file(path, file.text);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s.\n", program.c_str(), printable_text(error.what()).c_str());
    return kExitFailed;
  }
  return kExitCompleted;
}

}  // namespace zentrel
