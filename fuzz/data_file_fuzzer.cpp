// The data file: whatever its bytes, it loads or is refused with a report, and what loads answers lookups.

#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "runtime/dictionary/dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace narrex;
  fuzz::scratch_directory();
  fuzz::write_file("fuzzed.nxd", {data, size});
  if (dictinit(kDataFileLayout, "fuzzed.nxd")) {
    for (const char* word : {"the", "cat", "zzzz", "", "a"}) {
      for (std::size_t d = 0; d < kDictionaryCount; ++d) find_dict(static_cast<Dictionary>(d), word);
      for (std::size_t t = 0; t < kWordTableCount; ++t) find_table(static_cast<WordTable>(t), word);
    }
  }
  return 0;
}
