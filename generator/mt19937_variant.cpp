// Which version of the block step the process runs: chosen once, from what the processor
// supports and the environment variable that tests and benchmarks set.

#include <cstdlib>

#include "generator/mt19937_blocks.h"

namespace zentrel {

namespace {

// Turns the environment setting and the processor's abilities into one variant, plus a message
// when the setting was refused. The two accessors at the end share a single stored Choice, so
// whichever is called first settles it for both. A refused setting never stops the process: it
// falls back to the best supported variant and leaves the reason in the message. The kernel table
// is separate and takes any variant, without asking whether the processor can run it.
struct Choice {
  GeneratorVariant variant;
  std::string problem;
};

Choice choose_variant() {
  const char* wanted = std::getenv(kGeneratorVariantVariable);
  if (wanted == nullptr || *wanted == '\0') return {best_supported_variant(), {}};
  const std::string setting = std::string(kGeneratorVariantVariable) + "=" + wanted;
  const std::optional<GeneratorVariant> variant = variant_from_name(wanted);
  if (!variant)
    return {best_supported_variant(),
            setting + " names no version of the generator (this processor runs " +
                supported_variant_names() + ")"};
  // Must come before the variant is accepted: kernels using instructions the processor lacks would
  // die with an illegal instruction.
  if (!processor_supports(*variant))
    return {best_supported_variant(),
            setting + ": this processor cannot run it (it runs " + supported_variant_names() + ")"};
  return {*variant, {}};
}

const Choice& choice() {
  // Initialised once, even with several threads calling; later changes to the environment variable
  // have no effect.
  static const Choice chosen = choose_variant();
  return chosen;
}

}  // namespace

const GeneratorKernels& generator_kernels(GeneratorVariant variant) {
  // Static storage keeps the returned references valid after the call.
  static constexpr GeneratorKernels kScalar{blocks::scalar_block_step, blocks::scalar_below_mask};
  static constexpr GeneratorKernels kSse2{blocks::sse2_block_step, blocks::sse2_below_mask};
  static constexpr GeneratorKernels kAvx2{blocks::avx2_block_step, blocks::avx2_below_mask};
  static constexpr GeneratorKernels kAvx512{blocks::avx512_block_step, blocks::avx512_below_mask};
  switch (variant) {
    case GeneratorVariant::Scalar:
      return kScalar;
    case GeneratorVariant::Sse2:
      return kSse2;
    case GeneratorVariant::Avx2:
      return kAvx2;
    case GeneratorVariant::Avx512:
      return kAvx512;
  }
  // Reached only by a value outside the enumerators.
  return kSse2;
}

std::string_view variant_name(GeneratorVariant variant) {
  switch (variant) {
    case GeneratorVariant::Scalar:
      return "scalar";
    case GeneratorVariant::Sse2:
      return "sse2";
    case GeneratorVariant::Avx2:
      return "avx2";
    case GeneratorVariant::Avx512:
      return "avx512";
  }
  return "sse2";
}

// The match is exact and case-sensitive: "avx2" is found, "AVX2" is not.
std::optional<GeneratorVariant> variant_from_name(std::string_view name) {
  for (const GeneratorVariant variant : kGeneratorVariants)
    if (variant_name(variant) == name) return variant;
  return std::nullopt;
}

bool processor_supports(GeneratorVariant variant) {
  __builtin_cpu_init();  // may run before the library's own start-up code
  switch (variant) {
    case GeneratorVariant::Scalar:
    case GeneratorVariant::Sse2:
      return true;
    case GeneratorVariant::Avx2:
      return __builtin_cpu_supports("avx2");
    case GeneratorVariant::Avx512:
      // Tests the foundation subset only; a kernel using other AVX-512 extensions would need them
      // tested here too.
      return __builtin_cpu_supports("avx512f");
  }
  return false;
}

// Tries the widest first. Scalar is never picked here, so it runs only when named.
GeneratorVariant best_supported_variant() {
  if (processor_supports(GeneratorVariant::Avx512)) return GeneratorVariant::Avx512;
  if (processor_supports(GeneratorVariant::Avx2)) return GeneratorVariant::Avx2;
  return GeneratorVariant::Sse2;
}

std::string supported_variant_names() {
  std::string names;
  for (const GeneratorVariant variant : kGeneratorVariants) {
    if (!processor_supports(variant)) continue;
    // With AVX2 but no AVX-512 the result is "scalar, sse2, avx2".
    if (!names.empty()) names += ", ";
    names += variant_name(variant);
  }
  return names;
}

GeneratorVariant active_variant() {
  return choice().variant;
}

const std::string& variant_choice_problem() {
  return choice().problem;
}

}  // namespace zentrel
