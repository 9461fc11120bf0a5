// zentrel-batch and the generator's block step: it names the version it runs, follows
// ZENTREL_MT19937, refuses a version it cannot run, and writes the same results with each.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "generator/mt19937_blocks.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;
using zentrel::testing::read_file;
using zentrel::testing::TempDir;

// Runs the zentrel-batch executable through a shell and checks its exit status and merged output.
// Each test picks a generator version by name, passes it to run_zentrel_batch, and compares the
// CommandResult with what the generator library linked into the test reports for this processor.
// Result files go to a temporary directory, so runs can be compared byte for byte.
struct CommandResult {
  int exit_status = -1;
  std::string out;  // standard output and standard error together
};

// Runs zentrel-batch with `arguments` (already quoted for the shell) and, unless empty, with
// ZENTREL_MT19937 set to `variant`; nothing else of the environment but the locale.
CommandResult run_zentrel_batch(const std::string& variant, const std::string& arguments) {
  std::string command = "env -i LC_ALL=C ";
  // The value goes in unquoted, so it must be a plain word such as avx512; an empty one leaves the
  // variable unset rather than set to nothing.
  if (!variant.empty()) command += std::string(kGeneratorVariantVariable) + "=" + variant + " ";
  command += std::string("'") + ZENTREL_BATCH_EXE + "' " + arguments + " 2>&1";
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "could not run " << command;
    return result;
  }
  char buffer[4096];
  // Read to end of file before pclose, or a command with more output than the pipe holds could not
  // finish writing.
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.out.append(buffer, got);
  const int status = pclose(pipe);
  // -1 marks a shell that did not exit normally, so it cannot match an expected status of 0 or 2.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(ZentrelBatchGenerator, VerboseVersionNamesTheBestVersionByDefault) {
  const CommandResult result = run_zentrel_batch("", "--version --verbose");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_THAT(result.out,
              ::testing::MatchesRegex("zentrel-batch [0-9.]+\nMT19937 block step: .*\n"));
  EXPECT_THAT(
      result.out,
      HasSubstr("block step: " + std::string(variant_name(best_supported_variant())) + " ("));
  EXPECT_THAT(result.out, HasSubstr("this processor runs " + supported_variant_names() + ")"));
}

TEST(ZentrelBatchGenerator, EveryVersionWritesTheSameResultsFile) {
  TempDir dir;
  std::string first;
  for (const GeneratorVariant variant : kGeneratorVariants) {
    // Versions this processor lacks are skipped, so on a machine with just one the comparison
    // below holds trivially.
    if (!processor_supports(variant)) continue;
    const std::string name(variant_name(variant));
    SCOPED_TRACE(name);
    const CommandResult version = run_zentrel_batch(name, "--verbose --version");
    EXPECT_THAT(version.out, HasSubstr("block step: " + name + " ("));

    const std::string file = dir.file(name + ".txt");
    const CommandResult batch = run_zentrel_batch(
        name, "--seed 4007 --n-sim 40 --n-ini 300 --quiet --verbose --output '" + file + "'");
    ASSERT_EQ(batch.exit_status, 0) << batch.out;
    EXPECT_THAT(batch.out, HasSubstr("block step: " + name + " ("));
    const std::string contents = read_file(file);
    // An empty file would also leave `first` unset and let a later version become the reference.
    ASSERT_FALSE(contents.empty());
    if (first.empty()) first = contents;
    EXPECT_EQ(contents, first);
  }
}

TEST(ZentrelBatchGenerator, AVersionItCannotRunIsAnErrorBeforeAnyBatch) {
  TempDir dir;
  const std::string file = dir.file("output.txt");
  // "AVX2" is here because names are case-sensitive.
  for (const char* wanted : {"avx1024", "AVX2", "sse"}) {
    SCOPED_TRACE(wanted);
    const CommandResult result =
        run_zentrel_batch(wanted, "--seed 1 --n-sim 2 --output '" + file + "'");
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.out, HasSubstr("zentrel-batch: ZENTREL_MT19937=" + std::string(wanted)));
    EXPECT_THAT(result.out, HasSubstr(supported_variant_names()));
    // The refusal has to come before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  // Even --version, which runs no batch, must refuse a known name the processor lacks.
  if (!processor_supports(GeneratorVariant::Avx512)) {
    const CommandResult result = run_zentrel_batch("avx512", "--version");
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.out, HasSubstr("cannot run it"));
  }
}

}  // namespace
}  // namespace zentrel
