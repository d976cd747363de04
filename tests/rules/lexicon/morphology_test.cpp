// The morphs of a word cannot be heard as such, so these tests read them off the braid.

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "support/own_lists.h"
#include "support/words_by_hand.h"

namespace narrex {
namespace {

Span word_of(const std::string& text) { return test::braid_of_words(text).front(); }

// Prefixes end in "-" and suffixes begin with "+"; a blank parts two roots. With `phones`, an affix is shown by those.
std::string morphs_of(const std::string& text, bool phones = false) {
  WordAnalysis analysis(word_of(text));
  analyse_morphs(analysis);
  std::string shown;
  for (const Morph morph : morphs_in(analysis.word)) {
    const bool root = morph.is(MorphType::root);
    const bool opens = root || morph.is(MorphType::pre);
    if (opens && !shown.empty() && !shown.ends_with('-')) shown += ' ';
    if (morph.is(MorphType::suf)) shown += '+';
    shown += vspan_text(phones && !root ? Stream::phone : Stream::inp, morph.span());
    if (morph.is(MorphType::pre)) shown += '-';
  }
  return shown;
}

using Cases = std::initializer_list<std::pair<const char*, const char*>>;

void expect_morphs(Cases cases) {
  for (const auto& [word, morphs] : cases) EXPECT_EQ(morphs_of(word), morphs) << word;
}

void expect_affix_phones(Cases cases) {
  for (const auto& [word, morphs] : cases) EXPECT_EQ(morphs_of(word, true), morphs) << word;
}

// Every list that the morphology consults, but for the phones of the affixes, holds invented words only.
ListTexts invented_lists() {
  return {{"words", "zuvver [zHvR]"},
          {"roots",
           "zop [zap]\nzopalize [zapxlYz]\noverzip [ovRzIp]\nzuphouse [zHphWs]\nzupstone [zHpston]\nzorts "
           "[zcrts]\nzumbrel [zHmbrxl]\nzobi [zobi]\nzumeate [zumiet]\nzasse [zAse]\nzorral [zxrAl]\nzokie [zoki]"
           "\nzoob [zub]\nzemorable [zEmRxbxl]\nzoccuse [zxkyuz]\nrezop [rEzap]"},
          {"pnames", ""},
          {"not_plurals", "zas"},
          {"plurals_in_is_us", "zenus"},
          {"singulars_in_ie", "zovie"},
          {"plurals_keeping_oe", "zanoes"},
          {"compounds", "zo+bozzo"},
          {"compound_tails", "house\nstone\ntone\nman\nland\nzabber\nazandon"},
          {"compound_heads", "some\nsomez"},
          {"false_compounds", "zaphouse"},
          {"reduced_man_stems", "zire"},
          {"reduced_land_stems", "zeng"},
          {"false_re_words", "rezadded\nrezarb\nrezatch\nrezote"},
          {"false_prefix_openings", "under\nunzio"},
          {"de_prefix_openings", "dezod"},
          {"false_second_prefixes", "miszer\nazid\nirrab"},
          {"prefixable_words", "zoxide"},
          {"real_prefix_openings", "diszon"},
          {"negative_a_openings", "azypica"},
          {"unstressed_prefix_words", "bezin\nemzark\nazandon"},
          {"second_syllable_stress", "zompose"},
          {"unsuffixed", "ziver"},
          {"no_restored_e", "zisit"},
          {"al_suffix_words", "zarrival"},
          {"kept_double", "zurr\nzenroll"},
          {"kept_final_i", "zaxi"},
          {"ess_suffix", "zion+ess"}};
}

class Morphology : public testing::Test {
  const test::OwnLists lists_{invented_lists()};
};

TEST_F(Morphology, EverydayWords) {
  expect_morphs({{"hoping", "hope+ing"},
                 {"hopping", "hop+ing"},
                 {"carelessness", "care+less+ness"},
                 {"cries", "cry+s"},
                 {"unrepeated", "un-re-peat+ed"},
                 {"twentieth", "twenty+eth"},  // an ordinal is its number, not twent + ieth
                 {"zobbieth", "zobby+eth"}});
}

TEST_F(Morphology, PluralsAndPossessives) {
  expect_morphs({{"zeps", "zep+s"},
                 {"zatches", "zatch+es"},
                 {"zatches'", "zatch+es"},
                 {"zarries", "zarry+s"},
                 {"zarries'", "zarry+s"},
                 {"zies", "zie+s"},
                 {"zemboes", "zembo+s"},
                 {"zampuses", "zampus+es"},  // a noun in -us
                 {"zoccuses", "zoccuse+s"},  // a listed root in -use
                 {"zefuses", "zefuse+s"},
                 {"zouses", "zouse+s"},
                 {"zoes", "zoe+s"},
                 {"zambus", "zambus"},
                 {"zobis", "zobi+s"},    // a listed root in -i
                 {"zokies", "zokie+s"},  // and one in -ie
                 {"zabis", "zabis"},
                 {"zeps's", "zep+s+'s"},
                 {"zep'", "zep"}});
  expect_affix_phones({{"zeps", "zep+z"},
                       {"zaces", "zace+Xz"},
                       {"zampuses", "zampus+Xz"},
                       {"zatches'", "zatch+Xz"},
                       {"zeps'", "zep+z"},
                       {"zatch's", "zatch+Xz"},
                       {"zoss'", "zoss+Xz"},
                       {"zambus'", "zambus+Xz"},
                       {"zanx'", "zanx+z"}});
}

TEST_F(Morphology, Suffixes) {
  expect_morphs({{"zepfully", "zep+ful+ly"},     {"zabbiness", "zab+y+ness"},  {"zeppably", "zep+ably"},
                 {"zeppedly", "zep+edly"},       {"zepwardly", "zep+ward+ly"}, {"zepistical", "zepe+ist+ical"},
                 {"zemvator", "zemvate+or"},     {"zemvor", "zemvor"},         {"zargument", "zargument"},
                 {"zobologist", "zobologist"},   {"zobometer", "zobometer"},   {"zemvookest", "zemvook+est"},
                 {"zamavookest", "zamavookest"}, {"zemvancy", "zemve+ance+y"}, {"zemmancy", "zemmancy"},
                 {"zidal", "zide+al"},           {"zembidal", "zembidal"},     {"Zimbelton", "zimbel+ton"},
                 {"Zinton", "zinton"},           {"Zepman", "zep+man"},        {"Zepsman", "zep+s+man"},
                 {"zepman", "zep man"},          {"zemb'll", "zemb+'ll"},      {"zioness", "zion+ess"},
                 {"zomalize", "zomal+ize"},      {"zomize", "zomize"},         {"zomalization", "zomal+ization"},
                 {"zomicize", "zomicize"},       {"zomerize", "zome+er+ize"},  {"zopalizes", "zopalize+s"}});
  // A stem before -y ends in a coda, never in a cluster that only begins syllables, as in decry.
  expect_morphs({{"zespy", "zesp+y"}, {"zecry", "zecry"}, {"zebry", "zebry"}});
  // A stem in b keeps -ly on only where the roots list it; else -bly is -ble with its -y, as in nimbly.
  expect_morphs({{"zimbly", "zimbly"}, {"zarascibly", "zarascibly"}, {"zoobly", "zoob+ly"}});
  // A word in -ble that the roots list takes -y, not -ably.
  expect_morphs({{"zemorably", "zemorable+y"}, {"zemurably", "zemure+ably"}});
  // The -y of a comparative comes off as that of a superlative does.
  expect_morphs({{"zespier", "zesp+y+er"}, {"zespiest", "zesp+y+est"}});
  expect_affix_phones({{"zatted", "zat+Xd"},
                       {"zapped", "zap+d"},
                       {"zoo'd", "zoo+d"},
                       {"zep'd", "zep+Xd"},
                       {"zaspy", "zasp+i"},
                       {"zaspily", "zasp+X+li"}});
}

TEST_F(Morphology, StemRepairs) {
  expect_morphs({{"zolsing", "zolse+ing"},
                 {"zixing", "zix+ing"},
                 {"zeething", "zeethe+ing"},
                 {"zounging", "zounge+ing"},
                 {"zasting", "zaste+ing"},
                 {"zuiding", "zuide+ing"},
                 {"zambling", "zamble+ing"},
                 {"ozing", "oze+ing"},
                 {"zembreed", "zembree+ed"},
                 {"zemplicable", "zemplic+able"},
                 {"zeritable", "zerit+able"},  // no e after a vowel and rit
                 {"zelitable", "zelite+able"},
                 {"zoffing", "zoff+ing"},
                 {"zembied", "zemby+ed"},
                 {"zquoping", "zquope+ing"},
                 {"zomaning", "zomane+ing"},
                 {"zanist", "zane+ist"}});
  // The roots know a silent e that no spelling shows, but not one that is said.
  expect_morphs({{"zumeated", "zumeate+ed"}, {"zeated", "zeat+ed"}, {"zassed", "zass+ed"}});
  // The l of a later syllable in -el or -ol was doubled, and so was that of a listed root.
  expect_morphs({{"zompelled", "zompel+ed"},
                 {"zimpolling", "zimpol+ing"},
                 {"zorralled", "zorral+ed"},
                 {"zumalling", "zumall+ing"},
                 {"zenrolled", "zenroll+ed"}});
  // A weak last syllable had no e before -ism and -ist.
  expect_morphs(
      {{"zomanism", "zoman+ism"}, {"zomicist", "zomic+ist"}, {"zomilism", "zomil+ism"}, {"zomelist", "zomel+ist"}});
  // Nor had a weak -er or -en before -ed and -ing, and a verb in -er splits as its noun does: zaver as zave + er.
  expect_morphs({{"zavered", "zave+er+ed"},
                 {"zavering", "zave+er+ing"},
                 {"zokened", "zoken+ed"},
                 {"zokening", "zoken+ing"},
                 {"zoned", "zone+ed"},
                 {"zeening", "zeen+ing"}});
}

TEST_F(Morphology, Prefixes) {
  expect_morphs({{"nonunzep", "non-un-zep"},
                 {"antioverzep", "anti-over-zep"},
                 {"biomicrozep", "bio-microzep"},
                 {"unzpep", "unzpep"},
                 {"exzep", "exzep"},
                 {"cohezap", "co-hezap"},
                 {"cozap", "cozap"},
                 {"demizep", "demi-zep"},
                 {"diszep", "diszep"},
                 {"bicazep", "bi-cazep"},
                 {"overoz", "overoz"},
                 {"azep", "a-zep"},
                 {"azembit", "azembit"},
                 {"undeyying", "un-deyy+ing"},
                 {"nonie", "nonie"},      // an ending is no root
                 {"dezebs", "de-zeb+s"},  // de before a plain syllable, as a before one
                 {"dezemba", "dezemba"},
                 {"deltab", "deltab"},
                 {"illozep", "il-lozep"},  // il, im and ir before their own consonant
                 {"immazep", "im-mazep"},
                 {"ilzep", "ilzep"},
                 {"irrabet", "irrabet"},
                 {"reezed", "reez+ed"},  // ree and a consonant are one syllable before an ending
                 {"preezers", "preez+er+s"},
                 {"reezerate", "re-ezerate"},
                 {"hydrometer", "hydrometer"},  // the o is that of the learned ending
                 {"photographies", "photography+s"},
                 {"hydrometric", "hydro-metric"}});
  expect_affix_phones({{"hyperzep", "hYpR-zep"},
                       {"azep", "x-zep"},
                       {"ferrozep", "fEro-zep"},
                       {"gastrozep", "gAstro-zep"},
                       {"endozep", "Endo-zep"},
                       {"paleozep", "pelio-zep"},
                       {"osteozep", "astio-zep"}});
}

TEST_F(Morphology, Compounds) {
  expect_morphs({{"zephouse", "zep house"},
                 {"zepshouse", "zep+s house"},
                 {"zephousing", "zep house+ing"},
                 {"zepstone", "zep stone"},
                 {"zohouse", "zohouse"},
                 {"somezep", "some zep"},
                 {"somezepp", "somez epp"},
                 {"somezzz", "somezzz"},
                 {"somenkep", "somenkep"},  // no word begins with nk
                 {"someblep", "some blep"},
                 {"zobozzo", "zo bozzo"},
                 {"zaphouse", "zaphouse"},
                 {"zireman", "zire+man"},
                 {"zengland", "zeng+land"},
                 {"zepland", "zep land"}});
  // A half that no root entry knows keeps its own affixes, but for one syllable, which has room for none.
  expect_morphs({{"zepzabber", "zep zab+er"},
                 {"zepazandon", "zep a-zandon"},
                 {"zabberhouse", "zab+er house"},
                 {"zeerhouse", "zeer house"}});
}

TEST_F(Morphology, ListsOverruleTheSpelling) {
  expect_morphs({{"zas", "zas"},
                 {"zenus", "zenu+s"},
                 {"zovies", "zovie+s"},
                 {"zanoes", "zanoe+s"},
                 {"rezadded", "rezad+ed"},
                 {"rezarbs", "rezarb+s"},  // a plural of a word listed
                 {"rezatches", "rezatch+es"},
                 {"rezarbists", "rezarb+ist+s"},  // and what it makes with a suffix
                 {"rezoter", "rezote+er"},
                 {"underzep", "under-zep"},
                 {"unzion", "unzion"},
                 {"dezode", "de-zode"},
                 {"miszerap", "miszerap"},
                 {"azid", "azid"},
                 {"dizoxide", "di-zoxide"},
                 {"diszonap", "dis-zonap"},
                 {"azypical", "a-zypical"},
                 {"dezompose", "de-zompose"},
                 {"zivering", "ziver+ing"},
                 {"ziverless", "ziver+less"},
                 {"zisiting", "zisit+ing"},
                 {"zarrival", "zarrive+al"},
                 {"zurring", "zurr+ing"},
                 {"zaxied", "zaxi+ed"}});
  expect_affix_phones({{"bezin", "bx-zin"}, {"emzark", "xm-zark"}, {"azandon", "x-zandon"}});
}

TEST_F(Morphology, KnownRootsStayAsTheyAre) {
  expect_morphs({{"zuvver", "zuvver"},
                 {"zuvver's", "zuvver+'s"},
                 {"zoping", "zop+ing"},
                 {"dezumbrel", "de-zumbrel"},
                 {"zuphoused", "zuphouse+ed"},
                 {"zupstoning", "zupstone+ing"},
                 {"zortshouse", "zorts house"},
                 {"overzips", "overzip+s"},  // not over + zip + s
                 {"unrezop", "un-rezop"},    // a prefix before a listed root takes no second
                 {"unrezops", "un-rezop+s"},
                 {"misoverzip", "mis-overzip"},
                 {"bezop", "be-zop"},  // a weak prefix before a listed root
                 {"enzops", "en-zop+s"},
                 {"inzop", "inzop"}});
}

TEST_F(Morphology, UnlistedSuffixStaysOn) {
  const test::OwnLists lists(ListTexts{{"suffixes", "ness [nXs]"}});
  expect_morphs({{"zeplessness", "zepless+ness"}});
}

TEST_F(Morphology, NoRootOverNothing) {
  expect_morphs({{"'s", "+'s"}, {"s", "+s"}, {"'", ""}, {"Smanless", "+s+man+less"}});
}

TEST_F(Morphology, EndlessWordStaysWhole) {
  std::string word = "b";
  for (int i = 0; i < 50'000; ++i) word += "er";
  EXPECT_EQ(morphs_of(word), word);
}

TEST_F(Morphology, PlausibleRoots) {
  for (const char* root : {"cat", "strive", "gym", "day", "field", "ble", "apple"}) {
    EXPECT_TRUE(plausible_root(word_of(root))) << root;
  }
  for (const char* other : {"cried", "mccoy", "table", "lion", "robin", "psst"}) {
    EXPECT_FALSE(plausible_root(word_of(other))) << other;
  }
}

TEST_F(Morphology, Onsets) {
  for (const char* start : {"ly", "stra", "spa", "schli", "psy", "gna"}) {
    EXPECT_TRUE(letter_onset_ok(word_of(start).left)) << start;
  }
  for (const char* other : {"a", "ntra", "spha", "pta", "lla", "st"}) {
    EXPECT_FALSE(letter_onset_ok(word_of(other).left)) << other;
  }
}

TEST_F(Morphology, OpenFirstSyllable) {
  const Span word = word_of("robot");
  EXPECT_FALSE(first_vowel_ends_syllable(word));
  project(Stream::syllable, text_after(word.left, "ro").mark());
  EXPECT_TRUE(first_vowel_ends_syllable(word));
}

}  // namespace
}  // namespace narrex
