// The whole engine, for tests of the rules: text goes in, and words, a transcription or the braid come out.
//
// The engine starts at the first use, in a scratch directory that then stays the current one, and restarts before each
// text. It plays on the sound card of test_platform.h. A text that ends in an error fails the test with the report.
#pragma once

#include <functional>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace narrex::test {

// For tests that call the exports or the rules themselves.
void restart_engine();

// Speaks the text, and returns what a host can read afterwards: the echo or transcription that its commands ask for.
std::string process(std::string_view text);

// What the engine wrote to `cmdout` and `pgmout` since the restart.
std::string diagnostics();

// The words that the front end makes of the text, with a blank between them: for each sentence, or all together.
std::vector<std::string> sentences_of(std::string_view text);
std::string words_of(std::string_view text);

// The same, for a text handed over in pieces: each to narrexProcessSentences, and then the end to
// narrexProcessRemaining.
std::vector<std::string> sentences_of(const std::vector<std::string>& pieces);

// The normalised text as the echo has it, a line a sentence, with all that is not spoken.
std::string echo_of(std::string_view text);

// "[1kAt]" for "cat".
std::string transcription_of(std::string_view text);

struct Case {
  std::string_view text;
  std::string_view expected;
  std::source_location where = std::source_location::current();
};

// Each case's text through `result_of`, against what the case expects.
void expect_each(const std::function<std::string(std::string_view)>& result_of, std::initializer_list<Case> cases);
void expect_words(std::initializer_list<Case> cases);
void expect_transcriptions(std::initializer_list<Case> cases);

// How far a sentence has come. From `phones` on it is taken as a whole, not chunk by chunk.
enum class Stage {
  words,       // words and phrases are made
  phones,      // and pronounced
  intonation,  // durations and pitch are set
  tracks,      // all parameter tracks are complete, and nothing has been synthesised
};

// Stops the engine when the first sentence of the text has come so far, and leaves the braid to be looked at.
void run_until(Stage stage, std::string_view text);

// Speaks the text, and calls `look` whenever the engine lets messages run: between stages, and before every frame.
void watch_braid(std::string_view text, const std::function<void()>& look);

// The contents of maindict.txt and rootdict.txt for as long as the object lives.
class UserDictionaries {
 public:
  explicit UserDictionaries(std::string_view main, std::string_view root = " ");
  UserDictionaries(const UserDictionaries&) = delete;
  UserDictionaries& operator=(const UserDictionaries&) = delete;
  ~UserDictionaries();
};

}  // namespace narrex::test
