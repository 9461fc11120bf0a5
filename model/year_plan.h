#pragma once

// The year as an ordered list of steps. The model's own two, REPRODUCTION then SURVIVAL, always
// run; a force adds steps at the named points around them, and the steps of one point run in the
// order the forces were added. A year with no step added is the model's year alone (run_years in
// model/year_engine.h then takes the path it takes without any force).
//
//   BeforeReproduction   the year's draws: the maxima of this year's rates
//   (REPRODUCTION, SURVIVAL)
//   AfterSurvival        animals taken or added once the year's survivors are known

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/animal_columns.h"
#include "model/simulation_state.h"

namespace zentrel {

enum class YearPoint { BeforeReproduction, AfterSurvival };
inline constexpr int kYearPoints = 2;

// The maximum rates of one year.
struct YearMaxima {
  double smax;
  double rmax;
  bool as_parameters;  // exactly the batch's SURV_PROB and REP_PROB: the batch's rates apply
};

// What a step of the year may read and change; one for a run, its year's fields set anew each
// year.
struct YearContext {
  YearContext(SimulationState& state, AnimalColumns& columns) : state(state), columns(columns) {}

  SimulationState& state;
  AnimalColumns& columns;
  int year = 0;       // 1 to the horizon, state.years
  YearMaxima maxima;  // what this year's REPRODUCTION and SURVIVAL use
  // What made maxima.smax, for rates that follow it with maxima of their own: the standard
  // normal score of the year's survival when it varies, and the factor of S(N) it was given.
  std::optional<double> survival_score;
  double survival_factor = 1.0;
  bool population_changed = false;  // a step added or removed animals
};

class YearStep {
 public:
  virtual ~YearStep() = default;
  virtual void run(YearContext& context) = 0;
};

class YearPlan {
 public:
  // Adds `step` (kept by the caller, for as long as the plan runs) at `point`, after those there.
  void add(YearPoint point, YearStep& step) { steps_[static_cast<int>(point)].push_back(&step); }
  // The same, before those there.
  void add_first(YearPoint point, YearStep& step) {
    auto& steps = steps_[static_cast<int>(point)];
    steps.insert(steps.begin(), &step);
  }
  bool empty() const { return steps_[0].empty() && steps_[1].empty(); }
  AnimalColumns& columns() { return columns_; }
  const AnimalColumns& columns() const { return columns_; }

  // A run's population was just built: every animal in it is a founder.
  void start_run(const SimulationState& state);
  // The context of a run's years on `state`.
  YearContext context(SimulationState& state) { return YearContext{state, columns_}; }
  // The steps at BeforeReproduction, from the batch's maxima; counts the year.
  const YearMaxima& before_reproduction(YearContext& context, int year) {
    ++years_;
    context.year = year;
    context.maxima = YearMaxima{context.state.SURV_PROB, context.state.REP_PROB, true};
    context.survival_score.reset();
    context.survival_factor = 1.0;
    for (YearStep* step : steps_[static_cast<int>(YearPoint::BeforeReproduction)])
      step->run(context);
    return context.maxima;
  }
  // The steps at AfterSurvival; then POPULATIONSIZE and MALES_AVAILABLE, when a step changed the
  // population, as the next year reads them.
  void after_survival(YearContext& context) {
    const auto& steps = steps_[static_cast<int>(YearPoint::AfterSurvival)];
    if (steps.empty()) return;
    context.population_changed = false;
    for (YearStep* step : steps) step->run(context);
    if (context.population_changed) count_population(context.state);
  }

  // Years run with this plan, over all its runs.
  int64_t years() const { return years_; }

 private:
  static void count_population(SimulationState& state);

  std::array<std::vector<YearStep*>, kYearPoints> steps_;
  AnimalColumns columns_;
  int64_t years_ = 0;
};

}  // namespace zentrel
