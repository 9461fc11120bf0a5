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

void KinshipTable::grow_to(int64_t animals) {
  if (static_cast<std::size_t>(animals) <= stride_) return;
  // Room by halves again, so that a growing population moves its table a few times only.
  const int64_t wanted = std::max<int64_t>({animals, static_cast<int64_t>(stride_) * 3 / 2, 64});
  const int64_t stride = room_->fits(bytes_for(wanted) + bytes_for(size_)) ? wanted : animals;
  if (!room_->fits(bytes_for(stride) + bytes_for(size_))) throw OutOfMemoryError();
  std::vector<double> values;
  try {
    values.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride));
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
  for (int32_t x = 0; x < size_; ++x)
    std::copy_n(row(x), size_, values.data() + static_cast<std::size_t>(x * stride));
  values_ = std::move(values);
  stride_ = static_cast<std::size_t>(stride);
}

void KinshipTable::reserve_more(int32_t count) {
  grow_to(int64_t{size_} + count);
}

void KinshipTable::add_founders(int32_t count) {
  reserve_more(count);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t added = size_++;
    double* own = row(added);
    std::fill_n(own, added, 0.0);
    own[added] = 0.5;
    for (int32_t x = 0; x < added; ++x) row(x)[added] = 0.0;
  }
}

double KinshipTable::add_birth(int32_t mother, int32_t father) {
  reserve_more(1);
  const int32_t added = size_++;
  double* own = row(added);
  const double* from_mother = row(mother);
  double inbreeding = 0.0;
  if (father >= 0) {
    const double* from_father = row(father);
    inbreeding = from_mother[father];
    for (int32_t x = 0; x < added; ++x) own[x] = 0.5 * (from_mother[x] + from_father[x]);
  } else {
    for (int32_t x = 0; x < added; ++x) own[x] = 0.5 * from_mother[x];
  }
  own[added] = 0.5 * (1.0 + inbreeding);
  for (int32_t x = 0; x < added; ++x) row(x)[added] = own[x];
  return inbreeding;
}

void KinshipTable::keep(std::span<const int32_t> kept) {
  // A kept animal's new place is never after its old one, so rows and entries move down in
  // place.
  const auto count = static_cast<int32_t>(kept.size());
  for (int32_t i = 0; i < count; ++i) {
    const double* from = row(kept[static_cast<std::size_t>(i)]);
    double* to = row(i);
    for (int32_t j = 0; j < count; ++j) to[j] = from[kept[static_cast<std::size_t>(j)]];
  }
  size_ = count;
}

double KinshipTable::mean_kinship() const {
  if (size_ == 0) return 0.0;
  double sum = 0.0;
  for (int32_t x = 0; x < size_; ++x) {
    const double* values = values_.data() + static_cast<std::size_t>(x) * stride_;
    for (int32_t y = 0; y < size_; ++y) sum += values[y];
  }
  return sum / (static_cast<double>(size_) * static_cast<double>(size_));
}

}  // namespace zentrel
