#pragma once

// How many batches the machine can run side by side.

namespace zentrel {

// The processor's cores, at least 1 (also when the system cannot tell): the default number of
// jobs.
int core_count();

}  // namespace zentrel
