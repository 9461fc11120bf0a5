#pragma once

// The forces, in the order their steps run at each point of the year: a new force is its module
// (scenario/<force>_force.cpp, defining <force>_force(), its ForceModule) and one line here.
#define ZENTREL_FORCES(FORCE) \
  FORCE(variation)            \
  FORCE(catastrophe)          \
  FORCE(harvest)              \
  FORCE(supplement)
