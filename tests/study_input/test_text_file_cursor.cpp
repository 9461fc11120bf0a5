// The cursor reads streams as well as files: a pipe named by /dev/fd/N, and standard input for
// "-", each front to back, with the places and the name its messages give.

#include "study_input/text_file_cursor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "base/study_input_error.h"
#include "study_input/design_file.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

// A pipe whose writer, on a thread of its own, writes `bytes` and closes its end; larger than a
// pipe's buffer, the bytes arrive while the reader reads.
class PipeWithWriter {
 public:
  explicit PipeWithWriter(std::string bytes) {
    std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early gives the writer EPIPE instead
    if (pipe(ends_) != 0) ADD_FAILURE() << "pipe failed";
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(ends_[1], bytes.data() + done, bytes.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
      }
      close(ends_[1]);
    });
  }
  ~PipeWithWriter() {
    close(ends_[0]);  // a writer still writing for a reader that stopped gets EPIPE and ends
    writer_.join();
  }
  int read_end() const { return ends_[0]; }

 private:
  int ends_[2] = {-1, -1};
  std::thread writer_;
};

// Standard input taken from `descriptor` for the life of the object.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(int descriptor) : saved_(dup(STDIN_FILENO)) {
    dup2(descriptor, STDIN_FILENO);
    std::clearerr(stdin);
  }
  ~StandardInputFrom() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
    std::clearerr(stdin);
  }

 private:
  int saved_;
};

std::string read_all(TextFileCursor& cursor) {
  std::string text;
  for (int byte = cursor.get(); byte != TextFileCursor::kEnd; byte = cursor.get())
    text.push_back(static_cast<char>(byte));
  return text;
}

std::string long_design() {
  std::string design = "n_ini\n";
  for (int i = 1; i <= 50'000; ++i) design += std::to_string(i) + "\n";  // past a pipe's buffer
  return design;
}

TEST(TextFileCursor, ReadsAPipeNamedByItsDescriptor) {
  const std::string bytes = long_design();
  PipeWithWriter pipe(bytes);
  TextFileCursor cursor("/dev/fd/" + std::to_string(pipe.read_end()));
  EXPECT_EQ(read_all(cursor), bytes);
  EXPECT_EQ(cursor.line(), 50'002);
}

TEST(TextFileCursor, ReadsStandardInputForADash) {
  PipeWithWriter pipe("\xEF\xBB\xBFn_ini\r\n5\r\n");
  StandardInputFrom input(pipe.read_end());
  TextFileCursor cursor("-");
  EXPECT_EQ(read_all(cursor), "n_ini\r\n5\r\n");  // without the byte-order mark
}

TEST(TextFileCursor, NamesStandardInputInItsMessages) {
  PipeWithWriter pipe("ab\n\xFF");
  StandardInputFrom input(pipe.read_end());
  TextFileCursor cursor("-");
  try {
    read_all(cursor);
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_STREQ(error.what(), "standard input:2:1: invalid UTF-8");
  }
}

TEST(TextFileCursor, QuotesALongPathInPart) {
  const std::string path = "/no/such/" + std::string(1000, 'd');
  try {
    TextFileCursor cursor(path);
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(std::string(error.what()),
              path.substr(0, 80) + "\xe2\x80\xa6: cannot be opened: No such file or directory");
  }
}

TEST(DesignFromAStream, GivesTheSetsOfAPipeAndOfStandardInput) {
  {
    PipeWithWriter pipe(long_design());
    const ParameterSets sets =
        read_design_file("/dev/fd/" + std::to_string(pipe.read_end()), initial_parameter_texts())
            .sets;
    ASSERT_EQ(sets.size(), 50'000u);
    EXPECT_EQ(sets.back()[Parameter::N_INI], "50000");
  }
  PipeWithWriter pipe("rmax\n0.5\n0.25\n");
  StandardInputFrom input(pipe.read_end());
  const ParameterSets sets = read_design_file("-", initial_parameter_texts()).sets;
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[1][Parameter::REP_PROB], "0.25");
}

TEST(DesignFromAStream, StopsReadingAtTheRowTooMany) {
  // The writer would write far more than the limit; the reader stops at its third row.
  PipeWithWriter pipe(long_design());
  StandardInputFrom input(pipe.read_end());
  try {
    static_cast<void>(read_design_file("-", initial_parameter_texts(), 2));
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("standard input:4:1: more than 2 rows", 0), 0u)
        << error.what();
  }
}

}  // namespace
}  // namespace zentrel
