/*
 * Ends the process through _exit(), flushing first because _exit() leaves buffered output
 * unwritten.
 */
#include "ui/halt.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace zentrel {

void halt(int exit_code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(exit_code);
}

}  // namespace zentrel
