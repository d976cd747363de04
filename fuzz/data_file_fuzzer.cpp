// The data file: whatever its bytes, it loads or is refused with a report, and what loads answers lookups.
//
// A file of random bytes is refused at its first bytes, so most inputs change the file that the build made instead.
// The first byte chooses how: 0 writes the bytes after the next four over the file, at the place that those four give;
// 1 cuts the file at that place; anything else makes the rest of the input the whole file.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "runtime/dictionary/dictionary.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes& built_file() {
  static const Bytes bytes = [] {
    std::ifstream file(narrex::fuzz::scratch_directory() / "narrex32.nxd", std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(file), {}};
  }();
  return bytes;
}

Bytes file_of(std::span<const std::uint8_t> input) {
  if (input.size() < 5 || input[0] > 1) return Bytes(input.begin() + (input.empty() ? 0 : 1), input.end());
  Bytes bytes = built_file();
  std::uint32_t place = 0;
  for (std::size_t i = 4; i >= 1; --i) place = place << 8 | input[i];
  const std::size_t at = place % (bytes.size() + 1);
  const std::span<const std::uint8_t> patch = input.subspan(5);
  if (input[0] == 1) {
    bytes.resize(at);
  } else {
    bytes.resize(std::max(bytes.size(), at + patch.size()));
    std::ranges::copy(patch, bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace narrex;
  fuzz::scratch_directory();
  fuzz::write_file("fuzzed.nxd", file_of({data, size}));
  if (dictinit(kDataFileLayout, "fuzzed.nxd")) {
    for (const char* word : {"the", "cat", "zzzz", "", "a"}) {
      for (std::size_t d = 0; d < kDictionaryCount; ++d) find_dict(static_cast<Dictionary>(d), word);
      for (std::size_t t = 0; t < kWordTableCount; ++t) find_table(static_cast<WordTable>(t), word);
    }
  }
  return 0;
}
