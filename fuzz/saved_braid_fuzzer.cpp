// Saved braids: whatever the file holds, it is refused with a report or restored, and a restored braid saves and
// restores again.

#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "runtime/inspect/saved_braid.h"
#include "runtime/start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace narrex;
  static const bool started = (fuzz::scratch_directory(), rt_start());
  if (!started) fuzz::fault("the run time does not start", {});

  fuzz::write_file("fuzzed.braid", {data, size});
  if (vrestore_braid("fuzzed.braid")) {
    if (!vsave_braid("again.braid")) fuzz::fault("a restored braid cannot be saved", {data, size});
    if (!vrestore_braid("again.braid")) fuzz::fault("a saved braid cannot be restored", {data, size});
  }
  return 0;
}
