// The mapping from operating-system error numbers to the codes and messages the user sees.

#include "results/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zentrel {
namespace {

struct ErrnoCase {
  int errno_value;
  int code;
  std::string message;
};

class IoErrorMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(IoErrorMapping, ThrowsTheCodeAndMessage) {
  const ErrnoCase& c = GetParam();
  EXPECT_EQ(io_error_code(c.errno_value), c.code);
  try {
    throw_io_error(c.errno_value);
    FAIL() << "no error thrown";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

// The symbolic name of the errno value, so that a case can be picked by it.
std::string errno_case_name(const ::testing::TestParamInfo<ErrnoCase>& info) {
  const char* name = strerrorname_np(info.param.errno_value);
  return name ? name : "Errno" + std::to_string(info.param.errno_value);
}

INSTANTIATE_TEST_SUITE_P(
    NamedCodes, IoErrorMapping,
    ::testing::Values(
        ErrnoCase{ENOENT, 2, "File not found"}, ErrnoCase{ENOTDIR, 3, "Invalid filename"},
        ErrnoCase{ENAMETOOLONG, 3, "Invalid filename"}, ErrnoCase{ELOOP, 3, "Invalid filename"},
        ErrnoCase{EMFILE, 4, "Too many open files"}, ErrnoCase{ENFILE, 4, "Too many open files"},
        ErrnoCase{EACCES, 5, "Access denied"}, ErrnoCase{EPERM, 5, "Access denied"},
        ErrnoCase{EISDIR, 5, "Access denied"}, ErrnoCase{EROFS, 5, "Access denied"},
        ErrnoCase{ETXTBSY, 5, "Access denied"}, ErrnoCase{EBADF, 6, "Invalid file handle"},
        ErrnoCase{ENOSPC, 101, "Disk Full"}, ErrnoCase{EDQUOT, 101, "Disk Full"}),
    errno_case_name);

// Other numbers keep their own value as the code. Those whose number equals a named code (EIO is
// 5, ENXIO 6, ENETUNREACH 101) must not borrow that code's message; the device-error range 19
// to 31 is not shifted.
INSTANTIATE_TEST_SUITE_P(
    OtherNumbers, IoErrorMapping,
    ::testing::Values(ErrnoCase{EIO, EIO, "Unknown Run-Time error : 005"},
                      ErrnoCase{ENXIO, ENXIO, "Unknown Run-Time error : 006"},
                      ErrnoCase{ENETUNREACH, ENETUNREACH, "Unknown Run-Time error : 101"},
                      ErrnoCase{ENOMEM, ENOMEM, "Unknown Run-Time error : 012"},
                      ErrnoCase{ENODEV, ENODEV, "Unknown Run-Time error : 019"},
                      ErrnoCase{EFBIG, EFBIG, "Unknown Run-Time error : 027"},
                      ErrnoCase{1234, 1234, "Unknown Run-Time error : 1234"}),
    errno_case_name);

TEST(IoErrorMessage, NamesTheCodesOfTheTableAndNumbersTheRest) {
  EXPECT_EQ(io_error_message(2), "File not found");
  EXPECT_EQ(io_error_message(3), "Invalid filename");
  EXPECT_EQ(io_error_message(4), "Too many open files");
  EXPECT_EQ(io_error_message(5), "Access denied");
  EXPECT_EQ(io_error_message(6), "Invalid file handle");
  EXPECT_EQ(io_error_message(101), "Disk Full");
  EXPECT_EQ(io_error_message(7), "Unknown Run-Time error : 007");
  EXPECT_EQ(io_error_message(100), "Unknown Run-Time error : 100");
  EXPECT_EQ(io_error_message(150), "Unknown Run-Time error : 150");
}

TEST(IoErrorMessage, ShortWriteIsDiskFull) {
  try {
    throw_short_write();
    FAIL() << "no error thrown";
  } catch (const ModelError& error) {  // reported like every other batch-ending error
    const auto* io = dynamic_cast<const InOutError*>(&error);
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(io->code(), 101);
    EXPECT_STREQ(error.what(), "Disk Full");
  }
}

}  // namespace
}  // namespace zentrel
