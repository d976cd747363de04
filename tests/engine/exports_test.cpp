// The engine as a host meets it: through the shared library.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

#include "narrex/messages.h"
#include "narrex/narrex.h"
#include "support/allocation_limit.h"
#include "support/distribution.h"
#include "support/loaded_library.h"

namespace narrex::test {
namespace {

namespace fs = std::filesystem;
using testing::ExitedWithCode;

// Commands put before a text whose phonemes are to be read back. They stay in force after the
// call: TheTranscriptionIsReadInPieces gives [1zip] in a later call without them and still reads
// it.
constexpr char kTranscribe[] = "`espr1 `esp0 ";
// The RIFF, format and data headers of a plain PCM file take 12 + 24 + 8 bytes, so a file of just
// this size holds no sound.
constexpr std::uintmax_t kWaveHeaderBytes = 44;

using Samples = std::vector<std::int16_t>;

// Samples per second of the files measured here. The helpers below derive their window lengths and
// lags from it, so their results hold only for sound of this rate.
constexpr int kRate = 11025;

// The samples of a raw file or of a WAVE file, without the silence that a device may put in front of them.
Samples samples_of(const fs::path& file, std::size_t header_bytes = 0) {
  const std::string bytes = read_file(file).substr(header_bytes);
  // An odd last byte is dropped. The bytes are copied as they are, so file and machine must agree
  // in byte order.
  Samples samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), 2 * samples.size());
  // A file of nothing but zeros gives an empty result.
  samples.erase(samples.begin(), std::ranges::find_if(samples, [](std::int16_t x) { return x != 0; }));
  return samples;
}

// The stretches of at least 20 ms in which the sound stays near zero, as [first, last) sample numbers.
std::vector<std::pair<std::size_t, std::size_t>> silences_in(const Samples& samples) {
  // 11025 / 50 = 220 samples.
  constexpr std::size_t kShortest = kRate / 50;
  std::vector<std::pair<std::size_t, std::size_t>> silences;
  std::size_t start = 0;
  // The loop takes one step past the end, so that a quiet stretch reaching the last sample is
  // recorded too. The size is tested before the sample is read.
  for (std::size_t i = 0; i <= samples.size(); ++i) {
    if (i < samples.size() && std::abs(samples[i]) <= 30) continue;
    if (i - start >= kShortest) silences.emplace_back(start, i);
    // A loud sample ends the stretch and the next may begin right behind it. With samples 0 to 299
    // quiet and 300 loud, [0, 300) is recorded and start becomes 301.
    start = i + 1;
  }
  return silences;
}

// A click shows as a jump between neighbouring samples. The difference is taken as int, so even
// -32768 to 32767 does not overflow; fewer than two samples give 0.
int largest_step(const Samples& samples) {
  int step = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
  return step;
}

// The pitch in Hz of each voiced 40 ms, by the lag of the strongest autocorrelation between 60 and 300 Hz.
std::vector<double> pitches_in(const Samples& samples) {
  constexpr std::size_t kWindow = kRate / 25;
  std::vector<double> pitches;
  // The second window is kept free for the lags: a correlation reads up to 183 samples past its
  // own window of 441.
  for (std::size_t start = 0; start + 2 * kWindow < samples.size(); start += kWindow) {
    const auto correlation = [&](std::size_t lag) {
      double sum = 0;
      for (std::size_t i = start; i < start + kWindow; ++i) sum += static_cast<double>(samples[i]) * samples[i + lag];
      return sum;
    };
    const double energy = correlation(0);
    double best = 0;
    std::size_t best_lag = 0;
    // The lags run from 11025 / 300 = 36 to 11025 / 60 = 183 samples; a best lag of 100 means 110
    // Hz.
    for (std::size_t lag = kRate / 300; lag <= kRate / 60; ++lag) {
      // Only a larger value replaces the best, so of equal peaks the shortest lag, and with it the
      // highest pitch, is kept.
      if (const double value = correlation(lag); value > best) std::tie(best, best_lag) = std::tie(value, lag);
    }
    // The window must be loud, with a root mean square above 500, and must repeat itself with over
    // 60% of its energy. This leaves out silence and noise, which have no pitch.
    if (energy > static_cast<double>(kWindow) * 500 * 500 && best > 0.6 * energy)
      pitches.push_back(kRate / static_cast<double>(best_lag));
  }
  return pitches;
}

