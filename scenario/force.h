#pragma once

// A force of the model (environmental variation, catastrophes, harvest, supplementation, ...): a
// module that adds its steps, and the state it keeps for every animal, to a batch's year plan
// when its settings make it act, and nothing otherwise. Each module is one file of this folder;
// scenario/force_list.h registers it with one line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/animal_columns.h"
#include "model/simulation_state.h"
#include "model/year_plan.h"
#include "scenario/scenario_settings.h"
#include "scenario/scenario_stream.h"
#include "scenario/scenario_tally.h"

namespace zentrel {

// A measure a force adds to a study's rows and to zentrel-batch's summary, made from a count the
// force keeps: that count over the years run with the forces, or over the runs.
struct ForceMeasure {
  std::string_view column;         // its column and JSON key
  std::string_view unit;           // in the plain words of the units object
  std::string_view heading;        // the report's words
  std::string_view summary_label;  // zentrel-batch's text summary
  bool per_year;                   // over the years; else over the runs
  // Over the next measure's count instead (a mean per event, such as young per litter); that
  // measure, with an empty column, is a count alone and shows nowhere.
  bool over_next = false;
};

// What a module reads while it adds to a batch's plan, and where its steps and columns go.
class ForceSetUp {
 public:
  ForceSetUp(const ScenarioSettings& settings, const SimulationState& parameters,
             ScenarioStream& stream, ScenarioTally& tally, YearPlan& plan, uint64_t seed = 0)
      : settings(settings),
        parameters(parameters),
        stream(stream),
        seed(seed),
        tally_(tally),
        plan_(plan) {}

  const ScenarioSettings& settings;
  const SimulationState& parameters;  // the batch's parameters as read
  ScenarioStream& stream;             // the batch's stream: every force draws from it in turn
  uint64_t seed;                      // the batch's seed, for a force with a stream of its own

  // The plan's columns: the places the year's steps note, such as the year's sires.
  const AnimalColumns& columns() const { return plan_.columns(); }

  // The count of the module's measure k (from 0, in the order of its `measures`).
  int64_t& count(std::size_t k) { return tally_.counts[first_count_ + k]; }
  // The sums of a value each run has at its horizon.
  RunValueSums& run_value(RunValue value) { return tally_.run_value(value); }
  // Genetics' sums by year.
  std::vector<GeneticYearSums>& genetic_years() { return tally_.genetic_years; }
  // Where the next module's counts begin.
  void set_first_count(std::size_t first) { first_count_ = first; }

  // The plan keeps the step for as long as the batch runs.
  template <class Step, class... Arguments>
  Step& add_step(YearPoint point, Arguments&&... arguments) {
    auto step = std::make_unique<Step>(std::forward<Arguments>(arguments)...);
    Step& added = *step;
    plan_.add(point, added);
    steps_.push_back(std::move(step));
    return added;
  }
  template <class Column, class... Arguments>
  Column& add_column(Arguments&&... arguments) {
    auto column = std::make_unique<Column>(std::forward<Arguments>(arguments)...);
    Column& added = *column;
    plan_.columns().add(added);
    columns_.push_back(std::move(column));
    return added;
  }

  std::vector<std::unique_ptr<YearStep>> take_steps() { return std::move(steps_); }
  std::vector<std::unique_ptr<AnimalColumn>> take_columns() { return std::move(columns_); }

 private:
  ScenarioTally& tally_;
  std::size_t first_count_ = 0;
  YearPlan& plan_;
  std::vector<std::unique_ptr<YearStep>> steps_;
  std::vector<std::unique_ptr<AnimalColumn>> columns_;
};

// A force as the rest of the program sees it.
struct ForceModule {
  std::string_view name;   // as the input table's rows name their force
  std::string_view words;  // what it is, for a sentence that lists the forces
  // Whether the force changes anything with these settings; when not, it adds nothing.
  bool (*acts)(const ScenarioSettings& settings);
  // Adds its steps and columns to a batch's plan when it acts.
  void (*add)(ForceSetUp& set_up);
  // The years a risk chart marks while the force acts, under `marks_name` in the legend; null
  // for a force without years of its own.
  const YearSet* (*marked_years)(const ScenarioSettings& settings) = nullptr;
  std::string_view marks_name = {};
  // What it measures of a batch, from counts its steps keep (ForceSetUp::count).
  std::span<const ForceMeasure> measures = {};
  // Null when its settings can run with the batch's maximum survival `smax` and reproduction
  // `rmax`; else a message that names the option at fault. Null for a force that needs no check
  // beyond its texts' kinds.
  std::optional<std::string> (*problem)(const ScenarioSettings& settings, double smax,
                                        double rmax) = nullptr;
  // The same against the batch's MAX_AGE; null for a force whose settings do not depend on it.
  std::optional<std::string> (*age_problem)(const ScenarioSettings& settings,
                                            int32_t max_age) = nullptr;
  // The same against the batch's N_INI; null for a force whose settings do not depend on it.
  std::optional<std::string> (*start_problem)(const ScenarioSettings& settings,
                                              int32_t n_ini) = nullptr;
  // The same against the runs' horizon, settings.years, checked even while the force does not act
  // (a year no run reaches is a mistake whatever the counts); null for a force without years.
  std::optional<std::string> (*horizon_problem)(const ScenarioSettings& settings) = nullptr;
  // Multiplies the projection's factors by the force's means over years, while it acts; null for
  // a force that leaves the mean rates as they are.
  void (*projection)(const ScenarioSettings& settings, ProjectionFactors& factors) = nullptr;
  // The warnings for settings of the force that were given but change nothing (a probability of
  // catastrophes with both factors at 1), naming the options, without the program's name; null
  // for a force whose every setting acts.
  std::vector<std::string> (*idle)(const ScenarioSettings& settings) = nullptr;
  // The tables show the columns of its parameters only where it acts in some set (or some set
  // gives one of them another text): the forces added after the tables' layout was fixed, so that
  // a table of the older forces alone keeps its columns. The older forces' columns come together
  // whenever any force acts.
  bool own_columns = false;
  // What the force does to the year, with where it comes in it: the report's paragraph about it
  // under the model, where it acts; empty: none.
  std::string_view paragraph = {};
  // The model file's section of its rows ("life_history" for the parts of a species' own life
  // history); empty: the force's name.
  std::string_view model_section = {};
};

// Every force, in the order of scenario/force_list.h.
std::span<const ForceModule* const> force_modules();

// The force of that name, or null.
const ForceModule* force_module(std::string_view name);

// The warnings of every force's idle settings, in the forces' order.
std::vector<std::string> idle_settings(const ScenarioSettings& settings);

// The idle settings of a force of years and counts (harvest, supplementation): years without
// counts, or counts without years. `force` is its options' first word ("harvest").
std::vector<std::string> idle_years_and_counts(std::string_view force, const YearSet& years,
                                               int32_t females, int32_t males);

// The problem of a force's years past the runs' horizon, naming the first such year: a run never
// reaches it. `force` is its options' first word ("harvest").
std::optional<std::string> years_past_horizon(std::string_view force, const YearSet& years,
                                              int32_t horizon);

// Every force's measures, in the forces' order: measure k is made from a tally's counts[k].
std::span<const ForceMeasure* const> force_measures();

// The force whose measure is force_measures()[k].
const ForceModule& measure_force(std::size_t k);

}  // namespace zentrel
