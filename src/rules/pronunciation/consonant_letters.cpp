// The English consonant letters, and y. When a row is tried, only the consonants to its left have phones.

#include "rules/pronunciation/letter_to_sound.h"
#include "rules/pronunciation/stress.h"

namespace narrex {
namespace {

// Tests the first row for s, which gives z in compose and deposit. The letters around the s do not
// settle it, so the root must also open with a prefix. A root that fails goes on down the table. A
// short one such as rose still gets z, from the row that allows nothing but consonants between the
// start and the o. A longer one in -ose comes to the plain row and gets s, unless voiced_s lists
// it. The letter is unnamed because the whole root is judged, but the parameter must stay: the
// tests named in .when share one signature.
bool opens_like_prefix(const Spelling& root, Letter) { return has_initial_prefix(root.span); }

// The table may hold the root together with its prefixes: re + sist.
bool listed_with_voiced_s(const Spelling& root, Letter) {
  // Runs from the start of the word to the end of the root, so prefixes are in and suffixes are
  // out: with -ed cut off, resisted is looked up as resist. Where the root opens its word, both
  // lookups ask for the same letters. In re + sist the s is the root's first letter, and the vowel
  // that the row wants on its left belongs to the prefix, so that pattern has to reach past the
  // root. If neither spelling is listed, no later row but the plain one fits this s, and it stays
  // voiceless.
  const Span from_word_start{at_or_before(Stream::word, root.start()), root.end()};
  return root.in(WordTable::voiced_s) || in_table(WordTable::voiced_s, from_word_start);
}

// Looks past the end of the root, at a suffix that has been cut off. In happily the stem happi has
// its y back by now, so the root ends in y and -ly follows: the row with this test gives X. In
// happiness what follows is -ness, the test fails, and the next row gives i. The two rows have the
// same letter patterns, so the one with the test must stay first or it would never be reached. A
// root such as shy does not come this far, even in shyly: the row for my and try has already given
// it Y.
bool before_suffix_ly(const Spelling& root, Letter) { return static_cast<bool>(root.after(root.end(), "ly")); }

// A suffix that begins with a vowel: refusal, fusible, confusing.
bool before_vowel_suffix(const Spelling& root, Letter) { return static_cast<bool>(root.after(root.end(), "V")); }

// clang-format off
constexpr LetterRule kConsonantLetters[] = {
    {.take = "bt", .right = "#", .phones = "t"},  // debt
    {.take = "b", .phones = "b"},                 // bed

    {.left = "V", .take = "c", .right = "eous#", .phones = "S"},    // herbaceous, siliceous
    {.take = "c", .right = across("[eiy]"), .phones = "s"},         // cell, city
    {.take = "ck", .phones = "k"},                                  // back
    {.take = "ch", .listed = WordTable::hard_ch, .phones = "k"},    // chorus
    {.take = "ch", .listed = WordTable::french_ch, .phones = "S"},  // chef
    {.take = "ch", .right = "ette#", .phones = "S"},                // couchette
    {.left = "(VC+|#)i|ou", .take = "ch", .right = "e#", .phones = "S"},  // pastiche, corn+iche, louche
    {.take = "ch", .right = "[lr]", .phones = "k"},                 // chrome
    {.left = "c", .take = "ch", .phones = "k"},                     // saccharin, zucchini
    {.left = "#", .take = "ch", .right = "or(d|u|al|ic|eo)", .phones = "k"},  // chordate, choric, choreography
    {.left = "#br(a|on)", .take = "ch", .right = "[iyo]", .phones = "k"},  // brachial, bronchitis
    {.left = across("te"), .take = "ch", .phones = "k"},            // technical
    {.take = "ch", .phones = "C"},                                  // church
    {.take = "c", .phones = "k"},                                   // cat

    {.take = "d[gj]", .phones = "J"},             // judge, adjust
    {.take = "dt", .right = "#", .phones = "t"},  // veldt
    {.take = "d", .phones = "d"},                 // dog

    {.take = "f", .phones = "f"},  // fit

    {.take = "g", .right = "ie#", .phones = "g"},                           // baggie
    {.left = across("[^e]n"), .take = "g", .right = "er#", .phones = "g"},  // finger
    {.take = "g", .listed = WordTable::hard_g, .phones = "g"},              // gift
    {.left = "r", .take = "g", .right = "et#", .phones = "g"},              // target, gorget
    {.left = "@g?", .take = "g", .right = "(?!ed#)[eiy]", .phones = "J"},   // gem, exaggerate
    {.left = "#", .take = "gn", .phones = "n"},                             // gnome
    {.take = "gne?", .right = "#", .phones = "n"},                          // sign, cologne
    {.take = "gm", .right = "#", .phones = "m"},                            // phlegm
    {.left = "#", .take = "gh", .phones = "g"},                             // ghost
    {.take = "g", .phones = "g"},                                           // gap

    {.left = "(?![lrmn])@g", .take = "h", .right = across("t|#"), .phones = kSilent},  // night, high
    {.take = "h", .right = across("(?!w)C"), .phones = kSilent},                       // ohm
    {.take = "h", .right = "#", .phones = kSilent},                                    // burgh
    {.left = "x", .take = "h", .right = "i|au", .phones = kSilent},                    // exhibit, exhaust
    {.take = "h", .phones = "h"},                                                      // hat

    {.take = "jh", .phones = "J"},  // Jhelum
    {.take = "j", .phones = "J"},   // jam

    {.left = "#", .take = "kn", .phones = "n"},  // knee
    {.take = "k", .phones = "k"},                // kit

    {.left = across("a"), .take = "l", .right = "(f|ve|m)#", .phones = kSilent},  // half, calm
    {.left = across("[ao]"), .take = "l", .right = "k#", .phones = kSilent},      // talk, folk
    {.take = "l", .phones = "l"},                                                 // lip

    {.left = "#", .take = "mn", .phones = "n"},                  // mnemonic
    {.take = "m[nb]", .right = "#", .phones = "m"},              // autumn, lamb
    {.left = "@s", .take = "m", .right = "#", .phones = "zxm"},  // prism
    {.take = "m", .phones = "m"},                                // man

    {.take = "ng", .right = "(then|ton)?#", .phones = "G"},  // long, lengthen
    {.take = "n", .phones = "n"},                            // net

    {.left = "#", .take = "ps", .phones = "s"},  // psalm
    {.left = "#", .take = "pn", .phones = "n"},  // pneumonia
    {.take = "ph", .phones = "f"},               // phone
    {.take = "p", .phones = "p"},                // pen

    {.left = across("[Vrs]"), .take = "que", .right = "#", .phones = "k"},  // antique, mosque
    {.take = "qu", .phones = "kw"},                                         // queen
    {.take = "q", .phones = "k"},                                           // Iraq

    {.left = "#", .take = "rh", .phones = "r"},                                                   // rhyme
    {.take = "rh", .right = "#", .phones = "r"},                                                  // catarrh
    {.take = "re", .right = "#", .listed = WordTable::final_re, .phones = "R", .respell = "er"},  // centre
    {.take = "r", .phones = "r"},                                                                 // red

    {.left = across("o"), .take = "s", .right = "(e|it(ion(al)?)?)#", .when = opens_like_prefix,
     .phones = "z"},                                                                                 // compose, deposit
    {.left = across("[^C](?!<word>)"), .take = "s", .right = "[^C]", .when = listed_with_voiced_s,
     .phones = "z"},                                                                                 // music
    {.left = "#[^V](V(?!a)|ea)", .take = "s", .right = "o", .phones = "z"},                          // visor, reason
    {.left = across("[^V](au|ai|oa|oi|ui|e|i)"), .take = "s", .right = "e#", .phones = "z"},         // cause, these
    {.left = "#C*o", .take = "s", .right = "e#", .phones = "z"},                                     // rose, prose
    {.left = across("[^V]u"), .take = "s", .right = "e#", .when = before_vowel_suffix, .phones = "z"},  // refusal
    {.left = "#", .take = "sch", .right = across("(?!C)"), .listed = WordTable::hard_ch, .phones = "sk"},  // school
    {.left = "#", .take = "sch", .right = across("iz"), .phones = "sk"},                             // schizoid
    {.left = "#", .take = "sch", .phones = "S"},                                                     // schwa
    {.left = "#i", .take = "s", .right = "le", .phones = kSilent},                                   // islet
    {.take = "st", .right = "en#", .phones = "s"},                                                   // listen
    {.take = "s[tc]", .right = "le#", .phones = "s"},                                                // castle, muscle
    {.left = "[^C]/{con voic}/", .take = "s", .right = "y#", .phones = "z"},                         // clumsy
    {.left = "[^C]", .take = "s", .right = "ib(le|ly|ilit(y|ies))#", .phones = "z"},                // fusible, visibility
    {.left = "[^C]", .take = "s", .right = "l", .phones = "z"},                                      // muslin
    {.take = "sh", .phones = "S"},                                                                   // ship
    {.take = "s", .phones = "s"},                                                                    // sit

    {.left = "[^C]|r", .take = "th", .right = "er?#", .phones = "D"},  // father, bathe
    {.take = "th", .phones = "T"},                                     // thin
    {.take = "tch", .phones = "C"},                                    // watch
    {.take = "tz", .phones = "ts"},                                    // waltz
    {.take = "t", .phones = "t"},                                      // top

    {.take = "v", .phones = "v"},  // van

    {.left = "#", .take = "wr", .phones = "r"},  // write
    {.left = "#", .take = "wh", .phones = "w"},  // what
    {.take = "w", .phones = "w"},                // wet

    {.left = "#", .take = "x", .phones = "z"},                  // xylophone
    {.take = "x", .right = across("ious|ur"), .phones = "kS"},  // anxious, luxury
    {.take = "x", .phones = "ks"},                              // box

    {.left = "#s", .take = "y", .right = "[lmn]", .phones = "I"},                               // symbol
    {.left = "#C+", .take = "y", .right = "#", .phones = "Y"},                                  // my, try
    {.left = "#C+", .take = "y", .right = "(th|C[lr]?)(?!i)V", .phones = "Y"},                  // type, cycle
    {.left = "#CC+", .take = "y", .right = across("[V']|#"), .phones = "Y"},                    // dryad
    {.left = "#CC+", .take = "y", .phones = "I"},                                               // crypt
    {.take = "y", .right = "[zst]e#", .phones = "Y"},                                           // analyze
    {.left = "[^C]C+ef", .take = "y", .right = "#", .phones = "Y"},                             // rarefy, putrefy
    {.left = across("C"), .take = "y", .right = "#", .when = before_suffix_ly, .phones = "X"},  // happily
    {.left = across("C"), .take = "y", .right = "#", .phones = "i"},                            // happy
    {.left = across("C"), .take = "yr", .right = "C|er", .phones = "R"},                        // myrtle
    {.left = "#", .take = "y", .right = across("C"), .phones = "I"},                            // yttrium
    {.left = across("C"), .take = "y", .right = "C", .phones = "I"},                            // myth
    {.take = "y", .phones = "y"},                                                               // yes

    {.take = "z", .phones = "z"},  // zip
};
// clang-format on

}  // namespace

// Within a letter the rows go from the particular to the general, and the last has no condition,
// so each of these letters finds a row. Order matters wherever two rows fit: school would begin
// with S if the bare sch row stood above the one for hard_ch. A row may take several letters at
// once, as ck in back gives a single k. Letters must be read from left to right, because a row can
// ask for phones already given: the s of clumsy becomes z since the m before it is a voiced
// consonant. A new row belongs above the broader ones it overrides.
Mark lts_consonant(const Spelling& root, Letter letter) { return apply_rules(kConsonantLetters, root, letter); }

}  // namespace narrex
