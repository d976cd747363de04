// What the tokeniser makes of letters, punctuation and the marks around words.

#include <gmock/gmock.h>

#include "support/engine.h"

namespace narrex::test {
namespace {

using testing::HasSubstr;

// The sentences of the text, with a bar between them.
std::string barred_sentences(std::string_view text) {
  std::string sentences;
  // With the bar in the string, a missing or extra sentence break fails the comparison even when
  // the words are right.
  for (const std::string& sentence : sentences_of(text)) sentences += (sentences.empty() ? "" : "|") + sentence;
  return sentences;
}

void expect_sentences(std::initializer_list<Case> cases) { expect_each(barred_sentences, cases); }

// Letters run together with a digit or sign are spelled even if they could be a word, as in "zo2".
// An 's stays on the name of the last letter, and the prefixes O' and d' do not cause spelling.
TEST(Letters, ThatMakeNoWordAreSpelled) {
  expect_words({
      {"zbf zyb zayy y'", "zee bee eff zyb zee ay wie wie wie apostrophe"},
      {"zo2 zo%", "zee owe two zee owe percent"},
      {"b z's B'S", "bee zee's bee's"},
      {"O'Sullivan d'Souza", "o'sullivan d'souza"},
  });
}

// The period of an initial ends the sentence only with more evidence: two blanks and a capital, or
// a closing quote. "plan B.  zib" therefore runs on, and so does "Z. B. Zib" with its single
// blanks.
TEST(Letters, InitialsTakeTheirPeriod) {
  expect_sentences({
      {"Z. B. Zib", "zee bee zib"},
      {"Z.B.-made Z.B.'s", "zee bee made zee bee's"},
      {"plan B.  Zib", "plan bee|zib"},
      {"plan B.  zib", "plan bee zib"},
      {"\"plan B.\" zib", "plan bee|zib"},
      {"Elm Dr.  Zib etc. zob", "elm drive|zib etcetera zob"},
  });
}

TEST(Capitals, AreSpelledWhenTheyMakeNoSyllables) {
  const std::pair<std::string, bool> kSpelled[] = {
      {"ZBT", true},    {"AYYE", true},   {"OUI", true},   {"OI", false},     {"ABSTO", false}, {"ABSTZ", true},
      {"BDA", true},    {"KNAB", false},  {"WRAB", false}, {"WTA", true},     {"SDA", true},    {"SJU", true},
      {"SPLOB", false}, {"SBLOB", true},  {"ZOBA", false}, {"OBM", true},     {"ZOND", false},  {"ZOLL", false},
      {"OPLS", true},   {"ZONCH", false}, {"ZONKT", true}, {"BDAZOB", false}, {"USA", true},    {"WORLD", false},
  };
  // Letter names are separated by blanks and each entry is one word, so a blank in the result
  // means that it was spelled. Close pairs such as SPLOB and SBLOB, or ZONCH and ZONKT, differ
  // just in whether the consonants can begin or end a syllable.
  for (const auto& [word, spelled] : kSpelled)
    EXPECT_EQ(words_of(word).find(' ') != std::string::npos, spelled) << word;

  // A small s after spelled capitals makes the last letter's name plural. A capital S does so in
  // UFOS, but in OBMS it is named as a letter.
  expect_words({
      {"BDA's BDAs UFOS", "bee dee ay's bee dee ays yue eff owes"},
      {"ZOBA OBMS", "zoba owe bee em ess"},
      {"OBM ZONDS", "owe bee em zonds"},
  });
}

TEST(Quotes, AndBracketsAreSpokenOnlyWhenTheyStandAlone) {
  expect_words({
      {"\"zib\" (zob) [zib zob] 'zib'", "zib zob zib zob zib"},
      {"zib \" ( ) [ ] ' zob",
       "zib quote left parenthesis right parenthesis left bracket right bracket apostrophe zob"},
      {"'tis 'em zibs' ''z", "'tis 'em zibs' apostrophe apostrophe zee"},
  });
}

// Brackets whose content is not accepted as phones are named and their letters spelled. Two
// backslashes before the bracket instead leave "zib" an ordinary word.
TEST(Brackets, HoldPhonesOrElseAreSpelled) {
  expect_transcriptions({{"[1zIb] [1ti]", "[1zIb] [1ti]"}, {"[0zo1bi][1zIb]", "[0zo1bi] [1zIb]"}});
  expect_words({
      {"[bd]", "left bracket bee dee right bracket"},
      {"\\\\[zib]", "zib"},
      {"[ja]", "left bracket jay ay right bracket"},
  });
  // Only the j is reported. [bd] is spelled as well, yet leaves no message.
  EXPECT_EQ(diagnostics(), "\ninvalid symbol in SPR j");
}

TEST(Numerals, KeepTheirLettersApart) {
  expect_words({{"7s 7's 7s' 7z", "sevens sevens sevens' seven zee"}, {"#5z .5z", "number five zee point five zee"}});
}

// Position decides: silent inside a word or after a sentence end, "minus" before a digit when a
// blank precedes it, and "dash" between numbers or at the end of a word.
TEST(Hyphens, JoinSignOrBreak) {
  expect_words({
      {"zib-zob", "zib zob"},
      {"zib -5 3-5 - 5", "zib minus five three dash five dash five"},
      {"zib- zob", "zib dash zob"},
      {"zib. -zob. - zib. -- zob", "zib zob zib zob"},
      {"- zib", "zib"},
  });
  // Between words, a double or free-standing hyphen turns into a comma in the echo. The pattern
  // allows one or two blanks because the three spellings leave different numbers of them.
  for (const char* text : {"zib--zob", "zib -- zob", "zib - zob"}) {
    EXPECT_THAT(echo_of(text), testing::ContainsRegex("zib,  ?zob")) << text;
  }
  // Where punctuation already stands beside the hyphens, no comma is added and the echo holds the
  // text unchanged.
  for (const char* text : {"zib; -- zob", "zib;\" -- zob", "zib; - zob", "zib--; zob"}) {
    EXPECT_THAT(echo_of(text), HasSubstr(text));
  }
}

// The sentences after the slash are checked too, since text lost behind it would not show in the
// first one.
TEST(Slashes, AreSpokenAndLoseNothingAfterThem) {
  expect_sentences({
      {"zib/zob", "zib sslash zob"},
      {"this / that. More text.", "this sslash that|more text"},
      {"zib / `:s zb `:ns zob. Zib", "zib sslash zee bee zob|zib"},
  });
}

// A colon ends a sentence but a semicolon or comma does not. A comma after the closing quote
// overrides the question mark inside it. Marks standing alone, or with a letter straight after
// them, are named.
TEST(Punctuation, EndsASentenceBeforeABlank) {
  expect_sentences({
      {"zib. zob? zib! zob: zib?! zob; zib, zob", "zib|zob|zib|zob|zib|zob zib zob"},
      {"(zib!) \"zob.\" zib", "zib|zob|zib"},
      {"zib \"zob?\", zib \"zob?\". zib", "zib zob zib zob|zib"},
      {"zib . zob , zib", "zib period zob comma zib"},
      {"zib.z zob,z", "zib period zee zob comma zee"},
      {"zib. ; zob", "zib|semicolon zob"},
  });
}

// An ellipsis does not end a sentence by itself; a question mark straight after it does, as in
// "zib...? Zob".
TEST(Punctuation, AnEllipsisIsAPauseAndNeverSpoken) {
  expect_sentences({
      {"zib... zob ... zib...zob", "zib zob zib zob"},
      {"zib...", "zib"},
      {"\"zib...\" zob (zib...) 'zob...' zib", "zib zob zib zob zib"},
      {"zib...? Zob..., zib...\"", "zib|zob zib"},
      {"zib etc... zob", "zib etcetera zob"},
  });
}

// Text without a final mark gets a period. The rows place it where it could be heard: after
// backslashes, which make the next character literal, and in spelling mode, which names
// punctuation.
TEST(Punctuation, TheAddedPeriodIsNeverSpoken) {
  expect_words({{"zib \\\\\\\\", "zib backslash"}, {"`:s zb", "zee bee"}, {"`:s zb.", "zee bee"}});
}

}  // namespace
}  // namespace narrex::test
