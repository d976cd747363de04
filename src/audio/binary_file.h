// A buffered file of raw bytes, whose fields are read and written in an explicit byte order.
// Every transfer is true only when the whole item went through.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

namespace narrex {

class BinaryFile {
 public:
  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile() { close(); }

  // For reading.
  bool open(const char* path);
  // For writing; an existing file is emptied.
  bool create(const char* path);
  // These two are false when any write since the file was opened has been lost.
  bool flush();
  bool close();

  bool seek(std::uint64_t offset);
  // In bytes, 0 when it cannot be told. Moves to the end of the file.
  std::uint64_t size();

  bool write(std::span<const std::byte> bytes);
  // Returns the number of bytes read.
  std::size_t read(std::span<std::byte> bytes);

  bool write_text(std::string_view text) { return write(std::as_bytes(std::span(text))); }
  bool write_zeros(std::uint64_t count);
  // A tag is four characters. The second form tells whether the next one is `expected`.
  bool read_tag(std::array<char, 4>& tag);
  bool read_tag(std::string_view expected);

  template <typename T>
  bool write_le(T value) {
    return write_field(value, std::endian::little);
  }
  template <typename T>
  bool write_be(T value) {
    return write_field(value, std::endian::big);
  }
  template <typename T>
  bool read_le(T& value) {
    return read_field(value, std::endian::little);
  }
  template <typename T>
  bool read_be(T& value) {
    return read_field(value, std::endian::big);
  }

 private:
  template <typename T>
  bool write_field(T value, std::endian order) {
    auto bytes = std::bit_cast<std::array<std::byte, sizeof(T)>>(value);
    if (order != std::endian::native) std::ranges::reverse(bytes);
    return write(bytes);
  }

  template <typename T>
  bool read_field(T& value, std::endian order) {
    std::array<std::byte, sizeof(T)> bytes;
    if (read(bytes) != bytes.size()) return false;
    if (order != std::endian::native) std::ranges::reverse(bytes);
    value = std::bit_cast<T>(bytes);
    return true;
  }

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> write_buffer_;
};

}  // namespace narrex
