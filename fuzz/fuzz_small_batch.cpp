// A whole small batch: any eight parameter texts, one to three runs, an agent budget of at most
// 4095, the results file in a temporary folder. The batch completes or ends in a ModelError; the
// file then holds whole run blocks, and after a complete batch the averages.
//
// Bytes (FuzzedDataProvider): the texts from the front, each ended by a backslash and the byte
// after it ("\\" is one backslash); from the back the runs (1 to 3) and the budget (2 bytes).

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "base/errors.h"
#include "batch/batch.h"
#include "batch/batch_observer.h"

namespace {

class QuietObserver : public zentrel::BatchObserver {
 public:
  void replace_series(zentrel::Series, std::span<const zentrel::ChartPoint>) override {}
  void append_live_point(zentrel::ChartPoint) override {}
  double stored_ymax() const override { return ymax_; }
  void set_stored_ymax(double value) override { ymax_ = value; }
  void set_extinction_text(const std::string&) override {}
  void run_completed(int32_t, int32_t) override { ++runs; }
  int runs = 0;

 private:
  double ymax_ = 0.0;
};

const std::string& results_path() {
  static const std::string path = [] {
    char name[] = "/tmp/zentrel-fuzz-batch-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name);
  }();
  return path;
}

std::size_t count_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  FuzzedDataProvider provider(data, size);
  const int runs = provider.ConsumeIntegralInRange(1, 3);
  const int budget = provider.ConsumeIntegralInRange(0, 4095);
  ParameterTexts parameters = initial_parameter_texts();
  // Every text but N_SIM's comes from the input, in the order of the boxes, while bytes last.
  for (const Parameter parameter : kReadingOrder)
    if (parameter != Parameter::N_SIM && provider.remaining_bytes() > 0)
      parameters[parameter] = provider.ConsumeRandomLengthString();
  parameters[Parameter::N_SIM] = std::to_string(runs);

  BatchState state;
  state.simulation.POPULATION.set_budget(budget);
  BatchSettings settings = default_batch_settings();
  settings.tick_count = [] { return uint32_t{12345}; };
  settings.file_name = results_path();
  QuietObserver observer;
  bool completed = true;
  try {
    run_batch(state, parameters, observer, settings);
  } catch (const ModelError&) {
    completed = false;
  }
  const std::size_t lines = count_lines(results_path());
  if (completed && observer.runs > 0 && lines != static_cast<std::size_t>(observer.runs + 1) * 100)
    __builtin_trap();
  if (!completed && lines % 100 != 0) __builtin_trap();
  return 0;
}
