/*
 * Sets up the directory in which the fuzz targets work, filling it once with the built data files,
 * and gives them the means to write inputs, drain the transcription and report a fault.
 */
#include "fuzz_support.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "narrex/narrex.h"
#include "support/scratch_directory.h"

namespace narrex::fuzz {

const std::filesystem::path& scratch_directory() {
  // Its destructor removes it when the program ends normally; a fault ends the program without, and leaves the files.
  static const ScratchDirectory directory;
  static const bool filled = [] {
    for (const char* name : {"narrex32.nxd", "maindict.txt", "rootdict.txt"})
      std::filesystem::copy_file(std::filesystem::path(NARREX_DIST) / name, directory.path() / name);
    return true;
  }();
  (void)filled;
  return directory.path();
}

void write_file(const std::filesystem::path& name, std::span<const std::uint8_t> bytes) {
  narrex::write_file(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void read_transcription() {
  std::array<char, 512> block;
  int count = 0;
  do {
    // Asks for 511 characters, because the NUL after them needs the last byte. A count of 0 ends
    // the loop.
    narrexReadPhonemes(block.data(), block.size() - 1, &count);
  } while (count > 0);
}

void fault(std::string_view what, std::span<const std::uint8_t> input) {
  std::fprintf(stderr, "fault: %.*s\ninput of %zu bytes: \"", static_cast<int>(what.size()), what.data(), input.size());
  for (const std::uint8_t byte : input) {
    // Quotes and backslashes are escaped like unprintable bytes, a quote as \x22, so the closing
    // quote stays unambiguous.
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
