#pragma once

// A file written whole in one go, for the outputs that are made complete in memory first: the
// chart pictures and the report page.

#include <string>
#include <string_view>

namespace zentrel {

// Creates the file at `path`, or empties it, and writes `bytes` into it; throws
// std::runtime_error "cannot write PATH: REASON" with the system's reason when any step fails.
void write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace zentrel
