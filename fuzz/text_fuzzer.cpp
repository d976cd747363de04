// Host text through the whole engine, inline commands and phonetic input included, on a virtual sound card. The first
// byte chooses the voice and whether the engine speaks word by word or by the sentence; the rest is the text.
//
// No text may make the engine fail: any error that the rules report silences it until a restart.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "narrex/narrex.h"
#include "runtime/io/logical_file.h"
#include "support/test_platform.h"

namespace {

using namespace narrex;

// Keeps what the engine reports, for the message of a fault.
class Diagnostics : public Device {
 public:
  explicit Diagnostics(std::string& text) : Device("diagnostics"), text_(text) {}
  bool write(std::string_view text, bool /*flush*/) override {
    text_ += text;
    return true;
  }

 private:
  std::string& text_;
};

std::string diagnostics;

void start_engine() {
  fuzz::scratch_directory();
  if (narrexStart() != 0) fuzz::fault("the engine does not start", {});
  lfile_attach(Lfile::cmdout, std::make_unique<Diagnostics>(diagnostics), OpenMode::output);
  lfile_attach(Lfile::pgmout, std::make_unique<Diagnostics>(diagnostics), OpenMode::output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = (start_engine(), true);
  (void)started;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data, size);

  std::string text = "`v" + std::to_string(1 + (data[0] >> 1) % 8) + (data[0] & 1 ? " `dbgww0 " : " ");
  text.append(reinterpret_cast<const char*>(data + 1), size - 1);
  std::ranges::replace(text, '\0', ' ');

  TestPlatform::fresh();
  diagnostics.clear();
  if (narrexFlush(0) != 0) fuzz::fault("the engine does not restart", input);
  if (narrexProcessRemaining(text.c_str()) != 0) {
    fuzz::fault("error " + std::to_string(narrexGetLastError(nullptr, nullptr)) + ": " + diagnostics, input);
  }
  return 0;
}
