// Reading the host's text, holding back what is unfinished, and cutting sentences into chunks.

#include "rules/driver/sentence_loop.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <random>

#include "narrex/narrex.h"
#include "rules/driver/chunks.h"
#include "rules/language/language.h"
#include "runtime/error.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// Tests process this once by itself and then send plain texts: the settings it makes last from one
// text to the next.
constexpr std::string_view kEcho = "`dbginp1 `dbgnsp1 ";

// The echo of the sentences that one call speaks.
std::string echo_after(decltype(&narrexProcessSentences) process_call, const char* text) {
  EXPECT_EQ(process_call(text), 0) << text << diagnostics();
  std::array<char, 256> echo{};
  // The array starts as all zeros and the call is offered one character less than it holds, so the
  // last zero ends the string even when the echo fills the rest.
  narrexReadPhonemes(echo.data(), echo.size() - 1, nullptr);
  return echo.data();
}

std::string complete_sentences(const char* text) { return echo_after(narrexProcessSentences, text); }
std::string everything(const char* text) { return echo_after(narrexProcessRemaining, text); }

TEST(Reader, KeepsAtMostTwoBlanksAndStopsAtTheEndMark) {
  process(kEcho);
  // Blanks at the start go, the two before zab stay, and the four before zub shrink to two.
  EXPECT_EQ(everything("  zib zob  zab    zub  "), "zib zob  zab  zub.\n");
  // In the C++ source each pair of backslashes is one character, so the reader sees two before the
  // first ^, which is then spoken as "carat". The bare ^ ends the text: zub is held and opens the
  // echo of the next call.
  EXPECT_EQ(everything("zib\\\\ zob \\\\^ zab^zub"), "zib zob  carat zab.\n");
  EXPECT_EQ(everything("zeb"), "zub zeb.\n");
}

TEST(SentenceLoop, HoldsBackTheUnfinishedSentenceAndTheLastWord) {
  process(kEcho);
  EXPECT_EQ(complete_sentences("Zib."), "");
  // Each echoed line ends with the word after its chunk, which the next line repeats: Zob closes
  // the first line and opens the second. The last chunk, "zub, zeb", still lacks its end and stays
  // behind.
  EXPECT_EQ(complete_sentences("Zob zab. Zub, zeb"), "zib. Zob\nzob zab. Zub,\n");
  // An empty text does not release the held words here; only the call for the remaining text does,
  // and after that nothing is left.
  EXPECT_EQ(complete_sentences(""), "");
  EXPECT_EQ(everything(""), "zub, zeb.\n");
  EXPECT_EQ(everything(""), "");
}

TEST(SentenceLoop, StaysOneWordAheadWhateverIsRewritten) {
  const UserDictionaries dictionaries("zip\tzib. Zob zab\n");
  process(kEcho);
  // The entry turns the one word zip into the end of a sentence and two more words, yet each line
  // still shows just one word beyond its chunk. "One two" waits for the next call.
  EXPECT_EQ(complete_sentences("zip zub-zub -- zeb. One two"), "zib. Zob zab zub-zub\nzob zab zub zub,  zeb. One\n");
  EXPECT_EQ(everything("$5 million, zib. Zob zab"), "one two $ five million dollars, zib. Zob\nzob zab.\n");

  // The amount has taken the last word, and the next text must not become part of it.
  complete_sentences("$5 million");
  EXPECT_EQ(everything("zib"), "$ five million dollars zib.\n");
}

TEST(SentenceLoop, LooksWordsUpAgainOnceSpellingHasEnded) {
  const UserDictionaries dictionaries("zib\tzob\n");
  process(kEcho);
  everything("`:s zib.");
  EXPECT_EQ(everything("zib"), "zob.\n");
  // Switched off and straight on again, spelling covers both words, and neither is replaced by the
  // dictionary's zob.
  EXPECT_EQ(words_of("`:s zib `:ns `:s zib"), "zee eye bee zee eye bee");
}

TEST(SentenceLoop, SettingsOutlastTheTextButAnOverrideDoesNot) {
  process("`dbgnsp1 `:ny `dbgnc1 `v8 `dbgdur900 zib.");
  // The first four values are still those that the text set, while the 900 given as an override is
  // back to 0. `discard_all` then returns the first three to their defaults.
  EXPECT_EQ(std::tuple(settings.year_mode, settings.whole_sentence, settings.di_value, settings.cur_voice.name,
                       settings.dur_override),
            std::tuple(false, true, 50, 8, 0));
  discard_all();
  EXPECT_EQ(std::tuple(settings.year_mode, settings.whole_sentence, settings.di_value), std::tuple(true, false, 0));
}

