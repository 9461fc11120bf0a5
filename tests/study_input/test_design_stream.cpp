// A design given as a stream (a FIFO here, as a pipe or `<(...)` would be) is read once, copied
// whole first: it gives the sets a file of its bytes gives, and one with too many rows is refused
// by the count at the same place, before any row is read.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "base/study_input_error.h"
#include "study_input/design_file.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

class DesignStream : public ::testing::Test {
 protected:
  // Reads `bytes` through a FIFO, written by another thread; the message of a refusal, without
  // the path and its colon, or "no error".
  std::string read_through_fifo(const std::string& bytes, StudySets* sets = nullptr,
                                std::size_t max_sets = kMaxSets) {
    const std::string fifo = dir_.file("design.fifo");
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
    std::string outcome = "no error";
    try {
      StudySets read = read_design_file(fifo, SetTexts{}, max_sets);
      if (sets != nullptr) *sets = std::move(read);
    } catch (const StudyInputError& error) {
      outcome = std::string(error.what()).substr(fifo.size() + 1);
    }
    writer.join();
    return outcome;
  }

  testing::TempDir dir_;
};

TEST_F(DesignStream, GivesTheSetsOfAFileOfItsBytes) {
  const std::string bytes = "n-ini,harvest-years,harvest-females\n12,\"10,20\",1\n 40 ,none,0\n";
  const std::string file = dir_.file("design.csv");
  std::ofstream(file, std::ios::binary) << bytes;
  const StudySets from_file = read_design_file(file, SetTexts{});
  StudySets from_stream;
  ASSERT_EQ(read_through_fifo(bytes, &from_stream), "no error");
  EXPECT_EQ(from_stream.sets, from_file.sets);
  EXPECT_EQ(from_stream.scenarios, from_file.scenarios);
  ASSERT_EQ(from_stream.sets.size(), 2u);
  EXPECT_EQ(from_stream.sets[1][Parameter::N_INI], "40");
}

// Counted before any row is read: the count comes before the first row's fault.
TEST_F(DesignStream, CountsItsRowsBeforeItReadsOne) {
  EXPECT_EQ(read_through_fifo("harvest-years,n-sim\n\"0\",1\n1\n  \"3,\n4\",1\n", nullptr, 2),
            "4:3: more than 2 rows; a study runs at most 1000000 batches (sets times replicates): "
            "here at most 2 sets");
}

TEST_F(DesignStream, RefusesAMillionRowsAndOneByTheCount) {
  std::string bytes = "n-sim,harvest-years\n";
  for (std::size_t i = 0; i <= kMaxSets; ++i) bytes += "2,\"10,20\"\n";
  EXPECT_EQ(read_through_fifo(bytes),
            "1000002:1: more than 1000000 rows; a study runs at most 1000000 batches (sets times "
            "replicates)");
}

}  // namespace
}  // namespace zentrel