// An engine starts only once, so each test loads a copy of the library for itself.
class Exports : public testing::Test, protected Distribution, protected LoadedLibrary {
  // Runs while the bases are being constructed, after Distribution and before LoadedLibrary, so
  // the data files and the copy are in place when the library is loaded. It is static because the
  // object is not complete by then.
  static fs::path copy() {
    copy_data_files();
    fs::copy(built("libnarrex32.so"), "copy.so");
    return "copy.so";
  }

 protected:
  Exports() : LoadedLibrary(copy()) {}
  // The body runs before the bases are destroyed, so the engine is closed while LoadedLibrary and
  // the files still exist.
  ~Exports() override { narrexClose(); }

  // The error code behind a call's result.
  int code(int result) const {
    // The calls themselves return just 0 or 1. The stored error is not cleared by reading it, nor
    // by a later text that succeeds, so after an error a test needs a restart or narrexFlush(0)
    // before it can expect NARREX_OK.
    const int error = narrexGetLastError(nullptr, nullptr);
    EXPECT_EQ(result, error == NARREX_OK ? 0 : 1);
    return error;
  }

  // Reading takes the phonemes out of the engine. max does not count the terminator, hence 999 for
  // a buffer of 1000. The engine must have been started: before that the call leaves the buffer
  // untouched, and it would have no terminator.
  std::string read_phonemes(int max = 999) const {
    std::array<char, 1000> buffer;
    buffer.fill('?');
    int count = -1;
    narrexReadPhonemes(buffer.data(), max, &count);
    EXPECT_EQ(count, static_cast<int>(std::string_view(buffer.data()).size()));
    return buffer.data();
  }

  // Returns everything unread, also from earlier calls. The result of the call is dropped, so a
  // test that cares about an error asks for it afterwards.
  std::string transcribe(const std::string& text) const {
    narrexProcessRemaining((kTranscribe + text).c_str());
    return read_phonemes();
  }

  // Has a message do something, at the first dispatch at which the condition holds.
  void when(const std::function<bool()>& condition, const std::function<void()>& action) {
    // While the condition is false the message posts itself again and so looks once per dispatch.
    // There is one slot for the closure: a second call before the action has run replaces the
    // first, and an action must not call when() itself, as that would destroy the closure it runs
    // in.
    message_ = [=, this] { condition() ? action() : post(); };
    post();
  }
  void at_once(const std::function<void()>& action) {
    when([] { return true; }, action);
  }
  void during_synthesis(const std::function<void()>& action) {
    // The file appears when synthesis into files has begun, so the text needs the ef1 command, and
    // a braid1.wav left from an earlier round must be removed first.
    when([] { return fs::exists("braid1.wav"); }, action);
  }

 private:
  void post() {
    // The callback is a plain function pointer and can't capture, so the test object travels as
    // its argument.
    narrexPostMessage([](void* test) { static_cast<Exports*>(test)->message_(); }, this);
  }

  std::function<void()> message_;
};

using ExportsDeathTest = Exports;

TEST_F(Exports, NothingElseIsExported) {
  ASSERT_EQ(std::system("nm -D --defined-only --just-symbols copy.so >symbols"), 0);
  // The expression must match the whole output: exactly 16 names, each made of the prefix and
  // letters.
  EXPECT_THAT(read_file("symbols"), testing::MatchesRegex("(narrex[A-Za-z]+\n){16}"));
}

