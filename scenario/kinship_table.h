#pragma once

// The kinship of every pair of living animals, from the pedigree: k(x, y), the probability that
// an allele drawn from x and one drawn from y at the same locus are identical by descent. A
// founder is unrelated to everyone and not inbred: k(x, x) = 1/2. A newborn of mother m and
// father f has F = k(m, f), k(new, x) = (k(m, x) + k(f, x)) / 2 and k(new, new) = (1 + F) / 2.
// The animals keep the population's places; the table is square, row by row, both halves kept so
// that a birth reads two rows and writes one row and one column.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "system/memory_room.h"

namespace zentrel {

class KinshipTable {
 public:
  // Bytes the table takes for `animals` living animals: 8 per pair, both halves; the largest
  // 64-bit number from 2^30 animals, whose table no memory holds.
  static int64_t bytes_for(int64_t animals) {
    return animals >= (int64_t{1} << 30) ? INT64_MAX : animals * animals * 8;
  }
  // The most animals whose table fits in `bytes`.
  static int64_t most_animals(int64_t bytes);

  explicit KinshipTable(const MemoryRoom& room = system_memory_room()) : room_(&room) {}

  int32_t size() const { return size_; }
  double operator()(int32_t x, int32_t y) const {
    return values_[static_cast<std::size_t>(x) * stride_ + static_cast<std::size_t>(y)];
  }

  // Adds `count` founders behind the last animal. Throws OutOfMemoryError when the table would
  // not fit the room.
  void add_founders(int32_t count);
  // Adds one newborn behind the last animal, of the animals at `mother` and `father` (-1: a
  // father unknown, unrelated to everyone); returns its F.
  double add_birth(int32_t mother, int32_t father);
  // Makes room for `count` more animals at once; throws OutOfMemoryError as add_founders.
  void reserve_more(int32_t count);
  // Keeps the animals at `kept` (increasing), in order.
  void keep(std::span<const int32_t> kept);
  void clear() { size_ = 0; }

  // The mean kinship of the living, every ordered pair with each animal's own kinship included:
  // the mean of the whole table.
  double mean_kinship() const;

 private:
  double* row(int32_t x) { return values_.data() + static_cast<std::size_t>(x) * stride_; }
  void grow_to(int64_t animals);

  const MemoryRoom* room_;
  std::vector<double> values_;
  std::size_t stride_ = 0;
  int32_t size_ = 0;
};

}  // namespace zentrel
