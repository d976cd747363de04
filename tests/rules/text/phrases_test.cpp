// The frame that the front end leaves for intonation: stress levels, accents, phrases and pauses.

#include <gtest/gtest.h>

#include "narrex/narrex.h"
#include "rules/language/language.h"
#include "runtime/error.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

Span whole_braid() { return {left_end(), right_end()}; }

// For each word its stress level or f for a function word, and its accent.
std::string stresses() {
  // Indexed by the integer value of Accent, so the names must keep the order of that enumeration.
  // The empty last entry lets a word without an accent show its level alone, as in "1".
  constexpr std::string_view kAccents[] = {"h", "l", "lsh", "lhs", "hsl", "hls", ""};
  std::string result;
  for (const Word word : words_in(whole_braid())) {
    // The f replaces the level but not the accent: an accented function word shows as "fh".
    result += concat(result.empty() ? "" : " ", word.is_function_word() ? "f" : concat(word->stress_level),
                     kAccents[static_cast<int>(word->acc_valu)]);
  }
  return result;
}

// The braid must be filled before it is read. stresses stands apart from this so that a case can
// prepare the braid in another way.
std::string stresses_of(std::string_view text) {
  run_until(Stage::words, text);
  return stresses();
}

// For each phrase its words, type, two tones, break index and pitch range; then the pauses in ms.
std::string phrases_of(std::string_view text) {
  run_until(Stage::words, text);
  const auto tone = [](Tone value) { return value == Tone::h ? 'h' : 'l'; };
  std::string result;
  for (const Phrase phrase : phrases_in(whole_braid())) {
    // The string literal is indexed by the phrase type, so its characters must follow the order of
    // that enumeration. "zib, ll1/0" reads as: the word zib, comma type, two low tones, break
    // index 1, pitch range 0.
    result += concat(vspan_text(Stream::inp, phrase.span()), ".,?"[static_cast<int>(phrase->type)], ' ',
                     tone(phrase->phr_tone), tone(phrase->bound_tone), phrase->bk_index, '/', phrase->wind_size, ' ');
  }
  // Pauses come after all the phrases, not beside their own. Each phone is printed as # without a
  // look at its kind, so this suits texts that have no phones but pauses at this stage.
  for (const Phone pause : phones_in(whole_braid())) result += concat('#', duration(pause.span()));
  return result;
}

// Text without a final mark is treated as if it ended in a period. A last comma keeps its comma
// type but gets the long pause of 400. An ellipsis adds a pause of 450 to the usual 150 and ends
// on a high tone. The pause unit set by `ep reaches these pauses too, up to the limit of 32767.
TEST(Phrases, TakeTheirTuneAndPauseFromThePunctuation) {
  expect_each(phrases_of, {
                              {"Zib zob. Zab", "zib zob. ll2/0 #400"},
                              {"Zib", "zib. ll2/0 #400"},
                              {"Zib, zob; zab!", "zib, ll1/0 zob, ll1/0 zab. ll2/8 #150#150#400"},
                              {"Zib!!", "zib. ll2/10 #400"},
                              {"Zib?", "zib? hh2/0 #400"},
                              {"Zib!?", "zib? hh2/7 #400"},
                              {"Zib,", "zib, ll1/0 #400"},
                              {"`ep10 Zib `/.", "zib. ll3/0 #150"},
                              {"`ep32767 Zib.", "zib. ll2/0 #32767"},
                              {"Zib... zob", "zib, lh1/0 zob. ll2/0 #150#450#400"},
                              {"Zib...", "zib, lh1/0 #150#450#400"},
                              {"Zab \"zib,\" zob.", "zab \"zib, ll1/0 zob. ll2/0 #150#400"},
                          });
}

// The fall shows as a period type with two low tones. The question word may follow words like
// "and", "but", "for" or "so", but not a content word such as "zib". In "Why, zib?" it belongs to
// the comma phrase, so the rest rises again.
TEST(Phrases, AQuestionWordMakesAQuestionFall) {
  expect_each(phrases_of, {
                              {"Who's zib?", "who's zib. ll2/0 #400"},
                              {"But why?", "but why. ll2/0 #400"},
                              {"And for what?", "and for what. ll2/0 #400"},
                              {"And zib who?", "and zib who? hh2/0 #400"},
                              {"And so who're zibs?", "and so who're zibs. ll2/0 #400"},
                              {"Why, zib?", "why, ll1/0 zib? hh2/0 #150#400"},
                          });
}

// Each phrase has its own main stress, level 2, on its last accented word. Where there are only
// function words, the last of them is raised to it. Words joined by a slash count as content
// words, so "and" and "or" show levels there instead of f.
TEST(Accents, GoToContentWordsAndTheLastIsTheMainOne) {
  expect_each(stresses_of, {
                               {"zib of the zob in it.", "1h f f 2h f f"},
                               {"it's in it.", "fh fh 2h"},
                               {"zib [1Hv] it's zob!", "1h 1h f 2lhs"},
                               {"zib [the zob]", "1h f 2h"},
                               {"zib and/or the zob.", "1h 1 1h 1h f 2h"},
                               {"zib, zob zab zub.", "2h 1 1h 2h"},
                               {"zib `2 zob zab, zub.", "1h 2h 0 2h"},
                           });
}

// No command may stand before the quote, so the sentence is left unfinished to be looked at.
TEST(Accents, WhatFollowsAnOpeningQuotationTrailsWithoutABreak) {
  for (const char* text : {"\"Zib zob,\" zab zub zeb", "'Zib's zob,' zab zub zeb"}) {
    restart_engine();
    narrexProcessSentences(text);
    // Five words go in but four tokens are there, as "zeb" has nothing after it yet. The words
    // behind the closing quote fall to 0, and the apostrophe in "Zib's" does not close the
    // quotation.
    EXPECT_EQ(stresses(), "1h 2 0 0") << text;
    // The comma inside the quotation has laid no phrase.
    EXPECT_FALSE(Phrase::after(left_end())) << text;
  }
}

// The content word before a low or level 3 accent drops to 0 but keeps its own accent, and a
// function word between them is skipped. Level 4 lowers two words. The first word of the phrase
// keeps its 1 in every row. In a question, level 4 gives way to the low accent: 4l, not 4lhs.
TEST(Accents, ALowOrFocusedOneTakesTheStressFromTheWordsBefore) {
  expect_each(stresses_of, {
                               {"zib zob zab zub?", "1h 1h 0h 2l"},
                               {"zib zob zab the zub?", "1h 1h 0h f 2l"},
                               {"zib the zub?", "1h f 2l"},
                               {"zib zob zab `3 zub.", "1h 1h 0h 3h"},
                               {"zib zob zab `4 zub zeb.", "1h 0h 0h 4lhs 0"},
                               {"zib `4 zub?", "1h 4l"},
                           });
}

}  // namespace
}  // namespace narrex::test
