// The reader of a shard's batch lines takes the exact shape the writer gives them and nothing
// else: each way a line can be malformed that a reader of that shape might let through is
// refused with the line's place, and the texts a batch may carry read back byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "base/study_input_error.h"
#include "model/year_array.h"
#include "scenario/force.h"
#include "study_output/shard_file.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;

BatchRecord record_with(std::optional<std::string> error, bool projection) {
  BatchRecord record;
  record.batch = 3;
  record.set = 2;
  record.replicate = 1;
  record.seed = 77;
  record.result.n_sim = 1;
  record.result.n_ini = 20;
  record.result.draws = 9;
  record.result.error = std::move(error);
  record.result.sizes.assign(MAX_YEARS, 5);
  if (projection) {
    ProjectionFigures figures;
    figures.growth = DeterministicGrowth{1.5, std::nullopt, 0.25, 4.0};
    figures.n_equilibrium = 120.5;
    record.result.projection = figures;
  }
  return record;
}

// The line without its newline.
std::string line_of(const BatchRecord& record) {
  std::string line = shard_batch_line(record);
  line.pop_back();
  return line;
}

std::string replaced(std::string line, const std::string& from, const std::string& to) {
  const std::size_t at = line.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) line.replace(at, from.size(), to);
  return line;
}

// A tally of zeros: the years and every force measure's count, `more` entries more.
std::string tally(int more) {
  std::string text = "\"scenario_tally\":[0";
  for (int k = 0; k < static_cast<int>(force_measures().size()) + more; ++k) text += ",0";
  return text + "]";
}

TEST(ShardBatchReader, ALineMalformedInAnyWayIsRefusedWithItsPlace) {
  const std::string plain = line_of(record_with(std::nullopt, false));
  const std::string projected = line_of(record_with(std::string("ok"), true));
  ASSERT_THAT(plain, HasSubstr("{\"batch\":3,\"draws\":9,\"error\":null,\"n_ini\":20,"));
  ASSERT_THAT(projected, HasSubstr("\"r\":null,\"r0\":\"0.25\""));
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"a blank between key and value", replaced(plain, "\"batch\":3", "\"batch\": 3")},
      {"a blank before the line", " " + plain},
      {"keys in another order",
       replaced(plain, "{\"batch\":3,\"draws\":9,", "{\"draws\":9,\"batch\":3,")},
      {"a key missing", replaced(plain, "\"draws\":9,", "")},
      {"a key more", replaced(plain, "\"error\":null,", "\"error\":null,\"extra\":1,")},
      {"a key twice", replaced(plain, "\"draws\":9,", "\"draws\":9,\"draws\":9,")},
      {"something after the object", plain + "x"},
      {"a second object", plain + "{}"},
      {"a leading zero", replaced(plain, "\"batch\":3", "\"batch\":03")},
      {"a plus sign", replaced(plain, "\"batch\":3", "\"batch\":+3")},
      {"an exponent", replaced(plain, "\"draws\":9", "\"draws\":9e0")},
      {"a fraction", replaced(plain, "\"n_ini\":20", "\"n_ini\":20.0")},
      {"negative draws", replaced(plain, "\"draws\":9", "\"draws\":-9")},
      {"draws past 64 bits", replaced(plain, "\"draws\":9", "\"draws\":18446744073709551616")},
      {"a seed past 32 bits", replaced(plain, "\"seed\":77", "\"seed\":4294967296")},
      {"a set as text", replaced(plain, "\"set\":2", "\"set\":\"2\"")},
      {"a replicate as null", replaced(plain, "\"replicate\":1", "\"replicate\":null")},
      {"a tally one short", replaced(plain, tally(0), tally(-1))},
      {"a tally one long", replaced(plain, tally(0), tally(1))},
      {"an empty size", replaced(plain, "\"sizes\":[5,5", "\"sizes\":[5,,5")},
      {"a size with a leading zero", replaced(plain, "\"sizes\":[5,", "\"sizes\":[05,")},
      {"a size of minus zero", replaced(plain, "\"sizes\":[5,", "\"sizes\":[-0,")},
      {"a size of eleven digits", replaced(plain, "\"sizes\":[5,", "\"sizes\":[10000000005,")},
      {"a size past 32 bits", replaced(plain, "\"sizes\":[5,", "\"sizes\":[4294967301,")},
      {"a size with an exponent", replaced(plain, "\"sizes\":[5,", "\"sizes\":[5e0,")},
      {"a comma before the end", replaced(plain, "5]}", "5,]}")},
      {"sizes not an array", replaced(plain, "\"sizes\":[5,", "\"sizes\":{5,")},
      {"sizes cut short", plain.substr(0, plain.size() - 2) + "}"},
      {"an error as a number", replaced(plain, "\"error\":null", "\"error\":7")},
      {"an error not UTF-8", replaced(plain, "\"error\":null", "\"error\":\"a\xff\"")},
      {"an overlong UTF-8 form", replaced(plain, "\"error\":null", "\"error\":\"\xc0\xaf\"")},
      {"a surrogate in UTF-8", replaced(plain, "\"error\":null", "\"error\":\"\xed\xa0\x80\"")},
      {"a lone surrogate escape", replaced(plain, "\"error\":null", "\"error\":\"\\ud800x\"")},
      {"a low surrogate first", replaced(plain, "\"error\":null", "\"error\":\"\\udc00\"")},
      {"an unknown escape", replaced(plain, "\"error\":null", "\"error\":\"\\x41\"")},
      {"a short \\u escape", replaced(plain, "\"error\":null", "\"error\":\"\\u41\"")},
      {"a raw control character", replaced(plain, "\"error\":null", "\"error\":\"a\tb\"")},
      {"a string without its end", replaced(plain, "\"error\":null", "\"error\":\"abc")},
      {"nul for null", replaced(plain, "\"error\":null", "\"error\":nul")},
      {"a projection as a number", replaced(projected, "\"lambda\":\"1.5\"", "\"lambda\":1.5")},
      {"a projection text that is no number",
       replaced(projected, "\"lambda\":\"1.5\"", "\"lambda\":\"1.5x\"")},
      {"a projection without its growth",
       replaced(projected, "\"growth\":{", "\"growth\":null,\"x\":{")},
      {"a blank projection text", replaced(projected, "\"r0\":\"0.25\"", "\"r0\":\"\"")},
      // The writer gives null for a figure that is not finite, never a text of one.
      {"lambda as nan", replaced(projected, "\"lambda\":\"1.5\"", "\"lambda\":\"nan\"")},
      {"R0 as inf", replaced(projected, "\"r0\":\"0.25\"", "\"r0\":\"inf\"")},
      {"the generation time as -inf",
       replaced(projected, "\"generation_time\":\"4\"", "\"generation_time\":\"-inf\"")},
      {"the equilibrium as nan",
       replaced(projected, "\"n_equilibrium\":\"120.5\"", "\"n_equilibrium\":\"nan\"")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      (void)read_shard_batch(c.line, "shard-3.jsonl:9");
      ADD_FAILURE() << "read: " << c.line.substr(0, 120);
    } catch (const StudyInputError& error) {
      EXPECT_THAT(error.what(), HasSubstr("shard-3.jsonl:9: not a batch of a shard file"));
    }
  }
}

