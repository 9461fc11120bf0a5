// The results file variable: its 256-byte buffer, its openings, and the error each failure
// raises together with what the file keeps afterwards.

#include "results/results_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/errors.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;

// One results file variable is taken through truncate, append, write, close and release, while the
// tests watch two things outside it: the size of the file on disk, which shows what has left the
// buffer, and the number of descriptors this process holds, which shows a leaked handle. Failures
// come from real obstacles in a temporary folder, such as links, FIFOs, permissions and a full
// device, and are matched by code and message. After a failure the tests also check whether the
// variable is open and, in several cases, that it can be used again.
std::string read_bytes(const fs::path& path) {
  return testing::read_file(path.string());
}

// The stream is a temporary, so it is flushed and closed before the function returns. Binary mode
// keeps "\r\n" as given, and earlier content is replaced.
void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Listing the folder opens a descriptor of its own, which is part of each count. Only differences
// between two counts mean anything.
int open_fd_count() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Runs `operation`, which must fail with `code` and `message`.
template <class Operation>
void expect_io_error(Operation operation, int code, const std::string& message) {
  // Only InOutError is caught; an exception of another type leaves the helper and fails the test.
  try {
    operation();
    // Unlike FAIL(), this does not return, so the calling test goes on to its remaining checks.
    ADD_FAILURE() << "no error for code " << code;
  } catch (const InOutError& error) {
    EXPECT_EQ(error.code(), code);
    EXPECT_EQ(std::string(error.what()), message);
  }
}

class ResultsFileTest : public ::testing::Test {
 protected:
  // release() rather than close(), because close() raises an error on a variable that is already
  // closed, as many tests leave it.
  void TearDown() override { file_.release(); }

  // Bytes still in the buffer are not counted, which is what makes the hand-over visible.
  std::uintmax_t size_on_disk() const { return fs::file_size(output_); }

  // The order matters: dir_ is initialised from temp_ and output_ from dir_. The file variable is
  // declared last and so destroyed before the folder object.
  testing::TempDir temp_;
  fs::path dir_ = temp_.path();
  fs::path output_ = dir_ / "output.txt";
  ResultsFile file_;
};

// The last field is the total rounded down to a multiple of 256: 1000 bytes give 3 * 256 = 768,
// and 255 give 0.
struct BufferCase {
  std::size_t total;
  std::size_t piece;  // bytes per write
  std::uintmax_t on_disk_before_close;
};

// The parameter interface is a separate base, since TestWithParam would bring in a second
// ::testing::Test beside the fixture's.
class ResultsFileBuffer : public ResultsFileTest,
                          public ::testing::WithParamInterface<BufferCase> {};

TEST_P(ResultsFileBuffer, HandsOverOnlyFullChunksUntilClose) {
  const BufferCase& c = GetParam();
  std::string content;
  // The 26-letter cycle does not divide 256, so consecutive chunks differ and a swapped or
  // repeated one would show.
  for (std::size_t i = 0; i < c.total; ++i) content += static_cast<char>('a' + i % 26);

  file_.truncate(output_);
  // substr shortens the last piece: 300 bytes by 7 end with a piece of 6. There the 37th write
  // covers bytes 252 to 258, so one write has to be split across two chunks.
  for (std::size_t at = 0; at < c.total; at += c.piece) file_.write(content.substr(at, c.piece));
  EXPECT_EQ(size_on_disk(), c.on_disk_before_close);
  file_.close();
  EXPECT_FALSE(file_.is_open());
  EXPECT_EQ(read_bytes(output_), content);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultsFileBuffer,
                         ::testing::Values(BufferCase{255, 255, 0}, BufferCase{256, 256, 256},
                                           BufferCase{300, 300, 256}, BufferCase{255, 1, 0},
                                           BufferCase{256, 1, 256}, BufferCase{300, 7, 256},
                                           BufferCase{600, 600, 512}, BufferCase{1000, 9, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.total) + "BytesBy" +
                                  std::to_string(info.param.piece);
                         });

