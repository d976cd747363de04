/*
 * Wraps one C stream. Opening or creating first closes the file held before, so one object can
 * serve several files in turn. Apart from open, create and close, the methods hand the stream
 * straight to the C library and so need an open file.
 */
#include "audio/binary_file.h"

#include <limits>
#include <new>
#include <utility>

namespace narrex {
namespace {

// Three seconds of speech: most sentences reach the disk in one or two writes.
constexpr std::size_t kWriteBufferBytes = 64 * 1024;

}  // namespace

bool BinaryFile::open(const char* path) {
  close();
  file_ = std::fopen(path, "rb");
  return file_ != nullptr;
}

bool BinaryFile::create(const char* path) {
  close();
  file_ = std::fopen(path, "wb");
  if (!file_) return false;
  write_buffer_.reset(new (std::nothrow) char[kWriteBufferBytes]);
  // The buffer has to be set before any other operation on the stream. If there is no memory for
  // it, the stream keeps its default one.
  if (write_buffer_) std::setvbuf(file_, write_buffer_.get(), _IOFBF, kWriteBufferBytes);
  return true;
}

bool BinaryFile::flush() { return std::fflush(file_) == 0 && !std::ferror(file_); }

bool BinaryFile::close() {
  if (!file_) return true;
  // The error mark is read first, since fclose ends the stream. The exchange leaves null, so a
  // second close, such as the destructor's, does nothing.
  const bool intact = !std::ferror(file_);
  return std::fclose(std::exchange(file_, nullptr)) == 0 && intact;
}

bool BinaryFile::seek(std::uint64_t offset) {
  // Where long has 32 bits, an offset of 2 GiB or more is refused here rather than wrapped by the
  // cast.
  return std::cmp_less_equal(offset, std::numeric_limits<long>::max()) &&
         std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

std::uint64_t BinaryFile::size() {
  if (std::fseek(file_, 0, SEEK_END) != 0) return 0;
  return static_cast<std::uint64_t>(std::max(std::ftell(file_), 0L));
}

bool BinaryFile::write(std::span<const std::byte> bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

std::size_t BinaryFile::read(std::span<std::byte> bytes) { return std::fread(bytes.data(), 1, bytes.size(), file_); }

bool BinaryFile::write_zeros(std::uint64_t count) {
  for (; count > 0; --count) {
    if (std::fputc(0, file_) == EOF) return false;
  }
  return true;
}

bool BinaryFile::read_tag(std::array<char, 4>& tag) {
  return read(std::as_writable_bytes(std::span(tag))) == tag.size();
}

bool BinaryFile::read_tag(std::string_view expected) {
  std::array<char, 4> tag;
  return read_tag(tag) && std::ranges::equal(tag, expected);
}

}  // namespace narrex