TEST(SentenceLoop, APauseWithoutWordsWaitsForTheNextText) {
  process(concat(kEcho, "`#4"));
  complete_sentences("the zib zab on the zob");
  // The stretch before the first word lasts 200, so the pause from the earlier text now stands in
  // front of "the".
  EXPECT_EQ(duration({left_end(), Word::after(left_end()).left()}), 200);
  EXPECT_THAT(everything(""), testing::EndsWith("`#4 the zib zab on the zob.\n"));
}

// Each chunk, with the first word of the phrase that it ends in.
std::string chunks_of(std::string_view text) {
  run_until(Stage::words, text);
  std::string result;
  // Starts from an empty chunk at the left end. Each round cuts from where the last chunk ended
  // and hands over the phrase found so far, until no word follows. A chunk that did not move to
  // the right would keep this loop running for ever.
  for (Chunk chunk{.span = {left_end(), left_end()}}; Word::after(chunk.span.right);) {
    chunk = cut_chunk(chunk.span.right, chunk.phrase);
    for (const Word word : words_in(chunk.span)) result += vspan_text(Stream::inp, word.span()) + ' ';
    result += concat('(', vspan_text(Stream::inp, Word::after(chunk.phrase.left).span()), ") ");
  }
  return result;
}

TEST(Chunks, AreFunctionWordsAndAContentWordOrTheEndOfAPhrase) {
  // The first chunk runs through the function words to zib. The second is zob alone, still in the
  // phrase that began with "of", so both name that word.
  EXPECT_EQ(chunks_of("of the zib zob"), "of the zib (of) zob (of) ");
  // "in it" has no content word and is closed by the comma instead; "to" after the comma starts a
  // new phrase.
  EXPECT_EQ(chunks_of("zib in it, to the zob of it"), "zib (zib) in it (zib) to the zob (to) of it (to) ");
  EXPECT_EQ(chunks_of("zib it, `00 zob, the zab"), "zib (zib) it (zib) zob (zob) the zab (the) ");
}

TEST(ChunkPipeline, StretchesEachWordByItsOwnVoice) {
  const auto durations = [](std::string_view text) {
    run_until(Stage::intonation, text);
    const Word first = Word::after(left_end());
    return std::pair(duration(first.span()), duration(first.next().span()));
  };
  const auto [first, second] = durations("[1zIb] [1zab]");
  const auto [same, fast] = durations("[1zIb] `v5 [1zab]");
  EXPECT_EQ(same, first);
  // The voice mark stands between the words, so the first keeps its length exactly and only the
  // second shrinks, to about 45 per cent, give or take 4 for rounding.
  EXPECT_NEAR(fast, second * 0.449, 4);

  // The number wraps to a negative one, which would slow the word beyond any measure.
  const auto [before, slowest] = durations("[1zIb] `vs40000 [1zab]");
  EXPECT_EQ(before, first);
  // The result stops at 32767, the largest signed 16-bit number, instead of wrapping in its turn.
  EXPECT_EQ(slowest, 32767);
}

TEST(ChunkPipeline, SpeaksOnAfterAFirstWordWhoseHFollowsASilentLetter) {
  process("`dbgnsp1 hhe cat dog man sat on it");
}

TEST(SentenceLoop, NoJumbleOfMarksStopsIt) {
  constexpr std::string_view kPieces[] = {
      " ",  " ",   " ",   " ",    " ",    ".",     ".",        ",",    "?",  "!",  ":",   "...", "-",
      "--", "/",   "'",   "\"",   "(",    ")",     "[",        "]",    "$",  "%",  "5",   "a",   "I",
      "s",  "zib", "the", "Dr",   "USA",  "[1hE]", " million", "`#3",  "`",  "&",  "+",   "0",   "B",
      "y",  ";",   "`2 ", "`00 ", "`:s ", "`:ns ", "`%",       "\\\\", "'s", "it", "who",
  };
  // With a fixed seed the generator gives the same numbers in every run, so a failing text comes
  // back. The entries that appear several times in the table, blanks and full stops, are drawn
  // more often.
  std::mt19937 random(1);
  for (int round = 0; round < 1500 && !HasFailure(); ++round) {
    std::string text;
    // One to twelve pieces make a text. Odd rounds also get the `eq100 setting, so both kinds of
    // run see about 750 texts.
    for (auto pieces = 1 + random() % 12; pieces > 0; --pieces) text += kPieces[random() % std::size(kPieces)];
    process(concat(round % 2 == 0 ? "`dbgnsp1 " : "`dbgnsp1 `eq100 ", text));
  }
}

