// The young's side of the kinship table: their values before they have rows, and the rows
// written once the year's deaths are known (scenario/kinship_table.h).

#include <cstddef>

#include "scenario/kinship_table.h"

namespace zentrel {

namespace {

// own[x] = (mother[x] + father[x]) / 2 for x below `extent`: three rows apart, so that the loop
// runs in vectors.
void average_rows(double* __restrict own, const double* __restrict mother,
                  const double* __restrict father, std::size_t extent) {
  for (std::size_t x = 0; x < extent; ++x) own[x] = 0.5 * (mother[x] + father[x]);
}

void half_row(double* __restrict own, const double* __restrict mother, std::size_t extent) {
  for (std::size_t x = 0; x < extent; ++x) own[x] = 0.5 * mother[x];
}

}  // namespace

double KinshipTable::young_at(const Young& young, std::size_t slot) const {
  const auto mother = static_cast<std::size_t>(young.mother);
  if (young.father < 0) return 0.5 * at(mother, slot);
  return 0.5 * (at(mother, slot) + at(static_cast<std::size_t>(young.father), slot));
}

double KinshipTable::young_pair(const Young& earlier, const Young& later) const {
  const double of_mother = young_at(earlier, static_cast<std::size_t>(later.mother));
  const double of_father =
      later.father >= 0 ? young_at(earlier, static_cast<std::size_t>(later.father)) : 0.0;
  return 0.5 * (of_mother + of_father);
}

double KinshipTable::add_birth(int32_t mother, int32_t father) {
  double inbreeding = 0.0;
  add_births({&mother, 1}, {&father, 1}, {&inbreeding, 1});
  return inbreeding;
}

void KinshipTable::add_births(std::span<const int32_t> mothers, std::span<const int32_t> fathers,
                              std::span<double> inbreeding) {
  settle();
  for (std::size_t k = 0; k < mothers.size(); ++k) {
    const int32_t mother = slots_[static_cast<std::size_t>(mothers[k])];
    const int32_t father = fathers[k] >= 0 ? slots_[static_cast<std::size_t>(fathers[k])] : -1;
    inbreeding[k] =
        father >= 0 ? at(static_cast<std::size_t>(mother), static_cast<std::size_t>(father)) : 0.0;
    slots_.push_back(young_mark(young_.size()));
    young_.push_back({mother, father, inbreeding[k]});
  }
}

void KinshipTable::settle() {
  if (young_.empty()) return;
  // The young's parents keep their rows until the young have theirs; every other slot out of use
  // takes a young.
  for (const Young& young : young_) {
    held_[static_cast<std::size_t>(young.mother)] = 1;
    if (young.father >= 0) held_[static_cast<std::size_t>(young.father)] = 1;
  }
  list_free();
  reserve_more(static_cast<int32_t>(young_.size()));
  born_.clear();
  for (std::size_t k = 0; k < young_.size(); ++k)
    born_.push_back(static_cast<std::size_t>(take_slot()));
  const auto extent = static_cast<std::size_t>(used_);
  for (std::size_t k = 0; k < young_.size(); ++k) {
    const Young& young = young_[k];
    double* own = row(born_[k]);
    // Over every slot: those out of use hold what their last animal left, never read before
    // they are written again; the young's own are written next.
    const double* mother = row(static_cast<std::size_t>(young.mother));
    if (young.father >= 0)
      average_rows(own, mother, row(static_cast<std::size_t>(young.father)), extent);
    else
      half_row(own, mother, extent);
    own[born_[k]] = 0.5 * (1.0 + young.inbreeding);
    // An earlier young's row already holds its kinship with this one's parents, as young_pair
    // works it: their columns are not the young's.
    const auto of_mother = static_cast<std::size_t>(young.mother);
    const auto of_father = static_cast<std::size_t>(young.father);
    for (std::size_t j = 0; j < k; ++j) {
      double* earlier = row(born_[j]);
      const double pair =
          0.5 * (earlier[of_mother] + (young.father >= 0 ? earlier[of_father] : 0.0));
      own[born_[j]] = pair;
      earlier[born_[k]] = pair;
    }
  }
  // Every animal there before learns the young's columns, row after row: each of its rows is
  // written once, however many young there are.
  born_rows_.clear();
  for (const std::size_t slot : born_) born_rows_.push_back(row(slot));
  const std::size_t count = born_.size();
  const std::size_t* slots = born_.data();
  const double* const* rows = born_rows_.data();
  for (std::size_t x = 0; x < extent; ++x) {
    if (in_use_[x] == 0) continue;
    double* target = row(x);
    for (std::size_t k = 0; k < count; ++k) target[slots[k]] = rows[k][x];
  }
  for (const std::size_t slot : born_) in_use_[slot] = 1;
  for (int32_t& slot : slots_)
    if (slot < 0) slot = static_cast<int32_t>(born_[young_of(slot)]);
  for (const Young& young : young_) {
    held_[static_cast<std::size_t>(young.mother)] = 0;
    if (young.father >= 0) held_[static_cast<std::size_t>(young.father)] = 0;
  }
  young_.clear();
  compact_if_sparse();
  list_free();
}

}  // namespace zentrel
