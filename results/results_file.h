#pragma once

// The results file variable: a named text file written through a 256-byte buffer. Every
// operation is checked at once; the first failure throws InOutError with the code and message
// the user sees ("File not found", "Access denied", "Disk Full", ...).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zentrel {

class ResultsFile {
 public:
  static constexpr std::size_t kBufferSize = 256;

  ResultsFile() = default;
  ResultsFile(const ResultsFile&) = delete;
  ResultsFile& operator=(const ResultsFile&) = delete;
  // Releases a handle still held, dropping unwritten bytes.
  ~ResultsFile();

  // Binds the variable to `name` (resolved against the working directory at each opening), then
  // creates the file or truncates it to empty. The file is left open for writing. A handle still
  // held from an earlier batch that an error ended is released first, unwritten bytes dropped.
  void truncate(const std::string& name);
  // Closes the file first if it is still open; then opens the existing file for writing at its
  // end. Never creates it: a file removed since the truncation gives "File not found".
  void open_for_appending();
  // Appends to the buffer; a full buffer goes to the operating system in one write. On a failed
  // write the buffered bytes are dropped and the file stays open. Writing to a closed variable
  // raises "Invalid file handle", as does closing one.
  void write(std::string_view bytes);
  // Hands over the buffered bytes and releases the handle. The handle is released and the
  // variable closed even when handing over fails.
  void close();
  // Releases the handle without handing over the buffer and without raising anything: used when
  // an error has already ended the batch, so that no handle leaks.
  void release() noexcept;

  bool is_open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

 private:
  void flush_buffer();

  std::string name_;
  int fd_ = -1;
  std::array<char, kBufferSize> buffer_{};
  std::size_t fill_ = 0;
};

}  // namespace zentrel
