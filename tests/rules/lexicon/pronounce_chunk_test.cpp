#include "rules/driver/state.h"
#include "rules/lexicon/lexicon.h"
#include "support/engine.h"
#include "support/own_lists.h"
#include "support/syllables_text.h"
#include "support/words_by_hand.h"

namespace narrex {
namespace {

using test::syllables_of;

void pronounce(Span first, Span look_ahead) { pronounce_chunk({.span = first, .lookahead_end = look_ahead.right}); }

std::string said(const std::string& text) {
  const std::vector<Span> words = test::braid_of_words(text);
  pronounce(words.front(), words.back());
  return syllables_of(words);
}

TEST(PronounceChunk, TakesTheLookAheadWordOnce) {
  test::restart_engine();
  const std::vector<Span> words = test::braid_of_words("zep because zap zop");
  pronounce(words[0], words[1]);
  EXPECT_EQ(syllables_of(words), "1zEp 0bx1kHz - -");
  erase(Stream::syllable, words[1]);
  pronounce(words[1], words[2]);
  EXPECT_EQ(syllables_of(words), "1zEp - 1zAp -");
}

TEST(PronounceChunk, SpanishArticleIsAFunctionWord) {
  test::restart_engine();
  const test::OwnLists lists({{"before_spanish_name", "zel\nsaz"}, {"pnames", "zop [zup]"}});
  const std::vector<Span> words = test::braid_of_words("zel zop zeps saz");
  pronounce(words.front(), words.back());
  EXPECT_EQ(syllables_of(words), "1zEl 1zup 1zEps 1sAz");  // the name's dictionary entry does not silence the next word
  EXPECT_TRUE(Word(words[0]).is_function_word());
  EXPECT_FALSE(Word(words[3]).is_function_word());
  EXPECT_TRUE(lexicon_state.next_spanish);
}

TEST(PronounceChunk, BracketedWordAnnouncesNoName) {
  test::restart_engine();
  const test::OwnLists lists(ListTexts{{"before_spanish_name", "zel"}});
  const std::vector<Span> words = test::braid_of_words("zel");
  put(Stream::phone, "zel", words[0]);
  pronounce(words[0], words[0]);
  EXPECT_FALSE(lexicon_state.next_spanish);
  EXPECT_FALSE(Word(words[0]).is_function_word());
}

// Without a prefix, a word with a root of the user's is stressed as written, and its other roots keep what
// syllabification gave them: 1 for a lone first syllable, else 0. Behind a prefix the root is stressed as written too,
// and then goes through the rules that follow placed stress, as any other root does.
TEST(UserRoots, KeepTheirPhonesAndStressAmongOtherMorphs) {
  const test::UserDictionaries dictionaries(" ",
                                            "zorb\t[0kx1mun]\n"
                                            "zemp\t[0x1lAk]\n"
                                            "zibb\t[1kA0mi]\n"
                                            "zesk\t[1mes] and more\n"
                                            "zirt\t[1bxr0si]\n"
                                            "zolk\t[1zi0mak]\n"
                                            "zelb\t[1zi0lEb]\n"
                                            "zume\t[1zi0mu0e]\n"
                                            "zuft\t[1kA0mIs]\n");
  test::restart_engine();
  const test::OwnLists lists({{"compound_tails", "zep\nzorb"}, {"roots", ""}});
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"zorb zep", "0kx1mun 1zEp"}, {"zorbs", "0kx1munz"},      {"zemps", "0x1lAks"},
      {"zemped", "0x1lAkt"},        {"unzemp", "2Hn0x1lAk"},    {"zibbed", "1kA0mid"},
      // The letters still say the other half of a compound.
      {"zorbzep", "0kx1mun0zEp"},   {"zapzorb", "1zAp0kx1mun"}, {"zeskzep", "1mes0zEp"},
      // [x r] in one syllable becomes [R]; a final k keeps a full vowel, and so does a final b after a capital vowel,
      // but a digit is no consonant letter of -ute.
      {"zirt", "1bxr0si"},          {"unzirt", "2Hn1bR0si"},    {"zolk", "1zi0mak"},
      {"unzolk", "2Hn1zi2mak"},     {"unzelb", "2Hn1zi2lEb"},   {"unzume", "2Hn1zi0mu0e"},
      // A vowel that the user wrote full stays full where it is unstressed.
      {"unzuft", "2Hn1kA0mIs"},
  };
  // clang-format on
  for (const auto& [text, expected] : cases) EXPECT_EQ(said(text), expected) << text;
  EXPECT_EQ(test::diagnostics(), "");
}

TEST(UserRoots, UnusableTranslationIsADictionaryError) {
  const test::UserDictionaries dictionaries(" ",
                                            "zorb\tcommune\n"
                                            "zemp\t[1kAt\n"
                                            "zesk\t[1kA{t]\n"
                                            "zilk\t[1qAt]\n");
  test::restart_engine();
  for (const std::string root : {"zorb", "zemp", "zesk", "zilk"}) {
    EXPECT_EQ(said(root + " zep"), "1dIk0SX2nE0ri2E0rR 1zEp") << root;
  }
  EXPECT_EQ(test::diagnostics(), "\ninvalid symbol in SPR q");
}

}  // namespace
}  // namespace narrex