// The 200 bytes stay below 256, so anything on disk before the close would have been caused by a
// line end.
TEST_F(ResultsFileTest, LineEndsPassUnchangedAndFlushNothing) {
  file_.truncate(output_);
  for (int i = 0; i < 25; ++i) file_.write("1 1 32\r\n");  // 200 bytes
  EXPECT_EQ(size_on_disk(), 0u);
  file_.close();
  std::string expected;
  for (int i = 0; i < 25; ++i) expected += "1 1 32\r\n";
  EXPECT_EQ(read_bytes(output_), expected);
}

TEST_F(ResultsFileTest, TruncateEmptiesAnExistingFileAtOnce) {
  write_bytes(output_, "previous batch\r\n");
  // The old content goes at the opening itself, not at the first write or the close.
  file_.truncate(output_);
  EXPECT_TRUE(file_.is_open());
  EXPECT_EQ(size_on_disk(), 0u);
  file_.close();
  EXPECT_EQ(size_on_disk(), 0u);
}

TEST_F(ResultsFileTest, OpenForAppendingAddsAfterEarlierRuns) {
  file_.truncate(output_);
  file_.open_for_appending();  // closes the truncated handle first
  file_.write("1 1 5\r\n");
  file_.close();
  // No name is passed: the variable keeps the one from the last truncate, even after a close.
  file_.open_for_appending();
  file_.write("2 1 6\r\n");
  file_.close();
  EXPECT_EQ(read_bytes(output_), "1 1 5\r\n2 1 6\r\n");
}

TEST_F(ResultsFileTest, RelativeNameIsResolvedInTheWorkingDirectory) {
  const fs::path before = fs::current_path();
  // The working directory belongs to the whole process, so it is put back on both the normal and
  // the failing path.
  fs::current_path(dir_);
  try {
    file_.truncate("output.txt");
    file_.write("x\r\n");
    file_.close();
  } catch (...) {
    fs::current_path(before);
    throw;
  }
  fs::current_path(before);
  EXPECT_EQ(read_bytes(output_), "x\r\n");
}

TEST_F(ResultsFileTest, ReleaseAndDestructorDropTheBufferAndTheHandle) {
  const int fds = open_fd_count();
  file_.truncate(output_);
  // Nine bytes do not fill the buffer, so a size of 0 afterwards proves that release() discards
  // them instead of writing them.
  file_.write("unwritten");
  file_.release();
  EXPECT_FALSE(file_.is_open());
  EXPECT_EQ(open_fd_count(), fds);
  EXPECT_EQ(size_on_disk(), 0u);
  {
    ResultsFile scoped;
    scoped.truncate(output_);
    scoped.write("unwritten");
  }
  EXPECT_EQ(open_fd_count(), fds);
  EXPECT_EQ(size_on_disk(), 0u);
}

TEST_F(ResultsFileTest, TruncateReusesNoHandleLeftOpenByAnEndedBatch) {
  const int fds = open_fd_count();
  file_.truncate(output_);
  file_.open_for_appending();
  file_.write("half a li");  // the batch ends here without a close
  file_.truncate(output_);
  // One more than at the start: of the three openings, only the latest still holds a handle.
  EXPECT_EQ(open_fd_count(), fds + 1);
  file_.close();
  EXPECT_EQ(open_fd_count(), fds);
  // Had the unfinished text stayed in the buffer, this close would have written it into the new
  // batch's file.
  EXPECT_EQ(size_on_disk(), 0u);
}

// Two ways to be closed are tried: never opened, and closed before.
TEST_F(ResultsFileTest, WriteOrCloseOnAClosedVariableIsAnInvalidHandle) {
  expect_io_error([&] { file_.write("x"); }, 6, "Invalid file handle");
  file_.truncate(output_);
  file_.close();
  expect_io_error([&] { file_.close(); }, 6, "Invalid file handle");
}

// `what` selects the branch in prepare() and also names the test, so its wording must match in
// both places. A text that no branch knows would set up no obstacle.
struct OpenFailureCase {
  const char* what;
  int code;
  const char* message;
};

