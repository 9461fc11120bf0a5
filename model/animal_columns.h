#pragma once

// State that a force keeps for every animal, beside the agents and in their order: an animal's
// parents, say, or its alleles. Each column is told of every change to the population's order:
// animals that arrive (the run's founders, supplemented animals, newborns with their mothers) and
// animals that leave (the compaction of SURVIVAL, or of a force that takes animals). With no
// column, none of this runs and the years keep their vector path.

#include <cstdint>
#include <span>
#include <vector>

namespace zentrel {

class AnimalColumn {
 public:
  virtual ~AnimalColumn() = default;
  // The animals at places [first, first + count) arrived without parents in the population.
  virtual void add_founders(int32_t first, int32_t count) = 0;
  // The animals at places first, first + 1, ... were born to the mothers at `mothers[k]`
  // (places before `first`), one each, in that order.
  virtual void add_births(int32_t first, std::span<const int32_t> mothers) = 0;
  // The population now holds, at places 0, 1, ..., the animals that were at `kept[0]`,
  // `kept[1]`, ... (increasing): the others left.
  virtual void keep(std::span<const int32_t> kept) = 0;
  // Every animal left: the run's population is replaced.
  virtual void clear() = 0;
};

// The columns of a batch, told of each change in turn; also the places the year's steps note.
class AnimalColumns {
 public:
  void add(AnimalColumn& column) { columns_.push_back(&column); }
  bool empty() const { return columns_.empty(); }

  void clear() {
    for (AnimalColumn* column : columns_) column->clear();
  }
  void add_founders(int32_t first, int32_t count) {
    if (count <= 0) return;
    for (AnimalColumn* column : columns_) column->add_founders(first, count);
  }
  void add_births(int32_t first, std::span<const int32_t> mothers) {
    if (mothers.empty()) return;
    for (AnimalColumn* column : columns_) column->add_births(first, mothers);
  }
  void keep(std::span<const int32_t> kept) {
    for (AnimalColumn* column : columns_) column->keep(kept);
  }

  // Room for the places a year step notes (mothers, survivors), reused from year to year.
  std::vector<int32_t>& places() { return places_; }

  // The places, before the year's births, of the males that may sire this year's litters, and
  // how many litters each may sire (0: any number), as REPRODUCTION found them: what a column
  // that follows fathers chooses among in add_births. A mother's young follow one another in
  // add_births' places, so a litter is a run of one mother's place.
  std::vector<int32_t>& sires() { return sires_; }
  const std::vector<int32_t>& sires() const { return sires_; }
  int32_t sire_limit() const { return sire_limit_; }
  void set_sire_limit(int32_t limit) { sire_limit_ = limit; }

 private:
  std::vector<AnimalColumn*> columns_;
  std::vector<int32_t> places_;
  std::vector<int32_t> sires_;
  int32_t sire_limit_ = 0;
};

// Keeps, in `values`, the entries at `kept` (increasing), in order: the compaction of a column.
template <class T>
void keep_places(std::vector<T>& values, std::span<const int32_t> kept) {
  std::size_t next = 0;
  for (const int32_t place : kept) values[next++] = values[static_cast<std::size_t>(place)];
  values.resize(next);
}

}  // namespace zentrel
