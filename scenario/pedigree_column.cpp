/*
 * Keeps one record per animal of a followed run, stored by id, while ids_ maps the places of the
 * living to those records. clear must come first, since it numbers the run and asks the sink
 * whether to follow it. Arrivals then fill both lists, keep dates the departures and closes up
 * ids_, and end_run hands the records over and stops recording until the next clear.
 */
#include "scenario/pedigree_column.h"

namespace zentrel {

void PedigreeColumn::arrive(int32_t first, int32_t count) {
  for (int32_t place = first; place < first + count; ++place) {
    const PedigreeEntry& entry = genetics_.entry(place);
    // Ids count the run's arrivals from 0: an animal's id is its index here.
    if (static_cast<int64_t>(animals_.size()) <= entry.id)
      animals_.resize(static_cast<std::size_t>(entry.id) + 1);
    animals_[static_cast<std::size_t>(entry.id)] = {
        entry.id, population_[place].SEX, entry.mother, entry.father, year_, -1, entry.inbreeding};
    ids_.push_back(entry.id);
  }
}

void PedigreeColumn::add_founders(int32_t first, int32_t count) {
  if (following_) arrive(first, count);
}

void PedigreeColumn::add_births(int32_t first, std::span<const int32_t> mothers) {
  if (following_) arrive(first, static_cast<int32_t>(mothers.size()));
}

void PedigreeColumn::keep(std::span<const int32_t> kept) {
  if (!following_) return;
  std::size_t next = 0;
  std::size_t place = 0;
  for (const int32_t keep_place : kept) {
    // Places passed over between two kept ones left this year. With five animals and places 1 and
    // 3 kept, 0 and 2 are dated here and 4 after the loop.
    for (; place < static_cast<std::size_t>(keep_place); ++place)
      animals_[static_cast<std::size_t>(ids_[place])].died = year_;
    ids_[next++] = ids_[place++];
  }
  for (; place < ids_.size(); ++place) animals_[static_cast<std::size_t>(ids_[place])].died = year_;
  ids_.resize(next);
}

void PedigreeColumn::clear() {
  ++run_;
  following_ = sink_.follows(run_);
  year_ = 0;
  animals_.clear();
  ids_.clear();
}

void PedigreeColumn::end_run() {
  if (following_) sink_.take_run(run_, animals_);
  following_ = false;
  animals_.clear();
  ids_.clear();
}

}  // namespace zentrel