TEST_F(Exports, BeforeTheStartEveryCallIsHarmless) {
  EXPECT_EQ(narrexOutputPlaying(), 0);
  EXPECT_EQ(narrexGetInputCharCount(), 0);
  EXPECT_EQ(narrexPause(0), 0);
  EXPECT_EQ(narrexClose(), 0);
  char buffer[] = "??";
  int count = 7;
  // Not an error, but nothing is written either: buffer and count keep their values.
  EXPECT_EQ(code(narrexReadPhonemes(buffer, 1, &count)), NARREX_OK);
  EXPECT_STREQ(buffer, "??");
  EXPECT_EQ(count, 7);

  // A flush raises its flags also now, and the flush of mode 0 among the calls below lowers the stop flag again before
  // it is refused.
  EXPECT_EQ(code(narrexFlush(1)), NARREX_OK);
  const std::function<int()> refused[] = {
      [&] { return narrexProcessSentences("Hi."); },
      [&] { return narrexProcessRemaining("Hi."); },
      [&] { return narrexProcessOneSentence("Hi."); },
      narrexRestart,
      [&] { return narrexFlush(0); },
  };
  for (const auto& call : refused) {
    // With the abort flag raised, the missing start is still what gets reported.
    narrexSetAbort();
    EXPECT_EQ(code(call()), NARREX_ERROR_NOT_STARTED);
  }
  // Set to 1 so that the zeros below show that the call has written them.
  std::uint32_t details[] = {1, 1};
  narrexGetLastError(&details[0], &details[1]);
  EXPECT_THAT(details, testing::Each(0u));

  EXPECT_EQ(code(narrexStart()), NARREX_OK);
  EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
}

TEST_F(Exports, AFlushBeforeTheStartKeepsTheEngineSilentUntilAFlushOfMode0) {
  EXPECT_EQ(code(narrexFlush(1)), NARREX_OK);
  EXPECT_EQ(code(narrexStart()), NARREX_OK) << "the start lowers the abort flag, and not the stop flag";
  // The text is accepted and swallowed; as the next line shows, this silence is no error.
  EXPECT_EQ(transcribe("[1sEt]"), "");
  EXPECT_EQ(narrexGetLastError(nullptr, nullptr), NARREX_OK);
  EXPECT_EQ(code(narrexFlush(0)), NARREX_OK);
  EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
}

TEST_F(Exports, AStartThatFailedCannotBeRepeated) {
  fs::rename("narrex32.nxd", "aside");
  EXPECT_EQ(code(narrexStart()), NARREX_ERROR_START);
  // The file is back, yet the second start is refused: the attempt counts, not its success.
  fs::rename("aside", "narrex32.nxd");
  EXPECT_EQ(code(narrexRestart()), NARREX_ERROR_NOT_STARTED);
  EXPECT_EQ(code(narrexStart()), NARREX_ERROR_START);
  EXPECT_EQ(code(narrexProcessRemaining("Hi.")), NARREX_ERROR_NOT_STARTED);
}

TEST_F(Exports, ASecondStartIsRefusedButClearsAnAbort) {
  narrexStart();
  narrexSetAbort();
  EXPECT_EQ(code(narrexStart()), NARREX_ERROR_START);
  EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
  // The refused start is still the last error, although a text has been processed since.
  EXPECT_EQ(narrexGetLastError(nullptr, nullptr), NARREX_ERROR_START);
}

TEST_F(Exports, AStartWithoutMemoryFails) {
  EXPECT_EQ(code(with_allocations_up_to(0, narrexStart)), NARREX_ERROR_START);
}