// Cut anywhere, a line is refused: a killed shard's last line is never taken for a batch.
TEST(ShardBatchReader, ALineCutAnywhereIsRefused) {
  for (const std::string& line : {line_of(record_with(std::nullopt, false)),
                                  line_of(record_with(std::string("\"é\"\n"), true))}) {
    for (std::size_t length = 0; length < line.size(); ++length)
      EXPECT_THROW((void)read_shard_batch(line.substr(0, length), "f:2"), StudyInputError)
          << length;
    EXPECT_NO_THROW((void)read_shard_batch(line, "f:2"));
  }
}

// Every text an error message may hold reads back as it was: quotes, backslashes, control
// characters (written as escapes), characters beyond ASCII and beyond the basic plane. A text
// that was not UTF-8 was written with U+FFFD in its place, and reads back so.
TEST(ShardBatchReader, AnErrorsTextReadsBackByteForByte) {
  const struct {
    std::string written, read;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\"quoted\" \\ back/slash", "\"quoted\" \\ back/slash"},
      {std::string("nul\0, bell\a, tab\t, \x1f", 20),
       std::string("nul\0, bell\a, tab\t, \x1f", 20)},
      {"N_INI: «é» ≠ 3 \xf0\x9f\x90\xbe", "N_INI: «é» ≠ 3 \xf0\x9f\x90\xbe"},
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    const ShardBatch batch = read_shard_batch(line_of(record_with(c.written, false)), "f:2");
    EXPECT_EQ(batch.result.error, c.read);
  }
  // Escapes the writer does not use but JSON allows: a surrogate pair, \/ and \u00e9.
  const std::string line =
      replaced(line_of(record_with(std::string("x"), false)), "\"error\":\"x\"",
               "\"error\":\"\\ud83d\\udc3e\\/\\u00e9\\u0041\"");
  EXPECT_EQ(read_shard_batch(line, "f:2").result.error,
            "\xf0\x9f\x90\xbe/\xc3\xa9"
            "A");
}

// The writer's line with its newline, or blanks after it, is still the batch.
TEST(ShardBatchReader, BlanksAfterTheLineAreAllowed) {
  const BatchRecord record = record_with(std::string("e"), true);
  for (const char* tail : {"", "\n", " \r\n", "\t"}) {
    const ShardBatch batch = read_shard_batch(line_of(record) + tail, "f:2");
    EXPECT_EQ(batch.batch, 3);
    EXPECT_EQ(batch.result.sizes, record.result.sizes);
    ASSERT_TRUE(batch.result.projection && batch.result.projection->growth);
    EXPECT_EQ(batch.result.projection->growth->lambda, 1.5);
    // With lambda > 0 there is always a ln lambda: written as null, it was not finite.
    ASSERT_TRUE(batch.result.projection->growth->r);
    EXPECT_TRUE(std::isnan(*batch.result.projection->growth->r));
    EXPECT_EQ(batch.result.projection->n_equilibrium, 120.5);
  }
}

}  // namespace
}  // namespace zentrel
