#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace narrex::fuzz {

const std::filesystem::path& scratch_directory() {
  static const std::filesystem::path directory = [] {
    std::random_device random;
    std::filesystem::path path;
    do {
      path = std::filesystem::temp_directory_path() / ("narrex-fuzz-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path));
    for (const char* name : {"narrex32.nxd", "maindict.txt", "rootdict.txt"})
      std::filesystem::copy_file(std::filesystem::path(NARREX_DIST) / name, path / name);
    std::filesystem::current_path(path);
    return path;
  }();
  return directory;
}

void write_file(const std::filesystem::path& name, std::span<const std::uint8_t> bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) fault("cannot write " + name.string(), bytes);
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
