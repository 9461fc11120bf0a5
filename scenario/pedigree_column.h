#pragma once

// The pedigree of a run as it happens: every animal that was ever in the population, with its
// sex, parents, F, and the years it arrived and left. It follows the genetic column (added after
// it, so that a newcomer's id and parents are there when it is told of it) and draws nothing:
// with it or without it, every draw of the batch is the same. A run's animals go to the sink, in
// the order of their ids, when the run ends.

#include <cstdint>
#include <span>
#include <vector>

#include "model/animal_columns.h"
#include "model/population.h"
#include "model/year_plan.h"
#include "scenario/genetic_column.h"

namespace zentrel {

struct PedigreeAnimal {
  int64_t id = 0;
  char sex = 'f';
  int64_t mother = -1;  // -1: a founder's, or an unknown father
  int64_t father = -1;
  int32_t born = 0;   // the year it arrived: 0 for the run's founders
  int32_t died = -1;  // the year it died or was taken; -1: alive at the end
  double inbreeding = 0.0;
};

// Who takes the runs' pedigrees.
class PedigreeSink {
 public:
  virtual ~PedigreeSink() = default;
  // Whether run `run` (from 1) is to be followed: a run that is not costs nothing.
  virtual bool follows(int32_t run) const = 0;
  // The animals of run `run`, by increasing id, once its years are over.
  virtual void take_run(int32_t run, std::span<const PedigreeAnimal> animals) = 0;
};

class PedigreeColumn final : public AnimalColumn {
 public:
  PedigreeColumn(const GeneticColumn& genetics, const Population& population, PedigreeSink& sink)
      : genetics_(genetics), population_(population), sink_(sink) {}

  void add_founders(int32_t first, int32_t count) override;
  void add_births(int32_t first, std::span<const int32_t> mothers) override;
  void keep(std::span<const int32_t> kept) override;
  // A new run starts.
  void clear() override;

  void set_year(int32_t year) { year_ = year; }
  // The run's years are over: its animals go to the sink.
  void end_run();

 private:
  void arrive(int32_t first, int32_t count);

  const GeneticColumn& genetics_;
  const Population& population_;
  PedigreeSink& sink_;
  int32_t run_ = 0;
  bool following_ = false;
  int32_t year_ = 0;
  std::vector<PedigreeAnimal> animals_;  // by id
  std::vector<int64_t> ids_;             // of the living, by place
};

// Tells the column the year, before any other step of the year can add or take animals.
class PedigreeYearStep final : public YearStep {
 public:
  explicit PedigreeYearStep(PedigreeColumn& column) : column_(column) {}
  void run(YearContext& context) override { column_.set_year(context.year); }

 private:
  PedigreeColumn& column_;
};

}  // namespace zentrel
