#include "fuzz_support.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "narrex/narrex.h"

namespace narrex::fuzz {

namespace {

std::filesystem::path make_scratch_directory() {
  std::random_device random;
  std::filesystem::path path;
  do {
    path = std::filesystem::temp_directory_path() / ("narrex-fuzz-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path));
  for (const char* name : {"narrex32.nxd", "maindict.txt", "rootdict.txt"})
    std::filesystem::copy_file(std::filesystem::path(NARREX_DIST) / name, path / name);
  std::filesystem::current_path(path);
  return path;
}

void remove_scratch_directory() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_directory(), ignored);
}

}  // namespace

const std::filesystem::path& scratch_directory() {
  static const std::filesystem::path directory = make_scratch_directory();
  // Registered after the path, so that it runs before the path is destroyed.
  static const bool removed_at_exit = std::atexit(remove_scratch_directory) == 0;
  (void)removed_at_exit;
  return directory;
}

void write_file(const std::filesystem::path& name, std::span<const std::uint8_t> bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) fault("cannot write " + name.string(), bytes);
}

void read_transcription() {
  std::array<char, 512> block;
  int count = 0;
  do {
    narrexReadPhonemes(block.data(), block.size() - 1, &count);
  } while (count > 0);
}

void fault(std::string_view what, std::span<const std::uint8_t> input) {
  std::fprintf(stderr, "fault: %.*s\ninput of %zu bytes: \"", static_cast<int>(what.size()), what.data(), input.size());
  for (const std::uint8_t byte : input) {
    if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", byte);
    }
  }
  std::fputs("\"\n", stderr);
  std::abort();
}

}  // namespace narrex::fuzz
