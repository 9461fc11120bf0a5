#pragma once

// The kinship of every pair of living animals, from the pedigree: k(x, y), the probability that
// an allele drawn from x and one drawn from y at the same locus are identical by descent. A
// founder is unrelated to everyone and not inbred: k(x, x) = 1/2. A newborn of mother m and
// father f has F = k(m, f), k(new, x) = (k(m, x) + k(f, x)) / 2 and k(new, new) = (1 + F) / 2.
//
// The table is square, row by row, both halves kept. Each animal has a slot, a row and a column
// of its own; an animal that leaves frees its slot for the next to arrive, whose row and column
// are then written whole. So animals leaving move nothing but the slots of the places.
//
// A year's young get their rows late: until the next births or founders they are known by their
// parents' slots alone, every value of theirs worked from their parents' rows when it is read,
// and the slots of the animals that leave meanwhile are held for those rows. A young that dies
// before the next births never gets a row, and the rows of those that live on fill the slots the
// year's dead left: the work of a birth follows the population that stays.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "system/memory_room.h"

namespace zentrel {

class KinshipTable {
 public:
  // Bytes the table takes for `animals` slots: 8 per pair, both halves; the largest 64-bit number
  // from 2^30 animals, whose table no memory holds.
  static int64_t bytes_for(int64_t animals) {
    return animals >= (int64_t{1} << 30) ? INT64_MAX : animals * animals * 8;
  }
  // The most animals whose table fits in `bytes`.
  static int64_t most_animals(int64_t bytes);

  explicit KinshipTable(const MemoryRoom& room = system_memory_room()) : room_(&room) {}

  // Animals at places 0 to size() - 1, in the population's order.
  int32_t size() const { return static_cast<int32_t>(slots_.size()); }
  double operator()(int32_t x, int32_t y) const;

  // Adds `count` founders behind the last animal. Throws OutOfMemoryError when the table would
  // not fit the room.
  void add_founders(int32_t count);
  // Adds one newborn behind the last animal, of the animals at `mother` and `father` (-1: a
  // father unknown, unrelated to everyone); returns its F. Throws as add_founders.
  double add_birth(int32_t mother, int32_t father);
  // Adds a newborn behind the last animal for each k, of the animals at `mothers[k]` and
  // `fathers[k]` (all of them there before these births), its F in `inbreeding[k]`: the same
  // table as add_birth for each in turn. Throws as add_founders.
  void add_births(std::span<const int32_t> mothers, std::span<const int32_t> fathers,
                  std::span<double> inbreeding);
  // Keeps the animals at `kept` (increasing), in order; the others' slots are free.
  void keep(std::span<const int32_t> kept);
  void clear();

  // The mean kinship of the living, every ordered pair with each animal's own kinship included.
  double mean_kinship() const;

 private:
  // A young without a row yet: its parents' slots (father -1 when unknown) and its F.
  struct Young {
    int32_t mother;
    int32_t father;
    double inbreeding;
  };
  // A place's slot, or -1 - k for the k-th young without a row.
  static int32_t young_mark(std::size_t k) { return -1 - static_cast<int32_t>(k); }
  static std::size_t young_of(int32_t mark) { return static_cast<std::size_t>(-1 - mark); }

  double at(std::size_t x, std::size_t y) const { return values_[x * stride_ + y]; }
  double* row(std::size_t x) { return values_.data() + x * stride_; }
  // A young's value against the animal in `slot`, as its row would hold it.
  double young_at(const Young& young, std::size_t slot) const;
  // The kinship of two young, `earlier` born first, as the later one's row would hold it.
  double young_pair(const Young& earlier, const Young& later) const;
  // A free slot, or a new one; the table grows to hold it.
  int32_t take_slot();
  // Makes room for `count` more animals at once; throws as add_founders.
  void reserve_more(int32_t count);
  void grow_to(int64_t slots);
  // Lists every slot out of use and not held, the lowest last, to be taken first.
  void list_free();
  // Writes the rows of the young, into slots other than their parents', and their columns.
  void settle();
  // Builds the table anew, the animal at place i in slot i, once fewer than half the slots are in
  // use: the work of a birth and the memory follow the population down.
  void compact_if_sparse();
  // Writes the column of `slot` from its row.
  void mirror(std::size_t slot);

  const MemoryRoom* room_;
  std::vector<double> values_;
  std::size_t stride_ = 0;
  int32_t used_ = 0;            // slots ever taken since the last clear: the table's extent
  std::vector<int32_t> slots_;  // by place
  std::vector<int32_t> free_;
  std::vector<uint8_t> in_use_;    // by slot
  std::vector<Young> young_;       // by mark
  std::vector<uint8_t> held_;      // by slot: a parent of a young without a row
  std::vector<std::size_t> born_;  // the young's slots
  std::vector<const double*> born_rows_;
};

}  // namespace zentrel
