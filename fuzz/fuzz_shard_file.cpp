// The lines of a shard file: any bytes, cut at newlines; the first read as the header, the others
// as batches or the end line. A line is either read or refused with StudyInputError; a batch that
// is read has whole runs of sizes that are not negative, and written again it reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/study_input_error.h"
#include "model/year_array.h"
#include "study_output/shard_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (int line_number = 1; start <= bytes.size(); ++line_number) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    try {
      if (line_number == 1) {
        (void)read_shard_header(line, "f:1");
        continue;
      }
      if (read_shard_end(line)) continue;
      const ShardBatch batch = read_shard_batch(line, "f");
      if (batch.result.sizes.size() % static_cast<std::size_t>(batch.result.years) != 0)
        __builtin_trap();
      for (const int32_t n : batch.result.sizes)
        if (n < 0) __builtin_trap();
      BatchRecord record;
      record.batch = batch.batch;
      record.set = batch.set;
      record.replicate = batch.replicate;
      record.seed = batch.seed;
      record.result = batch.result;
      const ShardBatch again = read_shard_batch(shard_batch_line(record), "f");
      if (again.result.sizes != batch.result.sizes || again.result.error != batch.result.error ||
          again.result.n_ini != batch.result.n_ini || again.batch != batch.batch ||
          again.set != batch.set || again.replicate != batch.replicate || again.seed != batch.seed)
        __builtin_trap();
    } catch (const StudyInputError&) {
    }
  }
  return 0;
}
