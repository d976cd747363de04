// Host text through the whole engine, inline commands and phonetic input included, on a virtual sound card. The first
// byte chooses the voice, whether the engine speaks word by word or by the sentence, and how the text is handed over:
// in one call, or cut at its NUL bytes into calls that speak whole sentences, or that store the text first.
//
// No text may make the engine fail: any error that the rules report silences it until a restart. The one failure that
// text may ask for is running out of numbered sound files.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

enum class Handing { whole, sentences, stored };

// Every piece a call; the last call speaks what is left.
bool speak(Handing handing, const std::vector<std::string>& pieces) {
  if (handing == Handing::whole) return narrexProcessRemaining(pieces.front().c_str()) == 0;
  for (const std::string& piece : pieces) {
    const bool done = handing == Handing::sentences
                          ? narrexProcessSentences(piece.c_str()) == 0
                          : narrexProcessOneSentence(piece.c_str()) == 0 && narrexProcessSentences(nullptr) == 0;
    if (!done) return false;
  }
  return narrexProcessRemaining(nullptr) == 0;
}

// After the file numbered 999, or the trace numbered 1999, the engine says so and stops. That must be all it said.
bool files_ran_out() {
  if (narrexGetLastError(nullptr, nullptr) != NARREX_ERROR_RULES) return false;
  constexpr std::string_view kRanOut = "Error: RUNKLATT: No output file number is left after ";
  for (const std::string_view last : {"999.\n", "1999.\n"}) {
    const std::string report = std::string(kRanOut) + std::string(last);
    if (diagnostics.ends_with(report) && diagnostics.find(".\n") == diagnostics.size() - 2) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = (start_engine(), true);
  (void)started;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data, size);

  const std::string settings = "`v" + std::to_string(1 + ((data[0] >> 1) & 7)) + (data[0] & 1 ? " `dbgww0 " : " ");
  const auto handing = static_cast<Handing>((data[0] >> 4) % 3);
  std::vector<std::string> pieces{settings};
  for (const std::uint8_t byte : input.subspan(1)) {
    if (byte != '\0') {
      pieces.back() += static_cast<char>(byte);
    } else if (handing == Handing::whole) {
      pieces.back() += ' ';
    } else {
      pieces.emplace_back();
    }
  }

  TestPlatform::fresh();
  diagnostics.clear();
  if (narrexFlush(0) != 0) fuzz::fault("the engine does not restart", input);
  const bool spoken = speak(handing, pieces);
  fuzz::read_transcription();
  if (!spoken && !files_ran_out()) {
    fuzz::fault("error " + std::to_string(narrexGetLastError(nullptr, nullptr)) + ": " + diagnostics, input);
  }
  return 0;
}
