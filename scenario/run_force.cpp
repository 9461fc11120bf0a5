// The horizon is a loop bound, not a force of the year: it never acts, adds no step and draws
// nothing, so a batch with only --years runs the model's own years. Its column shows where a set
// gives it.

#include "scenario/force.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings&) {
  return false;
}

void add_nothing(ForceSetUp&) {}

}  // namespace

const ForceModule& run_force() {
  static const ForceModule module{
      .name = "run",
      .words = "the horizon",
      .acts = acts,
      .add = add_nothing,
      .own_columns = true,
      .paragraph =
          "The horizon (--years Y): each run lasts Y years, and every measure is taken over them."};
  return module;
}

}  // namespace zentrel
