#pragma once

namespace zentrel {

// zentrel-study merge: argv[0] is "merge". Returns the exit status.
int run_merge_command(int argc, char** argv);

}  // namespace zentrel
