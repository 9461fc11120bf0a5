#pragma once

namespace zentrel {

// zentrel-study mvp: argv[0] is "mvp". Returns the exit status.
int run_mvp_command(int argc, char** argv);

}  // namespace zentrel
