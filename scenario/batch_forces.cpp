/*
 * Builds a batch's year plan by passing one set-up object, bound to this batch's stream, tally and
 * plan, through the force modules in list order, then takes ownership of the steps and columns
 * they made.
 */
#include "scenario/batch_forces.h"

#include "scenario/force.h"
#include "scenario/genetic_column.h"
#include "scenario/pedigree_column.h"

namespace zentrel {

namespace {

const GeneticColumn* genetic_column(const std::vector<std::unique_ptr<AnimalColumn>>& columns) {
  for (const auto& column : columns)
    if (const auto* genetics = dynamic_cast<const GeneticColumn*>(column.get())) return genetics;
  return nullptr;
}

}  // namespace

BatchForces::BatchForces(const ScenarioSettings& settings, const SimulationState& parameters,
                         uint64_t seed, PedigreeSink* pedigree)
    : stream_(seed) {
  ForceSetUp set_up(settings, parameters, stream_, tally_, plan_, seed);
  std::size_t first_count = 0;
  for (const ForceModule* module : force_modules()) {
    set_up.set_first_count(first_count);
    if (module->acts(settings)) module->add(set_up);
    // The start moves on past a force that is off too, so a force's counts keep their place
    // whichever others act: births, with two measures, puts the next module 2 further on.
    first_count += module->measures.size();
  }
  steps_ = set_up.take_steps();
  columns_ = set_up.take_columns();
  const GeneticColumn* genetics = genetic_column(columns_);
  // Leaves pedigree_ null, which end_run checks for.
  if (pedigree == nullptr || genetics == nullptr) return;
  pedigree_ = std::make_unique<PedigreeColumn>(*genetics, parameters.POPULATION, *pedigree);
  plan_.columns().add(*pedigree_);
  // The pedigree's year goes first, before any step that adds or takes animals.
  pedigree_year_ = std::make_unique<PedigreeYearStep>(*pedigree_);
  plan_.add_first(YearPoint::BeforeReproduction, *pedigree_year_);
}

BatchForces::~BatchForces() = default;

void BatchForces::end_run() {
  if (pedigree_) pedigree_->end_run();
}

ScenarioTally BatchForces::tally() const {
  ScenarioTally tally = tally_;
  tally.years = plan_.years();
  return tally;
}

}  // namespace zentrel
