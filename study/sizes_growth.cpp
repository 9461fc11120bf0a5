#include "study/sizes_growth.h"

#include <algorithm>

#include "base/errors.h"

namespace zentrel {

void SizesGrowth::make_room(std::vector<int32_t>& sizes, std::size_t count) {
  const std::size_t needed = sizes.size() + count;
  std::size_t capacity = sizes.capacity();
  std::size_t copied = 0;  // values a new block takes at once, copied from the old one
  if (needed > capacity) {
    // Doubling keeps the copies to twice the values; the expected number is never passed. When it
    // is known, the first block holds up to 64 MiB of it at once: pages are only taken as the
    // values reach them (and checked then), and a batch of up to 167,000 runs is never copied.
    capacity = std::max({needed, 2 * capacity, kStep});
    if (sizes.capacity() == 0 && expected_ > 0) capacity = std::max(capacity, kFirstBlock);
    if (expected_ >= needed) capacity = std::min(capacity, expected_);
    copied = sizes.size();
  }
  const std::size_t checked = std::min(capacity, needed + kStep);
  // The old block is in use already; of the new one, the copy and the values up to the next check.
  const auto bytes = static_cast<int64_t>((copied + checked - sizes.size()) * sizeof(int32_t));
  if (!room_->fits(bytes)) throw OutOfMemoryError();
  sizes.reserve(capacity);
  checked_ = checked;
}

}  // namespace zentrel
