#pragma once

// The generator's block step, in one version per instruction set: regenerate the 624 state words
// in place with the standard twist and write the tempered output of each. Every version computes
// exactly the same words; they differ only in how many lanes a step covers. The process uses the
// best one its processor supports, unless the environment variable ZENTREL_MT19937 names another
// (for tests and benchmarks).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel {

enum class GeneratorVariant {
  Scalar,  // one word at a time: the reference the others are checked against
  Sse2,    // 4 lanes, every x86-64 processor has them
  Avx2,    // 8 lanes
  Avx512,  // 16 lanes
};

inline constexpr GeneratorVariant kGeneratorVariants[] = {
    GeneratorVariant::Scalar, GeneratorVariant::Sse2, GeneratorVariant::Avx2,
    GeneratorVariant::Avx512};

inline constexpr const char* kGeneratorVariantVariable = "ZENTREL_MT19937";

// Regenerates `state` (624 words) in place and writes its 624 tempered outputs to `outputs`.
using BlockStep = void (*)(uint32_t* state, uint32_t* outputs);

// Bit k set when outputs[k] < threshold, for k below count (at most 64); threshold below 2^32.
using BelowMask = uint64_t (*)(const uint32_t* outputs, int count, uint32_t threshold);

struct GeneratorKernels {
  BlockStep block_step;
  BelowMask below_mask;
};

const GeneratorKernels& generator_kernels(GeneratorVariant variant);

std::string_view variant_name(GeneratorVariant variant);
std::optional<GeneratorVariant> variant_from_name(std::string_view name);
bool processor_supports(GeneratorVariant variant);
GeneratorVariant best_supported_variant();
// The names of the versions this processor can run, separated by ", ".
std::string supported_variant_names();

// The variant the process uses, chosen at the first call: the one ZENTREL_MT19937 names, or the
// best supported when the variable is unset, empty, or names one this processor cannot run.
GeneratorVariant active_variant();
// Why the variable's choice was not taken, or empty when it was (or when it is unset).
const std::string& variant_choice_problem();

// The kernels of each version (one file each).
namespace blocks {
void scalar_block_step(uint32_t* state, uint32_t* outputs);
uint64_t scalar_below_mask(const uint32_t* outputs, int count, uint32_t threshold);
void sse2_block_step(uint32_t* state, uint32_t* outputs);
uint64_t sse2_below_mask(const uint32_t* outputs, int count, uint32_t threshold);
void avx2_block_step(uint32_t* state, uint32_t* outputs);
uint64_t avx2_below_mask(const uint32_t* outputs, int count, uint32_t threshold);
void avx512_block_step(uint32_t* state, uint32_t* outputs);
uint64_t avx512_below_mask(const uint32_t* outputs, int count, uint32_t threshold);
}  // namespace blocks

}  // namespace zentrel
