// The entry actions, on sentences that are laid out by hand: no morphology or letter rule has a say in them.

#include "rules/lexicon/entries.h"

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/word_class.h"
#include "rules/text/text.h"
#include "support/braid_text.h"
#include "support/own_lists.h"

namespace narrex::test {
namespace {

// One phrase with its word tokens. In the text, <> enclose the letters that are looked up, and hyphens cut their word
// into unstressed syllables whose phones are its letters: "to <ri-kord>".
class Sentence {
 public:
  // The brackets and hyphens never reach the braid. Each is noted as the count of letters kept so
  // far, which is also the index of the mark where it stood. "to <ri-kord>" gives the text "to
  // rikord", brackets at 3 and 9 and a cut at 5, so the syllables run from mark 3 to 5 and from 5
  // to 9.
  explicit Sentence(std::string_view marked) {
    std::string text;
    std::vector<std::size_t> root;
    std::vector<std::size_t> cuts;
    for (const char symbol : marked) {
      if (symbol == '<' || symbol == '>') {
        // Both brackets land in the one list, the opening one first. A sentence needs exactly this
        // pair: with fewer, root.at() below throws, and a third would be ignored.
        root.push_back(text.size());
      } else if (symbol == '-') {
        cuts.push_back(text.size());
      } else {
        text += symbol;
      }
    }
    const std::vector<Mark> marks = braid_of(text);
    progress.sent_start = marks.front();
    // The markers are gone from the text by now, so "can <zorb>?" is a question, and a sentence
    // without a question mark at its very end counts as a period phrase.
    put(PhraseToken{.name = 1, .type = text.ends_with('?') ? PhraseType::question : PhraseType::period},
        {marks.front(), marks.back()});
    Mark from = marks.front();
    // Each round starts at the end of the last word, skips what is not a letter, and takes the
    // letters up to word.mark(); word[0] is where they begin. Spaces and punctuation between words
    // thus get no word token, and the loop ends when no letters are left.
    while (const Match word = text_after(from, "[^L]*@L+")) {
      from = word.mark();
      make_word({word[0], from});
    }

    letters = {marks[root.at(0)], marks[root.at(1)]};
    // The word token must exist before this, so the loop above comes first. The word may be longer
    // than the letters looked up: in "every<body>" analysis.word is the whole word and
    // analysis.span just the last four letters.
    analysis = WordAnalysis(Word::at(letters.left).span());
    analysis.span = letters;
    // Without hyphens the sentence has no phones or syllables yet, so whatever sounds() then
    // prints was put there by the lookup.
    if (cuts.empty()) return;

    for (const Letter letter : letters_in(analysis.word)) put(Stream::phone, letter.name(), letter.span());
    // Each syllable begins where the one before it ended. The cuts ascend because the text is read
    // from left to right, but they have to lie inside the word of the bracketed letters, as
    // nothing here checks that.
    Mark start = analysis.word.left;
    for (const std::size_t cut : cuts) start = put(Stream::syllable, 0, {start, marks[cut]}).right;
    put(Stream::syllable, 0, {start, analysis.word.right});
  }

  // "0bx1kHz", or without the digits where there are no syllables.
  static std::string sounds() {
    // A digit is printed where a syllable token starts at the phone's left mark, and it is that
    // syllable's name, its stress. Phones further inside the syllable get none, so "1kHz" is one
    // stressed syllable of three phones.
    std::string text;
    for (const Phone p : phones_in({left_end(), right_end()})) {
      if (p.left().token_follows(Stream::syllable)) text += std::to_string(Syllable::after(p.left())->name);
      text += p.name();
    }
    return text;
  }

  Span letters;
  // Built over an empty span, since the word is not known until the constructor has laid the braid
  // and assigns the real one.
  WordAnalysis analysis{{}};

