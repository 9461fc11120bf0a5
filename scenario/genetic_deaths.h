#pragma once

// The young of the year that genetics dooms (scenario/genetic_column.h) die once the year's other
// steps are done: the population closes ranks over them, and every column keeps the same.

#include "model/year_plan.h"
#include "scenario/genetic_column.h"

namespace zentrel {

class GeneticDeathStep final : public YearStep {
 public:
  explicit GeneticDeathStep(GeneticColumn& column) : column_(column) {}
  void run(YearContext& year) override;

 private:
  GeneticColumn& column_;
};

}  // namespace zentrel
