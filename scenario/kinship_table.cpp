/*
 * Holds the square array of kinship values and the bookkeeping of its slots. Reads go from a place
 * through slots_ to a row, or to a mark for a waiting young whose value is worked from its
 * parents' rows. take_slot hands out a slot, its row is written, and only then is it flagged in
 * use; keep drops the flag and list_free offers the slot again. Growing and compacting fill a
 * second array before replacing the first, so a failed allocation leaves the table as it was.
 */
#include "scenario/kinship_table.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/errors.h"

namespace zentrel {

int64_t KinshipTable::most_animals(int64_t bytes) {
  if (bytes <= 0) return 0;
  // The root is only a first guess, which the two loops correct for rounding. For 100 bytes it
  // gives 3: three animals take 72 bytes and four would take 128.
  auto animals = static_cast<int64_t>(std::sqrt(static_cast<double>(bytes) / 8.0));
  while (animals > 0 && bytes_for(animals) > bytes) --animals;
  while (bytes_for(animals + 1) <= bytes) ++animals;
  return animals;
}

double KinshipTable::operator()(int32_t x, int32_t y) const {
  const int32_t a = slots_[static_cast<std::size_t>(x)];
  const int32_t b = slots_[static_cast<std::size_t>(y)];
  if (a >= 0 && b >= 0) return at(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  // Kinship is symmetric, so whichever argument is the young, its parents' rows are read at the
  // other animal's slot.
  if (a >= 0) return young_at(young_[young_of(b)], static_cast<std::size_t>(a));
  if (b >= 0) return young_at(young_[young_of(a)], static_cast<std::size_t>(b));
  // Equal marks mean the same young, whose kinship with itself depends on its own F and not on its
  // parents' rows.
  if (a == b) return 0.5 * (1.0 + young_[young_of(a)].inbreeding);
  // The mark nearer 0 is the young born first.
  const Young& earlier = young_[young_of(std::max(a, b))];
  const Young& later = young_[young_of(std::min(a, b))];
  return young_pair(earlier, later);
}

void KinshipTable::grow_to(int64_t slots) {
  if (static_cast<std::size_t>(slots) <= stride_) return;
  // Room by halves again, so that a growing population moves its table a few times only.
  const int64_t wanted = std::max<int64_t>({slots, static_cast<int64_t>(stride_) * 3 / 2, 64});
  const int64_t held = bytes_for(used_);
  // Spare room is given up before the request is: from a stride of 64, a call for 65 slots tries
  // 96 first and then exactly 65.
  const int64_t stride = room_->fits(bytes_for(wanted) + held) ? wanted : slots;
  if (!room_->fits(bytes_for(stride) + held)) throw OutOfMemoryError();
  std::vector<double> values;
  try {
    values.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride));
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
  // The stride changes, so each row lands at a new offset. row() still reads with the old stride_,
  // which therefore must not change until the copy is done.
  for (std::size_t x = 0; x < static_cast<std::size_t>(used_); ++x)
    std::copy_n(row(x), used_, values.data() + x * static_cast<std::size_t>(stride));
  values_ = std::move(values);
  stride_ = static_cast<std::size_t>(stride);
}

int32_t KinshipTable::take_slot() {
  if (!free_.empty()) {
    const int32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  grow_to(int64_t{used_} + 1);
  in_use_.push_back(0);
  held_.push_back(0);
  return used_++;
}

void KinshipTable::reserve_more(int32_t count) {
  // Free slots are used up first: 10 arrivals with 4 free slots need room for 6 more. Growing once
  // here spares the take_slot calls that follow from moving the table.
  const int64_t new_slots = int64_t{count} - static_cast<int64_t>(free_.size());
  if (new_slots > 0) grow_to(int64_t{used_} + new_slots);
}

void KinshipTable::list_free() {
  // Every slot is written and the free ones counted, without a branch on a pattern no
  // predictor learns.
  free_.resize(static_cast<std::size_t>(used_));
  std::size_t count = 0;
  // Going downwards puts the lowest free slot at the back, where take_slot pops. With slots 1 and
  // 3 free, the list is 3, 1 and slot 1 goes first.
  for (int32_t slot = used_ - 1; slot >= 0; --slot) {
    const auto at = static_cast<std::size_t>(slot);
    free_[count] = slot;
    count += static_cast<std::size_t>((in_use_[at] | held_[at]) == 0);
  }
  free_.resize(count);
}

void KinshipTable::mirror(std::size_t slot) {
  const double* own = row(slot);
  for (std::size_t x = 0; x < static_cast<std::size_t>(used_); ++x) row(x)[slot] = own[x];
}

void KinshipTable::add_founders(int32_t count) {
  // Gives waiting young their rows and brings free_ up to date, since keep does not relist the
  // slots while young wait.
  settle();
  reserve_more(count);
  for (int32_t k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(take_slot());
    std::fill_n(row(slot), used_, 0.0);
    row(slot)[slot] = 0.5;
    // Rows written before this slot was taken have no value for it yet; the column supplies it,
    // for earlier founders of this loop too.
    mirror(slot);
    in_use_[slot] = 1;
    slots_.push_back(static_cast<int32_t>(slot));
  }
}

void KinshipTable::keep(std::span<const int32_t> kept) {
  for (const int32_t slot : slots_)
    if (slot >= 0) in_use_[static_cast<std::size_t>(slot)] = 0;
  std::size_t next = 0;
  std::size_t next_young = 0;
  // Works in place because `kept` increases: next never passes the place being read, so no slot is
  // overwritten before its turn.
  for (const int32_t place : kept) {
    const int32_t slot = slots_[static_cast<std::size_t>(place)];
    if (slot >= 0) {
      in_use_[static_cast<std::size_t>(slot)] = 1;
      slots_[next++] = slot;
    } else {
      // The young keep their order, and so the marks stay in order of birth.
      young_[next_young] = young_[young_of(slot)];
      // Marks are renumbered without gaps: if the first of three young leaves, marks -2 and -3
      // become -1 and -2.
      slots_[next++] = young_mark(next_young++);
    }
  }
  const std::size_t before = slots_.size();
  slots_.resize(next);
  young_.resize(next_young);
  if (next == before) return;
  // While young wait for their rows, the slots of their parents that left are held (settle), and
  // those of the others are only free once the young have theirs.
  if (!young_.empty()) return;
  // Must come before list_free, because compacting renumbers the slots. It also needs a real slot
  // for every place, hence no young waiting.
  compact_if_sparse();
  list_free();
}

void KinshipTable::compact_if_sparse() {
  const auto living = static_cast<int32_t>(slots_.size());
  if (used_ <= 64 || int64_t{living} * 2 >= used_) return;
  // Leaves half as much room again: 90 living in 200 slots get a stride of 135, while 100 living
  // would not be compacted.
  const auto stride = static_cast<std::size_t>(std::max(living * 3 / 2, 64));
  std::vector<double> values;
  try {
    values.resize(stride * stride);
  } catch (const std::bad_alloc&) {
    return;  // the sparse table still holds everyone
  }
  for (std::size_t x = 0; x < slots_.size(); ++x) {
    const auto from = static_cast<std::size_t>(slots_[x]);
    for (std::size_t y = 0; y < slots_.size(); ++y)
      values[x * stride + y] = at(from, static_cast<std::size_t>(slots_[y]));
  }
  values_ = std::move(values);
  stride_ = stride;
  used_ = living;
  in_use_.assign(static_cast<std::size_t>(living), 1);
  held_.assign(static_cast<std::size_t>(living), 0);
  for (int32_t place = 0; place < living; ++place) slots_[static_cast<std::size_t>(place)] = place;
}

void KinshipTable::clear() {
  slots_.clear();
  free_.clear();
  in_use_.clear();
  held_.clear();
  young_.clear();
  // The array and its stride stay for reuse; old values do no harm, as a slot's row is written
  // when it is taken again.
  used_ = 0;
}

double KinshipTable::mean_kinship() const {
  if (slots_.empty()) return 0.0;
  double sum = 0.0;
  // Reading through operator() counts young without rows too. Two founders alone give (0.5 + 0.5)
  // / 4 = 0.25.
  for (int32_t x = 0; x < size(); ++x)
    for (int32_t y = 0; y < size(); ++y) sum += (*this)(x, y);
  const double n = static_cast<double>(slots_.size());
  return sum / (n * n);
}

}  // namespace zentrel
