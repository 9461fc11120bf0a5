#include "model/rates.h"

#include <cmath>

#include "base/fp_check.h"
#include "model/real_power.h"

namespace zentrel {

double RATE(double maximum, double alpha, double beta, int32_t n) {
  const long double power = REAL_POWER(static_cast<long double>(n), beta);
  clear_fp_errors();
  const long double scaled = fp_checked(power * static_cast<long double>(alpha));
  const long double denominator = fp_checked(scaled + 1.0L);
  const long double rate = fp_checked(static_cast<long double>(maximum) / denominator);
  return fp_checked(static_cast<double>(rate));
}

namespace {
// In double: a double rate times 2^32 is exact in double as in long double (or infinite, and
// clamped alike), and the x87 rounding of long double costs two control-word changes a call,
// which a scenario's years, each with rates of its own, pay twice a year.
constexpr double kTwo32 = 4294967296.0;

uint64_t clamp_count(double count) {
  if (count <= 0.0) return 0;
  if (count >= kTwo32) return uint64_t{1} << 32;
  return static_cast<uint64_t>(count);
}
}  // namespace

// k * 2^-32 < rate  <=>  k < rate * 2^32  <=>  k < ceil(rate * 2^32); the scaling is exact.
uint64_t birth_threshold(double rate) {
  return clamp_count(std::ceil(rate * kTwo32));
}

// k * 2^-32 <= rate  <=>  k <= floor(rate * 2^32)  <=>  k < floor(rate * 2^32) + 1.
uint64_t survival_threshold(double rate) {
  if (rate < 0.0) return 0;
  return clamp_count(std::floor(rate * kTwo32) + 1.0);
}

ThresholdCache::ThresholdCache(double maximum, double alpha, double beta, Threshold threshold)
    : maximum_(maximum), alpha_(alpha), beta_(beta), threshold_(threshold), slots_(kSlots) {}

uint64_t ThresholdCache::evaluate(int32_t n) {
  const uint64_t threshold = threshold_(RATE(maximum_, alpha_, beta_, n));
  slots_[static_cast<uint32_t>(n) % kSlots] = Slot{n, threshold};
  return threshold;
}

}  // namespace zentrel