class ResultsFileTruncateFailure : public ResultsFileTest,
                                   public ::testing::WithParamInterface<OpenFailureCase> {
 protected:
  // Builds the obstacle the case names and returns the name to truncate.
  fs::path prepare(const std::string& what) {
    if (what == "folder of that name") {
      fs::create_directory(output_);
    } else if (what == "path through a regular file") {
      write_bytes(dir_ / "plain", "");
      return dir_ / "plain" / "output.txt";
    } else if (what == "missing folder") {
      return dir_ / "missing" / "output.txt";
    } else if (what == "name too long") {
      // NAME_MAX limits a single path component, so one more character is just too long.
      return dir_ / std::string(NAME_MAX + 1, 'n');
    } else if (what == "symlink loop") {
      // The two links point at each other, so following either never reaches a file. A link may be
      // made before its target exists.
      fs::create_symlink(dir_ / "b", output_);
      fs::create_symlink(output_, dir_ / "b");
    }
    return output_;
  }
};

TEST_P(ResultsFileTruncateFailure, RaisesItsCodeAndLeavesTheVariableClosed) {
  const OpenFailureCase& c = GetParam();
  const fs::path name = prepare(c.what);
  // Counted after the obstacle is built, so that only truncate can change the number.
  const int fds = open_fd_count();
  expect_io_error([&] { file_.truncate(name); }, c.code, c.message);
  EXPECT_FALSE(file_.is_open());
  EXPECT_EQ(open_fd_count(), fds);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ResultsFileTruncateFailure,
    ::testing::Values(OpenFailureCase{"folder of that name", 5, "Access denied"},
                      OpenFailureCase{"path through a regular file", 3, "Invalid filename"},
                      OpenFailureCase{"missing folder", 2, "File not found"},
                      OpenFailureCase{"name too long", 3, "Invalid filename"},
                      OpenFailureCase{"symlink loop", 3, "Invalid filename"}),
    [](const auto& info) {
      // Test names cannot contain spaces: "missing folder" becomes missing_folder.
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(ResultsFileTest, ReadOnlyFolderOrFileIsAccessDeniedAndKeepsTheOldContent) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores permissions; the folder case covers code 5";
  write_bytes(output_, "previous\r\n");
  // First the file itself refuses writing; further down the file is gone and the folder refuses to
  // have one created.
  fs::permissions(output_, fs::perms::owner_read);
  expect_io_error([&] { file_.truncate(output_); }, 5, "Access denied");
  EXPECT_EQ(read_bytes(output_), "previous\r\n");

  fs::remove(output_);
  // The file has to be removed before this, as removal needs write permission on the folder. The
  // execute bit stays so that names inside can still be looked up.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  expect_io_error([&] { file_.truncate(output_); }, 5, "Access denied");
  EXPECT_FALSE(file_.is_open());
  EXPECT_FALSE(fs::exists(output_));
}

TEST_F(ResultsFileTest, FileRemovedBetweenRunsIsNotFoundAndNotRecreated) {
  file_.truncate(output_);
  file_.open_for_appending();
  file_.write("1 1 5\r\n");
  file_.close();
  fs::remove(output_);
  // Opening for appending does not create a file; only truncate does.
  expect_io_error([&] { file_.open_for_appending(); }, 2, "File not found");
  EXPECT_FALSE(file_.is_open());
  EXPECT_FALSE(fs::exists(output_));
  file_.truncate(output_);  // the next batch creates it anew
  file_.close();
  EXPECT_EQ(size_on_disk(), 0u);
}

TEST_F(ResultsFileTest, NoHandleLeftIsTooManyOpenFiles) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' own checks need free descriptors; the plain build runs this";
#endif
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup returns the lowest free number, so all lower ones are in use. If it is 7, a limit of 7
  // allows 0 to 6 and leaves none to open.
  const int lowest_free = dup(0);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowest_free);  // the next descriptor is out of reach
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  // The outcome is kept in locals and checked after the limit is restored, since reporting a
  // failure may itself need a descriptor.
  bool raised = false;
  int code = 0;
  std::string message;
  try {
    file_.truncate(output_);
  } catch (const InOutError& error) {
    raised = true;
    code = error.code();
    message = error.what();
  }
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_TRUE(raised);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(message, "Too many open files");
}