 private:
  static void make_word(Span word) {
    // The put lays a new letter token over the same span, so the upper-case field is set on the
    // span that it returns; set before the put, it would be on the token that is replaced.
    if (const Letter first = Letter::after(word.left); first.is(Letcase::upper)) {
      set(Letcase::upper, put(Stream::inp, first->text_form, first.span()));
    }
    put(word_token(1), word);
    // The ends of the word become marks of these streams too, so that tokens can later be put
    // there from one end of the word to the other.
    for (const Mark end : {word.left, word.right}) project({Stream::morph, Stream::syllable, Stream::phone}, end);
  }
};

struct Row {
  std::string_view text;
  std::string_view sounds;  // kRefused where the lookup fails
};
// It stands in the same column as real sounds, so a row fails both when a lookup that should
// refuse succeeds and when one that should succeed refuses.
constexpr std::string_view kRefused = "refused";

// Every row gets a sentence of its own, as a lookup may change both the braid and the analysis.
template <class Lookup>
void expect_sounds(const Lookup& lookup, std::initializer_list<Row> rows) {
  for (const auto& [text, sounds] : rows) {
    Sentence sentence(text);
    // Taken before the lookup because a hyphenated sentence already has phones. A lookup that
    // refuses has to leave them as they were, not merely return false.
    const std::string before = Sentence::sounds();
    if (lookup(sentence.analysis)) {
      EXPECT_EQ(Sentence::sounds(), sounds) << text;
    } else {
      EXPECT_EQ(kRefused, sounds) << text;
      EXPECT_EQ(Sentence::sounds(), before) << text;
    }
  }
}

bool any_root(const WordAnalysis& analysis) {
  // The order counts: a later list is asked only when those before it have refused, so the phones
  // come from the first one that knows the letters.
  return dict_roots1(analysis, analysis.span) || dict_roots2(analysis, analysis.span) ||
         dict_pnames(analysis, analysis.span);
}

class Entries : public testing::Test {
  // A member, so the list is in place before the body of each test in this fixture runs and goes
  // when that test ends. The spellings are invented, and each borrows the pattern named beside it:
  // "bibab" is listed as like_import, and the homograph test expects 12 for it alone and 01 after
  // "to".
  const OwnLists lists_{{
      {"multi_stress",
       "bibab like_import\nbibad like_record\nbibaf like_permit\nbibag like_content\nbibak like_present\n"
       "bibabal like_compliment\nbibabam like_attribute\nbibabet like_separate\nbibabed like_elaborate\n"
       "bibabek like_estimate\nbibabok like_estimate\nbibuz like_abuse\nbiduz like_refuse\nbifus like_diffuse"},
  }};
};

TEST_F(Entries, Words) {
  // Most pairs differ in their right-hand context alone. "used" is yust before "to" and also
  // before "tools", so the next letters are enough without a whole word, while a comma between
  // them brings back yuzd.
  expect_sounds([](WordAnalysis& analysis) { return dict_words(analysis, analysis.span); },
                {
                    {"<against>", "xgEnst"},
                    {"<againstt>", kRefused},
                    {"<used> to", "yust"},
                    {"<used> tools", "yust"},
                    {"<used>, to", "yuzd"},
                    {"<supposed> to", "sxpost"},
                    {"<supposed>", "sxpozXd"},
                    {"<have>'s to", "hAf"},
                    {"<have> it", "hAv"},
                    {"<you> 've", "yuv"},
                    {"<you> have", "yu"},
                });

  // Looking up the contraction also widens analysis.word: the bracketed letters are just "you",
  // but afterwards the word takes in the space and the "'ve".
  Sentence contracted("<you> 've won");
  dict_words(contracted.analysis, contracted.letters);
  EXPECT_EQ(Spelling{contracted.analysis.word}.text(), "you 've");
}

TEST_F(Entries, RootsFollowTheirContext) {
  // clang-format off
  expect_sounds(any_root, {
      {"every<body>", "bHdi"},        {"anti<body>", "badi"},
      {"<breath>", "brET"},           {"<breath>lessly", "brET"},     {"<breath>ing", kRefused},
      {"<close>ly", "klos"},          {"<close> to me", "klos"},      {"<close> to.", "kloz"},
      {"a <close> call", "klos"},     {"will <close>", "kloz"},
      {"<Des> Moines", "dx"},         {"<Des> Plaines", kRefused},
      {"<kilo>s", "kilo"},            {"<kilo>gram", "kIlx"},         {"<kilo>meter", kRefused},
      {"a<live>", "lYv"},             {"pa<live>", "lIv"},            {"<live>stock", "lYv"},
      {"many <live>s", "lYv"},        {"is <live>", "lYv"},           {"we <live>", "lIv"},
      {"<Louis>ville", "lui"},        {"<Louis> ville", "luIs"},
      {"<minute>ly", "mYnut"},        {"<minute>s", "mInXt"},
      {"<our>s", "Wr"},
      {"the <produce>", "produs"},    {"<produce>", "prXdus"},
      {"we've <read>", "rEd"},        {"it was <read>", "rEd"},       {"we have <read>ing", "rid"},
      {"to behave <read>", "rid"},    {"it was, <read>", "rid"},
      {"<stein>way", "stYn"},         {"gold<stein>", "stin"},
      {"<unit>s", "yunXt"},           {"<unit>ed", kRefused},         {"<unit>ableness", "yunXt"},
      {"to <use>ful", "yus"},         {"the <use>", "yus"},           {"to <use>", "yuz"},
  });
  // clang-format on
}

TEST_F(Entries, RootsReadAndSetFields) {
  // Here the field is an input: the word is marked as a function word before the lookup, and "our"
  // comes out as ar, where the row "<our>s" above has Wr.
  const Sentence weak("<our> house");
  set(Function::funct, weak.letters);
  any_root(weak.analysis);
  EXPECT_EQ(Sentence::sounds(), "ar");

  // Here the field is a result: nothing marks "Des" beforehand, so the lookup itself must have
  // done it.
  const Sentence city("<Des> Moines");
  any_root(city.analysis);
  EXPECT_TRUE(Word::after(city.letters.left).is_function_word());

  for (const char* text : {"<whatever>", "<setup>", "<letup>"}) {
    const Sentence flapped(text);
    // This has to hold before the phones are compared: a refused lookup would leave no phones, and
    // the loop would pass without checking anything.
    ASSERT_TRUE(any_root(flapped.analysis));
    for (const Phone p : phones_in(flapped.letters)) EXPECT_EQ(p.is(Ghost::t), p.is("F")) << text;
  }
}

TEST_F(Entries, NeighboursSuggestTheWordClass) {
  using enum WordClass;
  // One row holds the answers of three functions for the same letters, and unknown means that the
  // neighbours suggest nothing. The question mark alone turns the second answer for "can <zorb>"
  // from verb to adjective, while the first stays verb.
  const struct {
    std::string_view text;
    WordClass noun_or_verb, adjective_or_verb, adjective_or_not;
  } rows[] = {
      {"<zorb>", unknown, unknown, unknown},         {"the <zorb>ing", verb, verb, unknown},
      {"the <zorb>or", verb, adjective, unknown},    {"to <zorb>", verb, unknown, unknown},
      {"the dis<zorb>", verb, verb, unknown},        {"im<zorb>", unknown, adjective, unknown},
      {"the bi<zorb>", unknown, unknown, unknown},   {"can <zorb>", verb, verb, unknown},
      {"can <zorb>?", verb, adjective, unknown},     {"these <zorb>es", nominal, adjective, unknown},
      {"can <zorb>ful", unknown, verb, unknown},     {"the <zorb>", nominal, adjective, unknown},
      {"of <zorb>s", nominal, verb, unknown},        {"<zorb> will", nominal, unknown, unknown},
      {"<zorb>s will", unknown, verb, unknown},      {"<zorb>ly", unknown, adjective, adjective},
      {"<zorb>ests", unknown, unknown, adjective},   {"very <zorb>", unknown, adjective, adjective},
      {"very <zorb>y", unknown, adjective, unknown},
  };
  for (const auto& row : rows) {
    const Sentence sentence(row.text);
    const Span word = sentence.analysis.word;
    // The functions get the whole word as well as the letters, so they can weigh what stands
    // beside the letters within the word, such as the "or" of "<zorb>or", as well as the words
    // around it.
    EXPECT_EQ(neighbour_word_class(word, sentence.letters), row.noun_or_verb) << row.text;
    EXPECT_EQ(neighbour_word_class_question(word, sentence.letters), row.adjective_or_verb) << row.text;
    EXPECT_EQ(ly_est_follows(word, sentence.letters), row.adjective_or_not) << row.text;
  }
}

TEST_F(Entries, FunctionWordsArePronouncedInOneStep) {
  // No row has hyphens, so the digits in the results show that the lookup lays syllables with
  // their stresses along with the phones.
  expect_sounds([](WordAnalysis& analysis) { return dict_functwords(analysis.word); }, {
                                                                                           {"<which>", "1wItS"},
                                                                                           {"<because>", "0bx1kHz"},
                                                                                           {"<into>", "1In0tu"},
                                                                                           {"<have> today", "1hAf"},
                                                                                           {"<have>, to", "1hAv"},
                                                                                           {"<May> I", "1me"},
                                                                                           {"we <may>", "1me"},
                                                                                           {"in <May>", kRefused},
                                                                                           {"<zorb>", kRefused},
                                                                                       });

  const Sentence sentence("<couldn't>");
  ASSERT_TRUE(dict_functwords(sentence.letters));
  EXPECT_EQ(Sentence::sounds(), "1kU0dnt");
  // The second syllable, dnt, has no vowel among its phones, yet two nuclei are counted. In the
  // pattern below, the n is the phone that must match {vow son stress0}.
  EXPECT_EQ(count_tokens(Stream::nucleus, {left_end(), right_end()}), 2);
  EXPECT_TRUE(phones_after(sentence.letters.left, "k{vow stress1}d{vow son stress0}t"));
}

TEST_F(Entries, FunctionWordsHaveDurations) {
  EXPECT_EQ(dict_funct_words(Sentence("we <will>").letters), 220);
  EXPECT_EQ(dict_funct_words(Sentence("<Will> we").letters), 220);
  // A capital at the start of the sentence does no harm to "Will", but after another word it is
  // refused. "The" in the same position still gets its duration.
  EXPECT_EQ(dict_funct_words(Sentence("ask <Will>").letters), std::nullopt);
  EXPECT_EQ(dict_funct_words(Sentence("ask <The>").letters), 96);
  EXPECT_EQ(dict_funct_words(Sentence("<zorb>").letters), std::nullopt);
}

TEST_F(Entries, FrequentWordsGetTheirTokens) {
  expect_sounds([](WordAnalysis& analysis) { return dict_freqwords(analysis.word); },
                {{"<about>", "0x1bawt"}, {"<given>", "1gIvXn"}, {"<used> to", "1yust"}, {"<zorb>", kRefused}});

  // Laid out without Sentence, so no word token exists and make_word has projected nothing. The 7
  // in word_var has to turn up in the word stream through the lookup, as do the tokens and marks
  // checked below.
  const std::vector<Mark> marks = braid_of("only");
  front_end.word_var = word_token(7);
  ASSERT_TRUE(dict_freqwords({marks.front(), marks.back()}));
  EXPECT_EQ(show(Stream::word), "|7|");
  EXPECT_EQ(count_tokens(Stream::nucleus, {left_end(), right_end()}), 2);
  EXPECT_TRUE(marks.front().token_follows(Stream::klatt) && marks.front().token_follows(Stream::DI));
  EXPECT_TRUE(marks.back().in(kParameterTracks | Stream::Ms | Stream::morph));
}

// The vowels are reduced afterwards, so only the stresses and the last phone are compared.
TEST_F(Entries, HomographsShiftTheirStress) {
  const struct {
    std::string_view text, stress;
    // A null character means that the row makes no claim about the last phone. It is given for the
    // words whose final consonant changes with the stress or the word class, as in "bibuz" with z
    // alone and s after "the".
    char last_phone = '\0';
  } rows[] = {
      {"<bi-bab>", "12"},          {"to <bi-bab>", "01"},        {"<bi-bad>", "10"},          {"to <bi-bad>", "01"},
      {"<bi-baf>", "01"},          {"the <bi-baf>", "12"},       {"<bi-bag>", "12"},          {"is <bi-bag>", "01"},
      {"<bi-bak>", "10"},          {"to <bi-bak>", "01"},        {"these <bi-bak>", "10"},    {"<bi-ba-bal>", "100"},
      {"to <bi-ba-bal>", "102"},   {"<bi-ba-bam>", "010"},       {"the <bi-ba-bam>", "102"},  {"<bi-ba-bet>", "100"},
      {"can <bi-ba-bet>", "102"},  {"the <bi-ba-bet>or", "102"}, {"<bi-ba-bed>", "102"},      {"is <bi-ba-bed>", "100"},
      {"<bi-ba-bek>", "102"},      {"an <bi-ba-bek>", "100"},    {"an <bi-ba-bok>", "100"},   {"<bi-buz>", "01", 'z'},
      {"the <bi-buz>", "01", 's'}, {"<bi-duz>", "01", 'z'},      {"the <bi-duz>", "12", 's'}, {"<bi-fus>", "01", 'z'},
      {"is <bi-fus>", "01", 's'},
  };
  for (const auto& [text, stress, last_phone] : rows) {
    const Sentence sentence(text);
    ASSERT_TRUE(dict_multi_stress(sentence.analysis)) << text;
    // The stream is shown with bars between its tokens, so "|0|1|" becomes "01", one digit per
    // syllable.
    std::string digits = show(Stream::syllable);
    std::erase(digits, '|');
    EXPECT_EQ(digits, stress) << text;
    EXPECT_TRUE(last_phone == '\0' || Sentence::sounds().ends_with(last_phone)) << text;
  }

  // The one check on a reduced vowel: the last syllable was laid as bek, and its e has become X
  // where the syllable ends up unstressed.
  dict_multi_stress(Sentence("an <bi-ba-bek>").analysis);
  EXPECT_TRUE(Sentence::sounds().ends_with("0bXk"));
}

TEST(StressExceptions, PlaceTheirPattern) {
  // A local, so the list stays in force for all the lookups of this test. The pluses in "ba+bu+m"
  // mark where syllables start: "o-s<babum>" is laid as o and sbabum, and comes out as o, s, ba,
  // bu, m.
  const OwnLists lists(ListTexts{
      {"except_stress",
       "bab first\nbad first_only\nbaf second\nbabab rising\nbabad rising_before_ly\nbabaf level\nbabag falling\n"
       "babibub last\nbabibud last_secondary\nbabibabub penult\nbabibuf penult_and_first\n"
       "babibabud penult_secondary\nbabibabuf antepenult\nbabak antepenult\nbabibative ative\n"
       "babibabubak last_by_weight\nbabibabubal last_secondary_by_weight\nbabibabubabak penult_by_weight\n"
       "babibabubabal penult_secondary_by_weight\nbabibabubabibak antepenult_by_weight\nba+bu+m rising"}});
  // The pattern covers the listed letters, and syllables after them get 0, as -ik does after
  // "bab". Patterns that count from the end adapt to short words: antepenult puts the 1 on the
  // third syllable from the end of "babibabuf", but on the last of the two in "babak".
  expect_sounds(dict_except_stress, {
                                        {"<bab>-ik", "1bab0ik"},
                                        {"<baf>-ik", "0baf1ik"},
                                        {"<ba-bab>", "2ba1bab"},
                                        {"<ba-bad>-ly", "2ba1bad0ly"},
                                        {"<ba-bad>", kRefused},
                                        {"<ba-baf>", "1ba1baf"},
                                        {"<ba-bag>", "1ba2bag"},
                                        {"<ba-bi-bub>", "2ba0bi1bub"},
                                        {"<ba-bi-bud>", "1ba0bi2bud"},
                                        {"<ba-bi-ba-bub>", "2ba0bi1ba0bub"},
                                        {"<ba-bi-buf>", "2ba1bi0buf"},
                                        {"<ba-bi-ba-bud>", "1ba0bi2ba0bud"},
                                        {"<ba-bi-ba-buf>", "0ba1bi0ba0buf"},
                                        {"<ba-bak>", "0ba1bak"},
                                        {"<ba-bi-ba-bu-bak>", "2ba2bi0ba0bu1bak"},
                                        {"<ba-bi-ba-bu-bal>", "2ba1bi0ba0bu2bal"},
                                        {"<ba-bi-ba-bu-ba-bak>", "2ba2bi0ba0bu1ba0bak"},
                                        {"<ba-bi-ba-bu-ba-bal>", "2ba1bi0ba0bu2ba0bal"},
                                        {"<ba-bi-ba-bu-ba-bi-bak>", "2ba2bi0ba0bu1ba0bi0bak"},
                                        {"<ba-bi-ba-tive>", "1ba0bi2be0tive"},
                                        {"o-s<babum>", "0o0s2ba1bu0m"},
                                        {"<ba-bam>", kRefused},
                                    });

  Sentence known_root("<ba-bi-ba-tive>");
  // With dict_root set, the stresses match the row above but the third syllable keeps its a: 2ba
  // instead of 2be.
  known_root.analysis.dict_root = true;
  dict_except_stress(known_root.analysis);
  EXPECT_EQ(Sentence::sounds(), "1ba0bi2ba0tive");

  // The loop value picks the word and is also the flag expected for it. Both words get their
  // stress from the list, but except_stress_hit is set for the first_only entry and stays false
  // for the plain first one, so it can't be read as "an entry was found".
  for (const bool first_only : {false, true}) {
    Sentence sentence(first_only ? "<bad>-ik" : "<bab>-ik");
    dict_except_stress(sentence.analysis);
    EXPECT_EQ(sentence.analysis.except_stress_hit, first_only);
  }
}

}  // namespace
}  // namespace narrex::test
