// The user dictionaries, as the engine meets them: the input is split into maindict.txt and rootdict.txt, which a
// restart loads, and then both are read to the engine as text. A faulty file may be refused, and then nothing else.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "narrex/narrex.h"
#include "support/test_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace narrex;
  static const bool started = (fuzz::scratch_directory(), narrexStart() == 0);
  if (!started) fuzz::fault("the engine does not start", {});
  if (size == 0) return 0;

  const std::span<const std::uint8_t> input(data, size);
  const std::size_t split = 1 + data[0] % size;
  fuzz::write_file("maindict.txt", input.subspan(1, split - 1));
  fuzz::write_file("rootdict.txt", input.subspan(split));

  TestPlatform::fresh();
  if (narrexFlush(0) != 0) {
    if (narrexGetLastError(nullptr, nullptr) != NARREX_ERROR_RULES) fuzz::fault("a refusal with the wrong code", input);
    return 0;
  }
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::ranges::replace(text, '\0', ' ');
  const bool spoken = narrexProcessRemaining(("`ef0 `espr1 " + text).c_str()) == 0;
  fuzz::read_transcription();
  if (!spoken) {
    fuzz::fault("error " + std::to_string(narrexGetLastError(nullptr, nullptr)) + " in the text", input);
  }
  return 0;
}