// A FIFO would block a plain open for ever (no reader) or swallow the runs (a reader): both are
// refused at once, without a byte written, as a folder of that name is.
class ResultsFileFifo : public ResultsFileTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(output_.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer.
    if (GetParam()) reader_ = ::open(output_.c_str(), O_RDONLY | O_NONBLOCK);
  }
  void TearDown() override {
    if (reader_ >= 0) {
      char byte;
      // read gives 0 only when the FIFO is empty and nobody has it open for writing. It runs
      // before the variable is released, so a write handle left behind would fail here too.
      EXPECT_EQ(::read(reader_, &byte, 1), 0) << "a byte reached the FIFO";
      ::close(reader_);
    }
    ResultsFileTest::TearDown();
  }
  int reader_ = -1;
};

TEST_P(ResultsFileFifo, TruncateIsAccessDeniedWithoutBlocking) {
  if (GetParam()) {
    // SetUp does not check its open, so a failed one is caught here.
    ASSERT_GE(reader_, 0);
  }
  const int fds = open_fd_count();
  expect_io_error([&] { file_.truncate(output_); }, 5, "Access denied");
  EXPECT_FALSE(file_.is_open());
  EXPECT_EQ(open_fd_count(), fds);
  // The FIFO must be refused, not replaced by a regular file.
  EXPECT_TRUE(fs::is_fifo(output_));
}

TEST_P(ResultsFileFifo, FifoPutInPlaceBetweenRunsIsAccessDenied) {
  const fs::path regular = dir_ / "regular.txt";
  file_.truncate(regular);
  file_.close();
  // A reader opened in SetUp stays attached to the FIFO under its new name, so the check in
  // TearDown still holds.
  fs::rename(output_, regular);  // the FIFO now bears the name the variable is bound to
  const int fds = open_fd_count();
  expect_io_error([&] { file_.open_for_appending(); }, 5, "Access denied");
  EXPECT_FALSE(file_.is_open());
  EXPECT_EQ(open_fd_count(), fds);
}

INSTANTIATE_TEST_SUITE_P(Readers, ResultsFileFifo, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "WithAReader" : "WithoutAReader");
});

TEST_F(ResultsFileTest, SymlinkToARegularFileAndACharacterDeviceStillWork) {
  // The target does not exist yet: truncate creates it through the link, and appending follows the
  // link as well.
  fs::create_symlink(dir_ / "target.txt", output_);
  file_.truncate(output_);
  file_.write("1 1 32\r\n");
  file_.close();
  file_.open_for_appending();
  file_.write("1 2 33\r\n");
  file_.close();
  EXPECT_EQ(read_bytes(dir_ / "target.txt"), "1 1 32\r\n1 2 33\r\n");
  EXPECT_TRUE(fs::is_symlink(output_));

  if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
  file_.truncate("/dev/null");
  // Three full chunks go out during the write, and the remaining 232 bytes at the close.
  file_.write(std::string(1000, 'x'));
  file_.close();
  EXPECT_FALSE(file_.is_open());
}

// /dev/full can be opened, but each write to it fails for lack of space. The link gives it the
// name the other tests use.
class ResultsFileDiskFull : public ResultsFileTest {
 protected:
  void SetUp() override {
    ResultsFileTest::SetUp();
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", output_);
  }
};

TEST_F(ResultsFileDiskFull, SurfacesAtTheWriteThatFillsTheBuffer) {
  file_.truncate(output_);
  // These 255 bytes stay in the buffer; the next single byte completes the chunk and meets the
  // error.
  file_.write(std::string(255, 'x'));
  expect_io_error([&] { file_.write("y"); }, 101, "Disk Full");
  EXPECT_TRUE(file_.is_open());
  file_.close();  // the failed chunk was dropped: nothing is left to hand over
  EXPECT_FALSE(file_.is_open());
}

TEST_F(ResultsFileDiskFull, SurfacesAtCloseWhichStillReleasesTheHandle) {
  const int fds = open_fd_count();
  file_.truncate(output_);
  // Eight bytes do not fill the buffer, so the device is first written to by close().
  file_.write("1 1 32\r\n");
  expect_io_error([&] { file_.close(); }, 101, "Disk Full");
  EXPECT_FALSE(file_.is_open());
  EXPECT_EQ(open_fd_count(), fds);
  // After the failed close the variable can be bound to another name and closes there without an
  // error.
  file_.truncate(dir_ / "elsewhere.txt");
  file_.close();
  EXPECT_EQ(open_fd_count(), fds);
}

}  // namespace
}  // namespace zentrel