TEST_F(Exports, ATextThatCannotBeStoredFails) {
  narrexStart();
  const std::string text(100'000, ' ');
  // Half the length of the text is too little for a copy of it, while smaller requests still
  // succeed.
  EXPECT_EQ(code(with_allocations_up_to(text.size() / 2, [&] { return narrexProcessRemaining(text.c_str()); })),
            NARREX_ERROR_NO_MEMORY);
  EXPECT_EQ(code(narrexRestart()), NARREX_OK);
}

TEST_F(Exports, ABadUserDictionaryFailsEveryStartUntilItIsMended) {
  fs::remove("rootdict.txt");
  EXPECT_EQ(code(narrexStart()), NARREX_ERROR_RULES);
  // Unlike after a missing narrex32.nxd, the engine counts as started here, so narrexRestart() can
  // mend it.
  EXPECT_EQ(code(narrexProcessRemaining("Hi.")), NARREX_ERROR_RULES);
  // The same bad contents come twice, because a restart after a failed one has to read the file
  // again and fail again.
  for (const char* contents : {"", "no tab\n", "no tab\n"}) {
    write_file("rootdict.txt", contents);
    EXPECT_EQ(code(narrexRestart()), NARREX_ERROR_RULES) << contents;
  }
  write_file("rootdict.txt", "zep\t[1zip]\n");
  EXPECT_EQ(code(narrexRestart()), NARREX_OK);
  EXPECT_EQ(transcribe("zep"), "[1zip]");
}

TEST_F(ExportsDeathTest, ReportsAreShownOnlyBesideAFileNamedDebug) {
  fs::remove("maindict.txt");
  // The statement runs in a child process, so the engine of this process stays unstarted and the
  // second check can start it anew.
  EXPECT_EXIT((narrexStart(), narrexEnd()), ExitedWithCode(0), "^$");
  write_file("debug", "");
  EXPECT_EXIT((narrexStart(), narrexEnd()), ExitedWithCode(0),
              "^Voxtane output: Error: USER DICT: User dictionary file maindict.txt not found.\n$");
}

TEST_F(Exports, TheEchoShowsTheWords) {
  narrexStart();
  narrexProcessRemaining("`dbginp1 `dbgnsp1 Commands are echoed too.");
  // Throws away the echo of the commands, which would otherwise stand before the first case.
  read_phonemes();
  const std::pair<std::string, std::string> cases[] = {
      {"12345", "twelve thousand three hundred forty five"},
      {"$2.50", "two dollars and fifty cents"},
      {"2010 3.14", "twenty ten three point one four"},
      {"cat & dog", "cat and dog"},
      {"one\ttwo\r\nthree", "one two three"},
      {"caf\xc3\xa9 \xff au lait", "caf au lait"},
  };
  for (const auto& [text, words] : cases) {
    EXPECT_EQ(code(narrexProcessRemaining(text.c_str())), NARREX_OK);
    std::string spoken;
    for (const char c : read_phonemes()) {
      // Keeps runs of lower-case letters and puts one space for whatever lies between them, so
      // "ab, cd." becomes "ab cd ". The mark after the last word leaves the space at the end that
      // is expected below.
      if (c >= 'a' && c <= 'z') {
        spoken += c;
      } else if (!spoken.empty() && spoken.back() != ' ') {
        spoken += ' ';
      }
    }
    EXPECT_EQ(spoken, words + ' ');
  }
}

TEST_F(Exports, AnUnfinishedSentenceWaitsForTheNextCallOrARestart) {
  narrexStart();
  narrexProcessSentences("`espr1 `esp0 [1sEt]. [1zip] [1zEp]");
  EXPECT_THAT(read_phonemes(), testing::MatchesRegex(R"(\[1sEt\]\. ?)"));
  // Completes the sentence, so the two words held back come out together with this one.
  narrexProcessRemaining("[1mEt]");
  EXPECT_EQ(read_phonemes(), "[1zip] [1zEp] [1mEt]");

  narrexProcessSentences("[1zip] [1zEp] ^ [1mEt]");
  // Drops the words held back; without it they would stand before [1sEt].
  narrexRestart();
  EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
}

TEST_F(Exports, AStoredTextIsSpokenByACallWithNull) {
  narrexStart();
  narrexProcessOneSentence("`espr1 `esp0 [1zip]");
  // The second text replaces the stored one: [1zip] is never heard of again.
  EXPECT_EQ(code(narrexProcessOneSentence("`espr1 `esp0 [1sEt]")), NARREX_OK);
  EXPECT_EQ(read_phonemes(), "");
  narrexProcessRemaining(nullptr);
  EXPECT_EQ(read_phonemes(), "[1sEt]");
}

TEST_F(Exports, TheTranscriptionIsReadInPieces) {
  narrexStart();
  narrexProcessRemaining("`espr1 `esp0 [1sEt]");
  // A limit of zero or less takes nothing away, so the later reads still start at the first
  // character.
  EXPECT_EQ(read_phonemes(0), "");
  EXPECT_EQ(read_phonemes(-5), "");
  EXPECT_EQ(narrexReadPhonemes(nullptr, 9, nullptr), 0);
  EXPECT_EQ(read_phonemes(2), "[1");
  narrexProcessRemaining("[1zip]");
  // Neither the restart nor the abort discards phonemes that are waiting to be read.
  narrexRestart();
  narrexSetAbort();
  EXPECT_EQ(read_phonemes(), "sEt][1zip]");
}

TEST_F(Exports, AnAbortSticksUntilARestart) {
  narrexStart();
  EXPECT_EQ(narrexSetAbort(), 0);
  // The same flag is reported in two ways: as an abort request by this call, and as
  // NARREX_ERROR_RULES by the next.
  EXPECT_EQ(code(narrexProcessOneSentence("Hi.")), NARREX_ERROR_ABORT_REQUEST);
  EXPECT_EQ(code(narrexProcessSentences("Hi.")), NARREX_ERROR_RULES);
  // The text is lost and not kept for later: after the restart only [1sEt] comes out.
  EXPECT_EQ(transcribe("[1zip]"), "");
  EXPECT_EQ(code(narrexRestart()), NARREX_OK);
  EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
}

TEST_F(Exports, OnlyFlushZeroLowersTheStopFlag) {
  narrexStart();
  EXPECT_EQ(code(narrexFlush(1)), NARREX_OK);
  EXPECT_EQ(code(narrexProcessRemaining("Hi.")), NARREX_ERROR_RULES);
  // narrexFlush(1) has raised both flags. The restart lowers the abort flag, which ends the error,
  // but the stop flag still swallows the text.
  narrexRestart();
  EXPECT_EQ(transcribe("[1zip]"), "");
  EXPECT_EQ(narrexGetLastError(nullptr, nullptr), NARREX_OK);
  EXPECT_EQ(code(narrexFlush(0)), NARREX_OK);
  EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
}

TEST_F(Exports, AMessageCannotPullTheBraidFromUnderAProcessCall) {
  narrexStart();
  const struct {
    std::function<int()> call;
    int error;
  } refused[] = {
      {[&] { return narrexProcessSentences("[1zip]. "); }, NARREX_ERROR_BUSY},
      {[&] { return narrexProcessRemaining("[1zip]"); }, NARREX_ERROR_BUSY},
      {[&] { return narrexProcessOneSentence("[1zip]"); }, NARREX_ERROR_BUSY},
      {narrexRestart, NARREX_ERROR_BUSY},
      {[&] { return narrexFlush(0); }, NARREX_ERROR_BUSY},
      {narrexStart, NARREX_ERROR_START},
  };
  for (const auto& refusal : refused) {
    // The message runs inside the narrexProcessRemaining() of transcribe() below, so the refused
    // call is a nested one. It must leave the outer text whole.
    at_once([&] {
      EXPECT_EQ(code(refusal.call()), refusal.error);
      EXPECT_EQ(narrexOutputPlaying(), 1);
    });
    EXPECT_EQ(transcribe("[1sEt]\n[1mEt]"), "[1sEt] [1mEt]");
    // The error of the nested call outlasts the success of the outer one, so each round ends with
    // a restart that clears it.
    EXPECT_EQ(narrexGetLastError(nullptr, nullptr), refusal.error);
    EXPECT_EQ(narrexOutputPlaying(), 0);
    EXPECT_EQ(code(narrexRestart()), NARREX_OK);
  }
}

TEST_F(Exports, AnotherThreadStopsAProcessCall) {
  narrexStart();
  // Without a capture the lambda converts to a callback; the library's narrexFlush is a pointer
  // held by the test and is therefore passed as the argument.
  const NarrexCallback flush = [](void* function) { reinterpret_cast<decltype(narrexFlush)>(function)(1); };
  // The join makes sure that the flush is queued before the process call goes on, so the outcome
  // does not depend on timing.
  at_once([&] { std::thread(narrexPostMessage, flush, reinterpret_cast<void*>(narrexFlush)).join(); });
  EXPECT_EQ(transcribe("[1sEt]"), "");
  EXPECT_EQ(narrexGetLastError(nullptr, nullptr), NARREX_ERROR_RULES);
}

TEST_F(Exports, AMessageStopsSynthesis) {
  const struct {
    std::function<int()> call;
    int error;
  } cases[] = {
      {narrexSetAbort, NARREX_ERROR_RULES},
      {[&] { return narrexFlush(1); }, NARREX_ERROR_RULES},
      {narrexClose, NARREX_OK},
  };
  narrexStart();
  for (const auto& [call, error] : cases) {
    during_synthesis(call);
    // Three sentences, so that there is still something to stop once the first file exists. A
    // close is a regular end and no error.
    EXPECT_EQ(code(narrexProcessRemaining("`ef1 The first one. The second one. The third one.")), error);
    EXPECT_EQ(narrexOutputPlaying(), 0);
    // The word that was read ahead may still open the next file, but no sound reaches it.
    EXPECT_TRUE(!fs::exists("braid2.wav") || fs::file_size("braid2.wav") == kWaveHeaderBytes);
    // All three calls, the close too, leave the engine silent until narrexFlush(0).
    EXPECT_EQ(transcribe("[1zip]"), "");

    EXPECT_EQ(code(narrexFlush(0)), NARREX_OK);
    EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
    narrexRestart();
    // Also clears the way for the next round, whose during_synthesis() waits for this file to
    // appear.
    EXPECT_TRUE(fs::remove("braid1.wav"));
  }
}

// A host may stop the engine whenever it lets messages run: between stages, before each frame, while it waits for the
// device. Wherever that was, narrexFlush(0) leaves an engine that speaks on.
TEST_F(Exports, AStopAtAnyMessageLeavesAnEngineThatWorksAfterAFlush) {
  // A message that counts how often it runs, posting itself again each time, and stops the engine at the chosen time.
  struct Counter {
    // A local struct with a static callback can't reach the members of the test, so it carries the
    // library's function along.
    decltype(&::narrexPostMessage) post;
    int stop_at = 0;
    std::function<int()> stop;
    int count = 0;
    static void run(void* self) {
      auto& counter = *static_cast<Counter*>(self);
      if (++counter.count == counter.stop_at) counter.stop();
      if (counter.count != counter.stop_at) counter.post(run, self);
    }
  };
  const auto messages_while = [&](Counter& counter, const char* text) {
    // The queue holds a bare pointer to the counter, so none of its messages may be left when the
    // counter goes out of scope.
    narrexPostMessage(Counter::run, &counter);
    const int error = code(narrexProcessRemaining(text));
    counter.stop_at = counter.count + 1;  // the message runs once more, and posts itself no longer
    narrexDispatchMessages();
    return error;
  };
  const struct {
    const char* name;
    std::function<int()> stop;
    int error;
  } stops[] = {
      {"abort", narrexSetAbort, NARREX_ERROR_RULES},
      {"flush", [&] { return narrexFlush(1); }, NARREX_ERROR_RULES},
      {"close", narrexClose, NARREX_OK},
  };
  narrexStart();
  // The first text goes to the sound device and the second into a file, as the two ways of output
  // let messages run at different points.
  for (const char* text : {"`vs200 Hi, you.", "`ef1 `vs200 Hi, you."}) {
    Counter unstopped{.post = narrexPostMessage};
    ASSERT_EQ(messages_while(unstopped, text), NARREX_OK);
    while (narrexOutputPlaying()) narrexDispatchMessages();
    for (const auto& [name, stop, error] : stops) {
      // Takes the messages one after the other as the moment to stop, and gives up at the first
      // failure, since the rounds after it would start from a broken engine.
      for (int k = 1; k < unstopped.count && !HasFailure(); ++k) {
        const testing::ScopedTrace trace(__FILE__, __LINE__,
                                         std::string(name) + " at message " + std::to_string(k) + ": " + text);
        Counter counter{.post = narrexPostMessage, .stop_at = k, .stop = stop};
        EXPECT_EQ(messages_while(counter, text), error);
        EXPECT_EQ(code(narrexFlush(0)), NARREX_OK);
        EXPECT_EQ(transcribe("[1sEt]"), "[1sEt]");
        narrexRestart();
        // The engine must not only transcribe again but also speak the same text to its end.
        EXPECT_EQ(code(narrexProcessRemaining(text)), NARREX_OK);
        while (narrexOutputPlaying()) narrexDispatchMessages();
      }
    }
  }
}

TEST_F(Exports, AnAbortInMidSentenceEndsTheUtterance) {
  narrexStart();
  // played.raw is what the sound device writes, so the abort comes when the device is already open
  // and the sentence is not yet finished.
  when([] { return fs::exists("played.raw"); }, narrexSetAbort);
  EXPECT_EQ(code(narrexProcessRemaining("Every single word comes rather slowly, making several chunks.")),
            NARREX_ERROR_RULES);
  while (narrexOutputPlaying()) narrexDispatchMessages();
}

TEST_F(Exports, APauseHoldsTheSoundBack) {
  narrexStart();
  EXPECT_EQ(narrexPause(1), 0);
  EXPECT_EQ(code(narrexProcessRemaining("Hi.")), NARREX_OK);
  // The process call has returned, but its sound is held by the pause and still counts as playing.
  EXPECT_EQ(narrexOutputPlaying(), 1);
  EXPECT_EQ(narrexPause(0), 0);
  while (narrexOutputPlaying()) narrexDispatchMessages();
  narrexClose();
  EXPECT_GT(fs::file_size("played.raw"), 0u);
}

TEST_F(Exports, WordByWordSpeechSoundsLikeTheWholeSentence) {
  narrexStart();
  constexpr char kText[] =
      "When the sun rose over the hills, the farmers walked slowly to their fields and began the long day of work.";
  EXPECT_EQ(code(narrexProcessRemaining(kText)), NARREX_OK);
  while (narrexOutputPlaying()) narrexDispatchMessages();
  // The device is closed first, so that played.raw is complete before it is read.
  EXPECT_EQ(code(narrexClose()), NARREX_OK);
  // With ef1 the same sentence goes into a file and serves as the measure for the spoken one.
  EXPECT_EQ(code(narrexProcessRemaining((std::string("`ef1 ") + kText).c_str())), NARREX_OK);

  const Samples spoken = samples_of("played.raw");
  const Samples whole = samples_of("braid1.wav", kWaveHeaderBytes);
  // More than four seconds, so that the comparisons below can't pass on an empty or cut-off file.
  ASSERT_GT(whole.size(), 4U * kRate);
  const auto length = [](const Samples& samples) { return static_cast<double>(samples.size()); };
  EXPECT_NEAR(length(spoken), length(whole), 0.02 * length(whole));

  // Silent only where the whole sentence is silent too: in the pause and in closures.
  const auto whole_silences = silences_in(whole);
  for (const auto& [first, last] : silences_in(spoken)) {
    EXPECT_TRUE(std::ranges::any_of(whole_silences,
                                    [first = first, last = last](const auto& silence) {
                                      // More than half of the gap must lie within one silence of
                                      // the whole sentence. For the gap [100, 400) and the silence
                                      // [200, 500), 400 > 200 + 150 holds. Written as a sum, since
                                      // the difference of unsigned numbers would wrap if the two
                                      // did not overlap.
                                      return std::min(last, silence.second) >
                                             std::max(first, silence.first) + (last - first) / 2;
                                    }))
        << "a gap at " << first * 1000 / kRate << " ms";
  }
  EXPECT_LT(largest_step(spoken), 1.25 * largest_step(whole)) << "a click";

  // The tune moves: the tenth of the voiced sound that is highest lies well above the tenth that is lowest.
  std::vector<double> pitches = pitches_in(spoken);
  // 30 windows of 40 ms are 1.2 s of voiced sound, enough for the tenths below to mean something.
  ASSERT_GT(pitches.size(), 30U);
  std::ranges::sort(pitches);
  // Of 40 sorted pitches this compares number 36 with number 4, so a few wrong values at either
  // end don't matter.
  EXPECT_GT(pitches[pitches.size() * 9 / 10] - pitches[pitches.size() / 10], 15);
}

// The device is closed once it has been idle for a while. How long it stayed open is for the tests of the virtual
// clock: ALSA's file device plays as fast as it is fed, so on a busy machine the sound may be over before the
// utterance has ended, and the device is then closed at once.
TEST_F(Exports, AnIdleDeviceIsClosed) {
  const auto played_is_open = [] {
    // The library runs in this process, so its open files show up among the links here.
    for (const auto& link : fs::directory_iterator("/proc/self/fd")) {
      std::error_code unreadable;
      // A descriptor may be gone by the time its link is read; the error code turns that into an
      // empty path instead of an exception.
      if (fs::read_symlink(link, unreadable).filename() == "played.raw") return true;
    }
    return false;
  };
  narrexStart();
  EXPECT_EQ(code(narrexProcessRemaining("Hi.")), NARREX_OK);
  while (narrexOutputPlaying()) narrexDispatchMessages();
  // A limit in real time, so that a device that stays open fails the test and does not hang it.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (played_is_open() && std::chrono::steady_clock::now() < give_up) {
    // Sleeps only when no message was waiting, which keeps the loop from using up the processor.
    if (!narrexDispatchMessages()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(played_is_open());
  EXPECT_GT(fs::file_size("played.raw"), 0U);
}

TEST_F(Exports, WithoutASoundCardTheEngineWorksOnIntoFiles) {
  remove_sound_card();
  narrexStart();
  // The first text needs the device and fails; the flush, close and restart that follow must all
  // work without one.
  EXPECT_EQ(code(narrexProcessRemaining("Hi.")), NARREX_ERROR_RULES);
  EXPECT_EQ(narrexOutputPlaying(), 0);
  EXPECT_EQ(code(narrexFlush(0)), NARREX_OK);
  EXPECT_EQ(code(narrexClose()), NARREX_OK);
  EXPECT_EQ(code(narrexRestart()), NARREX_OK);
  EXPECT_EQ(code(narrexProcessRemaining("`ef1 Hi.")), NARREX_OK);
  EXPECT_GT(fs::file_size("braid1.wav"), kWaveHeaderBytes);
}

TEST_F(Exports, MessagesRunInOrderBetweenProcessCalls) {
  std::string order;
  // A null callback is refused at the time it is posted.
  EXPECT_EQ(narrexPostMessage(nullptr, nullptr), 1);
  EXPECT_EQ(narrexPostMessage([](void* text) { *static_cast<std::string*>(text) += 'a'; }, &order), 0);
  EXPECT_EQ(narrexPostMessage([](void* text) { *static_cast<std::string*>(text) += 'b'; }, &order), 0);
  // One dispatch runs both messages and returns 1; the next finds none and returns 0. The engine
  // has not been started, so messages don't depend on it.
  EXPECT_EQ(narrexDispatchMessages(), 1);
  EXPECT_EQ(narrexDispatchMessages(), 0);
  EXPECT_EQ(order, "ab");
}

TEST_F(ExportsDeathTest, TheEndEndsTheProcessInAnyState) {
  EXPECT_EXIT(narrexEnd(), ExitedWithCode(0), "^$");
  narrexStart();
  EXPECT_EXIT(narrexEnd(), ExitedWithCode(0), "^$");
  // Here the end is called from a message in the middle of narrexProcessRemaining(), which then
  // never returns.
  during_synthesis(narrexEnd);
  EXPECT_EXIT(narrexProcessRemaining("`ef1 Hi."), ExitedWithCode(0), "^$");
}

TEST_F(ExportsDeathTest, AnExitHandlerFindsTheEngineEnded) {
  // An exit handler is a plain function and can't capture, hence the static. It is constructed
  // before std::atexit is called, so it is destroyed only after the handler has run.
  static std::function<void()> handler;
  handler = [&] {
    std::fprintf(stderr, "%d", code(narrexEnd()));
    std::fprintf(stderr, " %d", code(narrexProcessRemaining("Hi.")));
  };
  narrexStart();
  // Called again while the process exits, narrexEnd() returns with an error instead of ending it
  // once more, and a text is refused too.
  EXPECT_EXIT((std::atexit([] { handler(); }), narrexEnd()), ExitedWithCode(0), "^-5 -1$");
}

}  // namespace
}  // namespace narrex::test