enum class Cut { before_blanks, after_blanks };

TEST(SentenceLoop, ALongSentenceOrNumberEndsAndTheEngineGoesOn) {
  std::string words;
  // That is 20,000 characters of words and, below, a single number of 10,000 digits, neither with
  // a mark that ends a sentence. The short sentence afterwards shows that nothing of them is left
  // over.
  for (int i = 0; i < 5000; ++i) words += i % 3 == 0 ? "zib " : "zob ";
  std::string digits;
  for (int i = 0; i < 1000; ++i) digits += "1234567890";
  for (const std::string& text : {words, digits}) {
    process("`dbgnsp1 " + text);
    EXPECT_EQ(words_of("Zib zob."), "zib zob");
  }
}

// The text cut at those runs of blanks that `take` chooses, by their number.
std::vector<std::string> pieces_of(std::string_view text, Cut where, const std::function<bool(int run)>& take) {
  // The pieces joined together give the text again, blanks included. For "Zib zob.  Zab", cutting
  // before blanks gives "Zib", " zob.", "  Zab", and cutting after them gives "Zib ", "zob.  ",
  // "Zab".
  std::vector<std::string> pieces(1);
  int run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool run_starts = text[i] == ' ' && i > 0 && text[i - 1] != ' ';
    const bool run_ends = text[i] == ' ' && i + 1 < text.size() && text[i + 1] != ' ';
    // `run` counts up only when the tests before it hold, so it numbers the runs of blanks and not
    // the characters.
    if (where == Cut::before_blanks && run_starts && take(run++)) pieces.emplace_back();
    pieces.back() += text[i];
    if (where == Cut::after_blanks && run_ends && take(run++)) pieces.emplace_back();
  }
  return pieces;
}

TEST(SentenceLoop, TextCutBetweenWordsGivesTheSameWords) {
  constexpr std::string_view kTexts[] = {
      "Zib zob.  Zab, zub; zeb -- zib... Zob?  Zab! Zub: zeb.",
      "Dr. Zib met Mr.  Zob on Elm Dr.  On 12 March 1999 he paid $2.50, or $1.5 million, for 3/4 of it.",
      "It is 10:05 pm.  The 21st zib of the 1960s weighs 1,000,234 kg, -5 degrees.",
      "NASA and the FBI said \"zib\" (zob) & zab @ 50% .  Zub ' s zeb.",
      "`v2 Zib `vs120 zob `3 zab `#3 zub `:s zeb `:ns zob. [1zIb] [0zx1bo] zab.",
      "e.g. zib i.e. zob etc. zab.  Zub 5 ft 6 in.  Zeb No. 5 of St. Zib.",
  };
  for (const std::string_view text : kTexts) {
    const std::vector<std::string> whole = sentences_of(text);
    for (const Cut where : {Cut::before_blanks, Cut::after_blanks}) {
      const testing::ScopedTrace trace(__FILE__, __LINE__,
                                       concat(where == Cut::after_blanks ? "after blanks: " : "before blanks: ", text));
      const std::vector<std::string> all_cuts = pieces_of(text, where, [](int) { return true; });
      EXPECT_EQ(sentences_of(all_cuts), whole) << "cut at every run of blanks";
      // n pieces come from n - 1 cuts, so `only` goes from 0 to n - 2. Each cut is also tried
      // alone, since with all of them made at once one could hide the effect of another.
      for (int only = 0; only + 1 < static_cast<int>(all_cuts.size()) && !HasFailure(); ++only) {
        EXPECT_EQ(sentences_of(pieces_of(text, where, [&](int run) { return run == only; })), whole)
            << "cut at run of blanks " << only;
      }
    }
  }
}

}  // namespace
}  // namespace narrex::test
