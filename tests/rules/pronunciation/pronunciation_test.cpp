// Syllables, stress and phonology, read off the braid: the transcription hides flaps, glides and nuclei.

#include "rules/pronunciation/pronunciation.h"

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/text.h"
#include "support/braid_text.h"
#include "support/engine.h"
#include "support/own_lists.h"
#include "support/syllables_text.h"

namespace narrex::test {
namespace {

constexpr StreamSet kWordStreams{Stream::word, Stream::morph, Stream::syllable, Stream::phone};

// One phrase as the front end leaves it. A word in brackets has its phones, and one after a star is a function word.
Span phrase_of(const std::string& text) {
  const std::vector<Mark> marks = braid_of(" " + text + " ");
  int number = 0;
  for (Match next = text_after(marks.front(), " "); (next = next.match("(\\[D?|\\*)?@[^ ]+@ "));) {
    Span word{next[0], next[1]};
    if (Letter::before(word.right).is("]")) {
      word.right = parse_spr(word);
      put(MorphType::root, word);
    }
    put(word_token(++number), word);
    for (const Mark end : {word.left, word.right}) project(kWordStreams, end);
    if (Letter::before(word.left).is("*")) set(Function::funct, word);
  }
  return put(PhraseToken{}, Span{Word::after(left_end()).left(), Word::before(right_end()).right()});
}

// Each syllable's stress and phones, with a blank between words.
std::string spoken(std::string_view text) {
  const Span phrase = phrase_of(std::string(text));
  pronounce_chunk({.span = phrase, .lookahead_end = phrase.right});
  cross_word_rules(phrase);
  std::string shown;
  for (const Word word : words_in(phrase)) shown += (shown.empty() ? "" : " ") + syllables_of(word.span());
  return shown;
}

std::string stresses(std::string_view text) {
  std::string shown = spoken(text);
  std::erase_if(shown, [](char symbol) { return symbol < '0' || symbol > '2'; });
  return shown;
}

ListTexts invented_lists() {
  return {{"words", ""},
          {"roots", "zumbrel [zHmbrEl]\nzemorable [zEmRxbxl]\nzamure [zxmUr]\nzumac [zHmAk]"},
          {"pnames", ""},
          {"voiced_s", ""},
          {"unsuffixed",
           "zemador\nzemamalty\nzemamary\nzemamentary\nzemamiatry\nzemamic\nzemamity\nzemamamity\nzemamony\nzemamory\n"
           "zamatory\nzemical\nzemify\nzemism\nzemmony\nzemology\nzemory\nzemy\nzary\nzemiment\nzemameter"},
          {"compounds", "zo+hmep\nzea+snep"},
          {"compound_tails", "house\nzemet\nzumbrel"},
          {"compound_heads", ""},
          {"unstressed_prefix_words", "bezep\nenzep\nilzep\nimzep\nirzep"},
          {"second_syllable_stress", "zemol\nexep\nzupent"},
          {"multi_stress", ""},
          {"except_stress", "zomute first_only\nzamure last"},
          {"gram_category", "zomamite\nzomamile"},
          {"light_syllables", "zomandel"},
          {"real_prefix_openings", "disze"},
          {"stressed_prefix", "unzop\nsuperzomet\nrezop"},
          {"stressed_prefix_long", "unzup"},
          {"weak_forms", "and\nfor\nis\nof\nthe\nto\nwas"},
          {"weak_h_words", "him"}};
}

class Pronunciation : public testing::Test {
 protected:
  static void SetUpTestSuite() { restart_engine(); }

  static void expect(std::string (*result_of)(std::string_view), std::initializer_list<Case> cases) {
    for (const auto& [text, expected, where] : cases) EXPECT_EQ(result_of(text), expected) << text;
  }

