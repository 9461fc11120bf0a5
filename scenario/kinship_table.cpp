#include "scenario/kinship_table.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/errors.h"

namespace zentrel {

int64_t KinshipTable::most_animals(int64_t bytes) {
  if (bytes <= 0) return 0;
  auto animals = static_cast<int64_t>(std::sqrt(static_cast<double>(bytes) / 8.0));
  while (animals > 0 && bytes_for(animals) > bytes) --animals;
  while (bytes_for(animals + 1) <= bytes) ++animals;
  return animals;
}

void KinshipTable::grow_to(int64_t slots) {
  if (static_cast<std::size_t>(slots) <= stride_) return;
  // Room by halves again, so that a growing population moves its table a few times only.
  const int64_t wanted = std::max<int64_t>({slots, static_cast<int64_t>(stride_) * 3 / 2, 64});
  const int64_t held = bytes_for(used_);
  const int64_t stride = room_->fits(bytes_for(wanted) + held) ? wanted : slots;
  if (!room_->fits(bytes_for(stride) + held)) throw OutOfMemoryError();
  std::vector<double> values;
  try {
    values.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride));
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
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
  return used_++;
}

void KinshipTable::reserve_more(int32_t count) {
  const int64_t new_slots = int64_t{count} - static_cast<int64_t>(free_.size());
  if (new_slots > 0) grow_to(int64_t{used_} + new_slots);
}

void KinshipTable::mirror(std::size_t slot) {
  const double* own = row(slot);
  for (std::size_t x = 0; x < static_cast<std::size_t>(used_); ++x) row(x)[slot] = own[x];
}

void KinshipTable::add_founders(int32_t count) {
  reserve_more(count);
  for (int32_t k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(take_slot());
    std::fill_n(row(slot), used_, 0.0);
    row(slot)[slot] = 0.5;
    mirror(slot);
    in_use_[slot] = 1;
    slots_.push_back(static_cast<int32_t>(slot));
  }
}

double KinshipTable::write_row(std::size_t slot, int32_t mother, int32_t father) {
  const std::size_t m = this->slot(mother);
  double* own = row(slot);
  const double* from_mother = row(m);
  const auto extent = static_cast<std::size_t>(used_);
  double inbreeding = 0.0;
  // Over every slot: those free hold what their last animal left, never read before they are
  // written again.
  if (father >= 0) {
    const std::size_t f = this->slot(father);
    const double* from_father = row(f);
    inbreeding = at(m, f);
    for (std::size_t x = 0; x < extent; ++x) own[x] = 0.5 * (from_mother[x] + from_father[x]);
  } else {
    for (std::size_t x = 0; x < extent; ++x) own[x] = 0.5 * from_mother[x];
  }
  own[slot] = 0.5 * (1.0 + inbreeding);
  return inbreeding;
}

double KinshipTable::add_birth(int32_t mother, int32_t father) {
  const auto slot = static_cast<std::size_t>(take_slot());
  const double inbreeding = write_row(slot, mother, father);
  mirror(slot);
  in_use_[slot] = 1;
  slots_.push_back(static_cast<int32_t>(slot));
  return inbreeding;
}

void KinshipTable::add_births(std::span<const int32_t> mothers, std::span<const int32_t> fathers,
                              std::span<double> inbreeding) {
  reserve_more(static_cast<int32_t>(mothers.size()));
  born_.clear();
  for (std::size_t k = 0; k < mothers.size(); ++k) {
    const auto slot = static_cast<std::size_t>(take_slot());
    inbreeding[k] = write_row(slot, mothers[k], fathers[k]);
    // The parents' rows do not know the young born before this one yet: their kinship with it
    // comes from those young's own rows.
    double* own = row(slot);
    const std::size_t m = this->slot(mothers[k]);
    for (const std::size_t earlier : born_) {
      const double* theirs = row(earlier);
      own[earlier] = 0.5 * (theirs[m] + (fathers[k] >= 0 ? theirs[this->slot(fathers[k])] : 0.0));
    }
    born_.push_back(slot);
  }
  // Every animal there before learns the young's columns, row after row (free slots and the
  // young themselves are still out of use); then each young learns those born after it.
  const auto extent = static_cast<std::size_t>(used_);
  for (std::size_t x = 0; x < extent; ++x) {
    if (in_use_[x] == 0) continue;
    double* target = row(x);
    for (const std::size_t slot : born_) target[slot] = at(slot, x);
  }
  for (std::size_t i = 0; i < born_.size(); ++i)
    for (std::size_t j = i + 1; j < born_.size(); ++j)
      row(born_[i])[born_[j]] = at(born_[j], born_[i]);
  for (const std::size_t slot : born_) {
    in_use_[slot] = 1;
    slots_.push_back(static_cast<int32_t>(slot));
  }
}

void KinshipTable::keep(std::span<const int32_t> kept) {
  for (const int32_t slot : slots_) in_use_[static_cast<std::size_t>(slot)] = 0;
  std::size_t next = 0;
  for (const int32_t place : kept) {
    const int32_t slot = slots_[static_cast<std::size_t>(place)];
    in_use_[static_cast<std::size_t>(slot)] = 1;
    slots_[next++] = slot;
  }
  // Freed slots in the order of their first use: the table's replay does not depend on it, but
  // the lowest come back first and the table stays compact.
  const std::size_t before = slots_.size();
  slots_.resize(next);
  if (next == before) return;
  // Once fewer than half the slots hold animals, the table is built anew over the living alone:
  // a birth's work and the memory follow the population down.
  if (used_ > 64 && static_cast<int64_t>(next) * 2 < used_) {
    compact();
    return;
  }
  free_.clear();
  for (int32_t slot = used_ - 1; slot >= 0; --slot)
    if (in_use_[static_cast<std::size_t>(slot)] == 0) free_.push_back(slot);
}

void KinshipTable::compact() {
  const auto living = static_cast<int32_t>(slots_.size());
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
  free_.clear();
  in_use_.assign(static_cast<std::size_t>(living), 1);
  for (int32_t place = 0; place < living; ++place) slots_[static_cast<std::size_t>(place)] = place;
}

void KinshipTable::clear() {
  slots_.clear();
  free_.clear();
  in_use_.clear();
  used_ = 0;
}

double KinshipTable::mean_kinship() const {
  if (slots_.empty()) return 0.0;
  double sum = 0.0;
  for (const int32_t x : slots_)
    for (const int32_t y : slots_)
      sum += at(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
  const double n = static_cast<double>(slots_.size());
  return sum / (n * n);
}

}  // namespace zentrel
