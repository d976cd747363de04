// The letter rules on morphs that are cut by hand, before any dictionary, stress or reduction has had its say.

#include "rules/pronunciation/letter_to_sound.h"
#include "support/braid_text.h"
#include "support/engine.h"
#include "support/own_lists.h"

namespace narrex::test {
namespace {

// Bars part the morphs of the word, and an affix comes with its phones: "un=Hn|zep|s=z".
std::string phones_of(std::string_view morphs) {
  // The x only gives the word a place between two blanks. Its span runs from blanks[1] to
  // blanks[2], and the letters under test are put over it below.
  const std::vector<Mark> blanks = braid_of(" x ");
  const Span word{blanks[1], blanks[2]};
  put(word_token(1), word);
  // Clears the phones over the word, so that what is read at the end comes from the affixes and
  // from lts_roots alone.
  erase(Stream::phone, word);

  Mark start = word.left;
  for (bool after_root = false; !morphs.empty();) {
    const std::string_view morph = morphs.substr(0, morphs.find('|'));
    // The last morph has no bar after it. The min keeps the cut from running past the end of the
    // view, which would be undefined.
    morphs.remove_prefix(std::min(morph.size() + 1, morphs.size()));
    // Each morph but the last ends at a mark newly opened before the word's right end, which
    // leaves room for the next one. The last takes all that is left, so the morphs fill the word
    // without a gap.
    const Span span{start, morphs.empty() ? word.right : open_before(Stream::inp, word.right).left};
    const std::string_view letters = morph.substr(0, morph.find('='));
    // Without a "=" find gives npos and the letters are the whole morph, which marks a root. In
    // "un=Hn|zep|s=z" only zep is one.
    const bool root = letters == morph;
    put(Stream::inp, letters, span);
    // An affix is a prefix until the first root has gone by, and a suffix after it.
    put(root ? MorphType::root : after_root ? MorphType::suf : MorphType::pre, span);
    // The + 1 skips the "=". A root must not get here: its substr would start past the end and
    // throw, and its phones are for lts_roots to find.
    if (!root) put(Stream::phone, morph.substr(letters.size() + 1), span);
    after_root |= root;
    start = span.right;
  }
  // Runs once, after every morph is in place, because a rule may look at the letters of the next
  // morph and a suffix's phones may change to fit the stem.
  lts_roots(word);
  return vspan_text(Stream::phone, word);
}

void expect_phones(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) {
  restart_engine();
  // The lists need a name: a temporary would be gone before the first case ran.
  const OwnLists lists({{"hard_ch", "school\nochre"},
                        {"french_ch", "chef"},
                        {"hard_g", "gift"},
                        {"final_re", "ochre"},
                        {"voiced_s", "chisel\nresist\nseason"},
                        {"silent_u_after_g", "guest"},
                        {"second_syllable_stress", "define"}});
  for (const auto& [morphs, phones] : cases) EXPECT_EQ(phones_of(morphs), phones) << morphs;
}

// clang-format off
TEST(LetterRules, Consonants) {
  // Letters are taken in pairs where they can be: the three t of zattta give two [t], one for a
  // pair and one for the letter left over, and the four p of zappppa give two [p].
  expect_phones({
      {"debt", "dEt"}, {"cell", "sEl"}, {"back", "bAk"}, {"chrome", "krom"}, {"tech", "tEk"}, {"church", "CRC"},
      {"judge", "JHJ"}, {"veldt", "vElt"}, {"baggie", "bAgi"}, {"finger", "fIngR"}, {"avenger", "AvEnJR"},
      {"suggest", "sHJEst"}, {"bagged", "bAgEd"}, {"gnome", "nom"}, {"sign", "sYn"}, {"phlegm", "flEm"},
      {"ghost", "gost"}, {"night", "nYt"}, {"burgh", "bRg"}, {"exhibit", "EksIbIt"}, {"exhale", "Ekshel"},
      {"half", "hAf"}, {"talk", "tck"}, {"folk", "fok"}, {"mnep", "nEp"}, {"lamb", "lAm"}, {"prism", "prIzxm"},
      {"long", "lcG"}, {"lengthen", "lEGTEn"}, {"psalm", "sam"}, {"mosque", "mask"}, {"queen", "kwin"},
      {"rhyme", "rYm"}, {"father", "fADR"}, {"bathe", "beD"}, {"watch", "waC"}, {"waltz", "wclts"},
      {"write", "rYt"}, {"what", "wat"}, {"xenon", "zEnan"}, {"anxious", "AnkSxs"}, {"choric", "korIk"},
      {"chore", "Cor"}, {"brachium", "brekium"}, {"branchy", "brAnCi"}, {"zacchet", "zAkEt"}, {"choreo", "korio"},
      {"zorget", "zorgEt"}, {"zapiche", "zApIS"}, {"iche", "IS"}, {"zouche", "zuS"}, {"zniche", "znIC"},
      {"zattta", "zAtta"}, {"zappppa", "zAppa"}});
}

TEST(LetterRules, S) {
  expect_phones({
      {"compose", "kampoz"}, {"reason", "rizan"}, {"cause", "kcz"}, {"house", "hWs"}, {"zlose", "zloz"}, {"islep", "YlEp"}, {"schwa", "Swa"},
      {"schizoid", "skIzOd"}, {"listen", "lIsEn"}, {"castle", "kAsxl"}, {"clumsy", "klHmzi"}, {"tipsy", "tIpsi"},
      {"muslin", "mHzlIn"}, {"slow", "slo"}, {"ruse|al=xl", "ruzxl"}, {"ruse", "rus"},
      {"fusible", "fyuzIbxl"}, {"fusibly", "fyuzIbli"}, {"fusibility", "fyuzIbIlIti"}, {"possible", "pasIbxl"},
      {"sensible", "sEnsIbxl"}});
}

// The end of the word isn't enough to settle a y: after f it is [Y] in zarefy but [i] in zeefy.
TEST(LetterRules, Y) {
  expect_phones({
      {"symbol", "sImbol"}, {"try", "trY"}, {"type", "tYp"}, {"cycle", "sYkxl"}, {"crypt", "krIpt"},
      {"dryad", "drYAd"}, {"analyze", "AnAlYz"}, {"happy", "hApi"}, {"myrtle", "mRtxl"}, {"myth", "mIT"},
      {"yes", "yEs"}, {"zarefy", "zArEfY"}, {"zeefy", "zifi"}});
}

TEST(LetterRules, A) {
  expect_phones({
      {"bazaar", "bAzar"}, {"change", "CenJ"}, {"fallen", "fclEn"}, {"ballot", "bAlat"}, {"swarm", "sworm"},
      {"quarter", "kwartR"}, {"lava", "lava"}, {"avocado", "Avakado"}, {"cart", "kart"}, {"arrow", "Aro"},
      {"quality", "kwclIti"}, {"squad", "skwad"}, {"alter", "cltR"}, {"rain", "ren"}, {"aerial", "eriAl"},
      {"swan", "swan"}, {"wag", "wAg"}, {"wham", "wAm"}, {"saw", "sc"}, {"algae", "Algi"}, {"zah", "za"}});
}

TEST(LetterRules, E) {
  expect_phones({
      {"see", "si"}, {"deity", "diIti"}, {"she", "Si"}, {"rye", "rY"}, {"acre", "Akxr"}, {"belle", "bEl"},
      {"zahe", "zehE"}, {"ever", "EvR"}, {"evil", "ivIl"}, {"pigeon", "pIJan"}, {"video", "vIdio"},
      {"term", "tRm"}, {"very", "vEri"}, {"league", "lig"}, {"plateau", "pleto"}, {"least", "list"},
      {"area", "eriA"}, {"earth", "RT"}, {"near", "nir"}, {"vein", "ven"}, {"heist", "hYst"}, {"zeif", "zif"},
      {"valley", "vAli"}, {"grey", "gre"}, {"few", "fyu"}, {"new", "nu"}});
}

TEST(LetterRules, I) {
  expect_phones({
      {"nothin'", "naTxn"}, {"pi", "pY"}, {"taxi", "tAksi"}, {"tie", "tY"}, {"find", "fYnd"}, {"wild", "wYld"},
      {"empire", "EmpYr"}, {"field", "fild"}, {"premiere", "primiEr"}, {"grille", "grIl"}, {"chief", "Cif"},
      {"priest", "prist"}, {"fatigue", "fAtig"}, {"view", "vyu"}, {"region", "riJan"}, {"movie", "movi"},
      {"burrito", "bRrito"}, {"ricci", "riCi"}, {"capriccio", "kApriSo"}, {"bird", "bRd"}, {"casino", "kAsino"}});
}

TEST(LetterRules, O) {
  expect_phones({
      {"toe", "to"}, {"okra", "okra"}, {"roll", "rol"}, {"word", "wRd"}, {"worn", "worn"}, {"wolf", "wUlf"},
      {"cold", "kold"}, {"golf", "galf"}, {"moth", "mcT"}, {"coffee", "kcfi"}, {"boat", "bot"}, {"oed", "Ed"},
      {"phoenix", "finIks"}, {"coin", "kOn"}, {"book", "bUk"}, {"moon", "mun"}, {"bought", "bct"}, {"dough", "do"},
      {"court", "kort"}, {"journal", "JRnAl"}, {"contour", "kantur"}, {"our", "Wr"}, {"famous", "femxs"},
      {"soup", "sup"}, {"towel", "tWl"}, {"town", "tWn"}, {"snow", "sno"}, {"hot", "hat"}});
}

// A long u has a [y] before it in humid and muta, but none after the l of lurid or the d of duel.
TEST(LetterRules, U) {
  expect_phones({
      {"burn", "bRn"}, {"ruhr", "rR"}, {"dull", "dHl"}, {"buy", "bY"}, {"but", "bHt"}, {"truth", "truT"},
      {"suave", "swev"}, {"language", "lAngweJ"}, {"fruit", "frut"}, {"duel", "duEl"}, {"humid", "hyumId"},
      {"muta", "myuta"}, {"lurid", "lurId"}, {"zucci", "zuCi"}});
}

// One consonant before a final e leaves the vowel long, as in cube, and two mostly make it short,
// as in bulge; paste and table are long all the same.
TEST(LetterRules, LongVowels) {
  expect_phones({
      {"cube", "kyub"}, {"bulge", "bHlJ"}, {"curious", "kyurixs"}, {"unit", "yunIt"}, {"decide", "dEsYd"},
      {"fatal", "fetAl"}, {"exile", "EksYl"}, {"paste", "pest"}, {"engine", "EnJIn"}, {"vague", "veg"},
      {"fluent", "fluEnt"}, {"radio", "redio"}, {"onion", "anian"}, {"table", "tebxl"}, {"polar", "polar"},
      {"vicar", "vIkar"}, {"focus", "fokHs"}, {"sofa", "sofa"}, {"create", "kriet"}, {"migration", "mYgreSan"},
      {"inflation", "InfleSan"}, {"latter", "lAtR"}, {"unique", "unik"},
      {"zubria", "zubriA"}, {"zebria", "zEbriA"}, {"zenis", "zinIs"}, {"zanis", "zAnIs"},  // before a stop, r and a vowel: nutria, not inebriate
      {"zezoid", "zizOd"}, {"zaploid", "zAplOd"}, {"zavoid", "zAvOd"}, {"zizoid", "zIzOd"},  // spheroid; haploid, avoid, schizoid
      {"zagan", "zegAn"}, {"zahan", "zAhAn"}, {"zegan", "zEgAn"}});  // pagan; not an e or before h
}

// The same ending gives [S] in nation, [C] after the s of question and [Z] in vision, while the t
// of twentieth and tune stays [t].
TEST(LetterRules, Palatals) {
  expect_phones({
      {"nation", "neSan"}, {"mission", "mISan"}, {"special", "spiSAl"}, {"vision", "vIZan"}, {"question", "kwEsCan"},
      {"nature", "nACur"}, {"gradual", "grAJuAl"}, {"pressure", "prESur"}, {"issue", "ISu"},
      {"twentieth", "twEntiET"}, {"partiality", "parSiAlIti"}, {"tune", "tun"},
      {"version", "vRZan"}, {"persuade", "pRswed"}, {"predaceous", "prEdeSxs"}, {"zarceous", "zarsxs"}, {"zaceon", "zesan"}});
}

// Every word here is in one of the lists above. The entry resist spells the whole word although
// the root is only sist, so the lookup can't go by the root's letters alone.
TEST(LetterRules, WordTables) {
  expect_phones({
      {"school", "skul"}, {"chef", "SEf"}, {"gift", "gIft"}, {"chisel", "CIzEl"}, {"season", "sizan"},
      {"re=ri|sist", "rizIst"},
      {"guest", "gEst"}, {"define", "dEfYn"}, {"ochre", "akR"}});
  // The braid still holds the last case, so ochre has to stay at the end of the list. Its letters
  // themselves have been turned round to ocher, between the blanks that stood around the x.
  EXPECT_EQ(vspan_text(Stream::inp, {left_end(), right_end()}), " ocher ");
}

// The c of zac is soft before the i of -ing, and the oo of zoo is short before the k of -kin, as
// in book. But t and h on two sides of a joint stay [t] and [h], and -ion after a prefix leaves
// its [k] alone.
TEST(LetterRules, OnlySomeContextsReachIntoTheNextMorph) {
  expect_phones({
      {"zac|ing=IG", "zAsIG"}, {"zat|hood=hUd", "zAthUd"}, {"zow|er=R", "zoR"}, {"zoo|kin=kIn", "zUkIn"},
      {"zappy|ly=li", "zApXli"}, {"re=ri|slop", "rislap"},
      {"zat=zAt|ire", "zAtYr"}, {"zat=zAt|oll", "zAtol"}, {"zac=zAk|ion", "zAkan"}});
}

// Seeing the next morph isn't the same as using up its letters. Across a joint c and h don't make
// [C], c and k give two [k], i and gh don't join as in night, and gg isn't taken as one.
TEST(LetterRules, NoRowTakesALetterOfAnotherMorph) {
  expect_phones({{"zac|hop", "zAkhap"}, {"zac|kit", "zAkkIt"}, {"zi|ghop", "zYgap"}, {"dog=dcg|gep", "dcgJEp"}});
}

// The phones given for a suffix are only a starting point: [z] becomes [s] after the [t] of cat,
// [d] becomes [t] after the [k] of bake, and the [l] of -ful and that of -ly fall together.
TEST(LetterRules, SuffixesFitTheirStem) {
  expect_phones({
      {"cat|s=z", "kAts"}, {"dog|s=z", "dcgz"}, {"bake|d=d", "bekt"}, {"box|es=Xz", "baksXz"},
      {"hope|ful=fUl|ly=li", "hopfUli"}});
}

// Digits and capitals are passed over without stopping the rules: zAtQep loses its A and Q and is
// read on to the end, and 44 gives an empty string.
TEST(LetterRules, OtherCharactersGetNoPhones) {
  expect_phones({{"ca4t", "kAt"}, {"zAtQep", "ztEp"}, {"44", ""}});
}
// clang-format on

}  // namespace
}  // namespace narrex::test