 private:
  OwnLists lists_{invented_lists()};
};

// clang-format off
TEST_F(Pronunciation, SyllablesBeginWithTheLongestOnset) {
  expect(spoken, {
      {"[1Ekstrx]", "1Ek0strx"}, {"[1Ekskwi]", "1Ek0skwi"}, {"[1mAstR]", "1mA0stR"}, {"[1Afre]", "1A0fre"},
      {"[1Aswe]", "1A0swe"}, {"[1Abli]", "1A0bli"}, {"[1Hnyxn]", "1H0nyxn"}, {"[1Ilyx]", "1Il0yx"},
      {"[1Avlo]", "1Av0lo"}, {"[1ia]", "1i0a"}, {"[1mzgba]", "1mzgba"},
      {"[1aTlit]", "1aT0lit"}, {"[1atlxs]", "1at0lxs"}, {"[1Istla]", "1Ist0la"}, {"[1Espwa]", "1Es0pwa"}});
}

TEST_F(Pronunciation, SyllablesCrossIntoSuffixesOnly) {
  expect(spoken, {
      {"zalking", "1zc0kIG"}, {"unemp", "2Hn1Emp"}, {"zephouse", "1zEp2haws"},
      {"zohmep", "1zo2mEp"}});  // the second root begins with a silent letter
}

TEST_F(Pronunciation, WrittenStress) {
  expect(spoken, {
      {"[1hElo]", "1hE0lo"}, {"[0hE1lo]", "0hE1lo"}, {"[1kAr0i]", "1ke0ri"}, {"[2d1Ika]", "1dI0ka"},
      {"[1dIk0SX2nEr0i2Er0R]", "1dIk0SX2nE0ri2E0rR"}, {"[1ka3ma]", "1ka0ma"}, {"[kat]", "1kat"}, {"[0kat]", "0kat"},
      {"unzep [1zE0mE]", "2Hn1zEp 1zE0mE"}});  // one word's prefix is nothing to the next
  EXPECT_EQ(diagnostics(), "");

  EXPECT_EQ(spoken("[kama]"), "0ka0ma");
  EXPECT_EQ(diagnostics(), "\nwarning: no stress marked on [kama]\n");
}

TEST_F(Pronunciation, PhonologyWithinAWord) {
  expect(spoken, {
      {"[1bY]", "1bay"}, {"[1bO]", "1bcy"}, {"[1CWJ]", "1tSawdZ"}, {"[1mor]", "1mcr"},
      {"[1khan]", "1kan"}, {"[1bAk0hxm]", "1bAk0hxm"},
      {"zink", "1zIGk"}, {"[1zInk]", "1zInk"}, {"zosmet", "1zaz0mXt"}, {"smet", "1smEt"},
      {"[1bA0txn]", "1bA0?n"}, {"[1sA0dxn]", "1sA0dn"}, {"[1bA0tx0ni]", "1bA0?n0ni"}, {"[1bA0mx0txn]", "1bA0mx0txn"},
      {"[1wc0tR]", "1wc0FR"}, {"[1rY0dR]", "1ray0FR"}, {"[1wIn0tR]", "1wIn0tR"}, {"[1ro0tet]", "1ro0tet"},
      {"[0x1tAk]", "0x1tAk"},
      {"zan [1ko]", "1zAn 1ko"}, {"[1zA] [1ro]", "1zA 1ro"}});
}

TEST_F(Pronunciation, PhonologyBetweenWords) {
  expect(spoken, {
      {"[1zEp] *and [1bo]", "1zEp 0xn 1bo"}, {"[1zEp] *was [1bo]", "1zEp 0wXz 1bo"}, {"[1zEp] *of [1bo]", "1zEp 0xv 1bo"},
      {"[1zEd] *of [1bo]", "1zEF 0Xv 1bo"}, {"[1zEp] *for [1bo]", "1zEp 0fR 1bo"}, {"[1zEp] *to [1ip]", "1zEp 0tu 1ip"},
      {"[1zEp] *and", "1zEp 1And"},  // the end of a phrase
      {"[1go] *to [1bo]", "1go 0FX 1bo"}, {"[0go] *to [1bo]", "0go 0tX 1bo"},
      {"*the [1Ap]", "0Di 1Ap"}, {"*the [1po]", "0Dx 1po"},
      {"[1gEt] [1Ip]", "1gEF 1Ip"}, {"[1gEnt] [1Ip]", "1gEnt 1Ip"}, {"[1gEt] [1hom]", "1gEt 1hom"},
      {"[1gEt] *him", "1gEF 1Im"}, {"[1gEt] him", "1gEF 1hIm"}});

  spoken("*is [1so]");
  EXPECT_TRUE(Phone::after(left_end()).next().is_voiceless());
}

TEST_F(Pronunciation, StressByTheRootsEnding) {
  expect(stresses, {
      {"zemamel", "100"}, {"zemandel", "010"}, {"zemet", "10"},
      {"zemamile", "102"}, {"zemade", "01"}, {"zemamade", "201"}, {"zemocrat", "102"}, {"zemamograph", "1002"},
      {"zemamite", "102"}, {"zemandite", "012"}, {"zemamyde", "102"}, {"zemify", "102"}, {"zemologize", "0102"},
      {"zemamographer", "20100"}, {"zemamographers", "20100"},  // -er after -ograph stresses the o
      {"zemamatize", "0102"}, {"zalmamatize", "1002"}, {"zemalmatize", "0102"},  // a light first gives way
      {"zemamorize", "1002"},  // but not after l or r
      {"zemandine", "102"}, {"zelantine", "102"}, {"zemerdine", "102"}, {"zemamandine", "2010"},
      {"zabeau", "21"}, {"zabeaux", "21"}, {"zaploon", "01"}, {"zalmoon", "10"}, {"zalspoon", "10"}, {"zemaploon", "100"},  // -oon after one syllable
      {"zemiere", "201"}, {"zemacca", "010"}, {"zemallar", "010"}, {"zemassus", "010"}, {"zemellums", "010"}, {"zemammar", "100"}, {"zemallo", "010"}, {"zemassi", "010"}, {"zemamoni", "2010"}, {"zemasko", "010"}, {"zamatory", "1020"}, {"zemamic", "010"},
      {"zemamous", "100"}, {"zemandous", "010"}, {"zemiment", "100"}, {"zemandent", "010"}, {"zemamant", "100"}, {"zemaisant", "010"},
      {"zemandant", "010"}, {"zemmony", "100"}, {"zemamony", "1020"}, {"zemory", "100"}, {"zemamory", "1020"},
      {"zemamitis", "2010"}, {"zemamation", "2010"}, {"zemamization", "20010"},
      {"zemamentary", "20100"}, {"zemamary", "1020"}, {"zariable", "1000"}, {"zemamalty", "1000"},
      {"zemology", "0100"}, {"zemamiatry", "20100"}, {"zemameter", "0100"}, {"zemamity", "0100"},
      {"zemamamity", "20100"}, {"zemism", "120"}, {"zemomorphism", "20100"}, {"zemamature", "1000"}, {"zemative", "100"}, {"zemamative", "1000"},
      {"adzemic", "010"}, {"abzemic", "010"}, {"alzemic", "210"},  // a Latin beginning gives way before the stress
      {"conzembative", "0100"}, {"conzemative", "1000"}, {"zemzembative", "1000"},  // a prefix before a closed syllable
      {"zemersive", "010"}, {"zemusive", "010"}, {"zemutive", "100"},
      {"zemador", "102"}, {"zemadors", "102"}, {"zemate", "12"}, {"zemamate", "102"}, {"zemtorate", "100"}, {"zemtase", "12"}, {"zemagon", "102"}, {"zeagon", "10"}, {"zemamator", "1020"},
      {"zemtoral", "100"}, {"zemoral", "010"}, {"zeroral", "010"},  // -oral after a consonant but m or r
      {"zemoid", "12"}, {"zemute", "12"}, {"zemutes", "12"}, {"zemacs", "12"}, {"zemure", "10"},
      {"zemow", "12"}, {"zemows", "10"}, {"zumac", "12"}, {"zumacs", "10"},  // a plural s where no reduction weakens the vowel
      {"zemamose", "102"}, {"zemamoses", "1020"}, {"zemose", "10"}});  // -ose is full in a root of three
}

TEST_F(Pronunciation, StressByAffixesAndInCompounds) {
  expect(stresses, {
      {"zemandee", "201"}, {"zemphood", "12"}, {"zemandability", "200100"}, {"zemamizable", "20100"},
{"zemamutable", "20100"},
      {"zemifiable", "10200"}, {"zemamatable", "10200"},  // but not after -fy or -ate
      {"unzemet", "210"}, {"bezep", "01"}, {"dezep", "01"}, {"enzep", "01"}, {"ilzep", "01"}, {"imzep", "01"}, {"irzep", "01"},
      {"zemethouse", "102"}, {"zepzemet", "120"}});
}

// re-, pre- and dis- give way to a stress right after them, but not across a weak syllable, nor to a weak vowel.
TEST_F(Pronunciation, StressOfAPrefixThatGivesWay) {
  expect(stresses, {
      {"rezemet", "010"}, {"prezemet", "010"}, {"diszemet", "010"}, {"rezep", "01"}, {"diszep", "01"},
      {"rezemantic", "2010"}, {"diszemantic", "2010"}, {"rezamure", "221"}});
}

// After ad-, ob- or an a- that doubles its consonant, a root of two syllables is stressed on a long last one.
TEST_F(Pronunciation, StressAfterAPrefixOfVerbs) {
  expect(stresses, {
      {"adzoin", "01"}, {"adzoins", "01"}, {"obtroze", "01"}, {"azzeal", "01"}, {"azzall", "01"}, {"adzon", "10"}, {"abzeal", "10"},
      {"comzoin", "10"}});
}

// A learned prefix of two syllables takes the main stress from a root of one, as in monorail, also when a plural adds
// a syllable; the prefixes of verbs and adjectives, and longer roots, keep it on the root.
TEST_F(Pronunciation, StressOfALearnedPrefix) {
  expect(stresses, {
      {"biozep", "102"}, {"monozeps", "102"}, {"telezep", "102"}, {"biozages", "1020"}, {"biozeping", "2010"},
      {"interzep", "201"}, {"underzepment", "1020"}, {"outzepments", "120"}, {"overzemetment", "20100"},
      {"superzep", "201"}, {"overzep", "201"}, {"unzep", "21"}});
}

// Mono-, hydro-, anglo- and hetero- weaken their o when they lead; micro- keeps it.
TEST_F(Pronunciation, TheOOfALeadingPrefix) {
  expect(spoken, {{"monozep", "1ma0nx2zEp"}, {"heterozep", "1hE0Fx0rx2zEp"}, {"microzep", "1may0kro2zEp"}});
}

// -ic stresses the syllable before it, also when that belongs to -ist.
TEST_F(Pronunciation, StressBeforeIstic) {
  expect(stresses, {{"zemistic", "210"}, {"zemalistic", "2010"}, {"zembistical", "0100"}});
}

// -ization takes the main stress from its root; -ize leaves the root its own and keeps the secondary stress that it
// has at the end of a root, also after -er: NAtionalize, ORganizing, comPUterize, nationaliZAtion.
TEST_F(Pronunciation, StressBeforeIze) {
  expect(stresses, {{"zomalize", "102"}, {"zomanized", "102"}, {"zepidizing", "1020"}, {"zunionize", "102"}, {"zomerize", "102"},
                    {"zomalization", "20010"}, {"zomerizations", "20010"}});
}

TEST_F(Pronunciation, StressByTheLists) {
  expect(stresses, {
      {"zemol", "01"}, {"zupentile", "012"}, {"zomute", "10"}, {"zomamite", "100"}, {"zomamile", "100"},
      {"zomandel", "100"}, {"unzop", "12"}, {"rezop", "12"}, {"unzup", "12"}, {"superzomet", "1020"}});
}

TEST_F(Pronunciation, UnstressedVowels) {
  expect(spoken, {
      {"zemantic", "0zX1mAn0tXk"}, {"zemivate", "1zE0mX2vet"},
      {"zemom", "1zE0mxm"}, {"zemod", "1zE0mXd"}, {"zemil", "1zE0mxl"}, {"zemif", "1zE0mXf"}, {"zemum", "1zE0mxm"},
      {"zemy", "1zE0mi"}, {"zarmade", "0zar1med"}, {"zanmade", "0zAn1med"}, {"albande", "1Al0bXnd"},
      {"albinade", "2Al0bX1ned"}, {"albette", "0Al1bEt"}, {"rezemet", "0ri1zE0mXt"}, {"zillion", "1zIl0yXn"},
      {"zemiliate", "0zX1mI0li2et"},  // no glide before a vowel that keeps a stress
      {"zemalium", "0zX1me0li0xm"},  // no glide before -um
      {"zrulamic", "0zru1lA0mXk"}, {"zumalamic", "2zu0mx1lA0mXk"},  // an open u right before the main stress
      {"zandiozemic", "2zAn0di0o1zE0mXk"}, {"zemiolent", "0zX1may0x0lXnt"},  // the o that links a stem in -i
      {"zemount", "1zE0mawnt"}, {"zemoint", "1zE0mcynt"},  // diphthongs stay full
      {"zemroup", "1zEm0rup"}, {"zemoot", "1zE0mut"},      // and so do ou and oo
      {"zalloused", "1zAl0Xst"},  // but not in -ous
      {"zemaunt", "1zE0mcnt"}, {"aurorum", "0x1rcr0xm"},  // au too, after the first syllable
      {"zouchette", "0zu1SEt"}, {"zouchettes", "0zu1SEts"},  // an open ou before the stress is [u]; ch before -ette [S]
      {"zumbrel", "1zHm0brEl"},  // a dictionary's vowels stay
      {"zagonzumbrel", "1zA0gXn2zHm0brEl"}});  // but not the other half's
}

// The [l] of a root of one syllable in -le begins a suffix's vowel; a silent t, -est and a longer root keep the schwa.
// The -y of -bly takes the [l] of a root of any length.
TEST_F(Pronunciation, SyllabicLBeforeASuffix) {
  expect(spoken, {
      {"zabbler", "1zA0blR"}, {"zabblist", "1zA0blXst"}, {"zabbling", "1zA0blIG"}, {"zastler", "1zA0sx0lR"},
      {"zabblest", "1zA0bx0lXst"}, {"zemabbler", "1zE0mx0bx0lR"}, {"zemorably", "1zE0mR0x0bli"}});
}

// A long vowel before a consonant and a final e stays long at the end of a word, if no suffix but -s follows.
TEST_F(Pronunciation, LongLastVowels) {
  expect(spoken, {
      {"zemodrome", "1zE0mX2drom"}, {"zemanes", "1zE2menz"}, {"zemene", "1zE2min"}, {"zemace", "1zE0mXs"},
      {"zemose", "1zE0mXs"}, {"zemoter", "1zE0mX0FR"}});
}

TEST_F(Pronunciation, PhonesThatDependOnStress) {
  expect(spoken, {
      {"exep", "0Xg1zEp"}, {"exop", "1Ek0sxp"}, {"posep", "1pa0zXp"}, {"transmade", "0trAnz1med"},
      {"zomoby", "1za0mx0bi"}, {"zoma", "1zo0mx"},  // a short o three syllables from the end
      {"ziet", "1zay0Xt"}, {"diamo", "0day1A0mo"}, {"ziamo", "0zi1A0mo"},
      {"dizole", "1day2zol"}, {"tizole", "1tI2zol"}, {"trireme", "1tray2rim"}, {"tripartite", "0tray1par2tayt"},
      {"tribute", "1trI2byut"}, {"itep", "1ay0FXp"}, {"zemamize", "1zE0mx2mayz"}, {"zemamitis", "2zE0mx1may0FXs"},
      {"zemify", "1zE0mX2fay"}, {"zemamony", "1zE0mx2mo0ni"}, {"zemamary", "1zE0mx2me0ri"},
      {"zegumet", "1zE0gyx0mXt"}, {"zedumet", "1zE0dZx0mXt"}, {"zeblumet", "1zE0blx0mXt"},
      {"zelon", "1zEl0Xn"}, {"zelo", "1zi0lo"}, {"zemerel", "1zE0mrxl"}, {"zemically", "1zE0mXk0li"},
      {"zommerism", "1za0mR0X0zxm"}, {"zommerists", "1za0mR0Xsts"},  // -ism and -ist keep the [R]
      {"zemerent", "1zE0mR0Xnt"},       // and so does -ent
      {"zemurism", "1zE0myR0X0zxm"},    // also where the root has lost its e
      {"poses", "1po0zXz"},             // the [s] reaches over a silent e
      {"zeasnep", "1zi2snEp"},          // no [z] at a compound's joint
      {"zyndication", "2zIn0dX1ke0SXn"},
      {"zappearance", "1zA0pi0rXns"}});  // one vowel to a syllable
}
// clang-format on

TEST_F(Pronunciation, NucleiAndThePhonesStress) {
  spoken("[1kar0li2bYn] *was");
  std::string nuclei;
  for (const Span nucleus : tokens_in(Stream::nucleus, {left_end(), right_end()})) {
    nuclei += vspan_text(Stream::phone, nucleus) + " ";
  }
  EXPECT_EQ(nuclei, "ar i ay H ");

  std::string stress;
  for (const Phone phone : phones_in({left_end(), right_end()})) stress += "120"[static_cast<int>(phone->stress)];
  EXPECT_EQ(stress, "111002222010");
}

}  // namespace
}  // namespace narrex::test
