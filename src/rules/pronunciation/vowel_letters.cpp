// The English vowel letters, where the shape of the root has not made them long (long_vowels.cpp). When a row is
// tried, all the consonants of the root have their phones, and so have the vowels to its left.

#include "rules/pronunciation/letter_to_sound.h"

namespace narrex {
namespace {

// clang-format off
constexpr LetterRule kLetterA[] = {
    {.left = across("[^V]"), .take = "a", .right = "#", .phones = "a"},                  // sofa
    {.take = "aa", .phones = "a"},                                                       // bazaar
    {.take = "a", .right = "nge#", .phones = "e"},                                       // change
    {.take = "a", .right = "l(l|se|sa|k|d|t|len)#", .phones = "c"},                      // ball, talk
    {.left = "#C*/w/", .take = "a", .right = across("r"), .phones = "o"},                // war, swarm
    {.take = "a", .right = "[^V]a#", .phones = "a"},                                     // lava
    {.take = "a", .right = "[dtvy]o#", .phones = "a"},                                   // avocado
    {.take = "a", .right = "(r+|lm)#", .phones = "a"},                                   // car, palm
    {.left = "#|[^V]", .take = "a", .right = "r(?!r)C", .phones = "a"},                  // art, cart
    {.left = across("qu"), .take = "a", .right = "l", .phones = "c"},                    // quality
    {.left = across("qu"), .take = "a", .right = "[df]", .phones = "a"},                 // squad
    {.left = "#", .take = "a", .right = "lter", .phones = "c"},                          // alter
    {.left = "#w", .take = "a", .right = "l", .phones = "c"},                            // walnut
    {.take = "a[iy]", .phones = "e"},                                                    // rain, day
    {.take = "ae", .right = "r", .phones = "e"},                                         // aerial
    {.left = "#/{con}*w/", .take = "a", .right = "/(?![{vel}m]){con}/", .phones = "a"},  // swan, squash
    {.take = "a[uw]", .phones = "c"},                                                    // author, saw
    {.take = "ae", .phones = "i"},                                                       // algae
    {.take = "ah", .right = "(?!V)", .phones = "a"},                                     // hurrah
    {.take = "a", .phones = "A"},                                                        // cat
};

// Narrow rows stand above the wide ones that would also fit. A final e after a consonant is
// silent, so she, table and acre need their rows before that of cake; every would get the [i] of
// evil, and gorgeous that of video, if those came first. Where .left holds an @, the phones also
// stand for the letters after it: [xl] is the sound of the whole le in table, [g] that of gue in
// league. In area the e is taken alone, because a vowel letter comes earlier in the root; in near,
// ea is taken as one.
constexpr LetterRule kLetterE[] = {
    {.take = "ee", .phones = "i"},                                                   // see
    {.take = "e", .right = "(da|ity|ite|ify|ise|ize|ation|ative)#", .phones = "i"},  // deity
    {.left = "#[^VG]*", .take = "e", .right = "#", .phones = "i"},                   // she
    {.left = "#C+@y", .take = "e", .right = "#", .phones = "Y"},                     // rye
    {.left = "C(?![hrwl])@l", .take = "e", .right = "#", .phones = "xl"},            // table
    {.left = "C(?![hrwl])@r", .take = "e", .right = "#", .phones = "xr"},            // acre
    {.left = "C(?!Vh)", .take = "e", .right = "#", .phones = kSilent},               // cake
    {.left = "#", .take = "e", .right = "ver", .phones = "E"},                       // every
    {.left = "#", .take = "e", .right = "(?![xdptlrmn])C[^C]", .phones = "i"},       // evil
    {.left = across("[gc]"), .take = "e", .right = "o(us|n)", .phones = kSilent},    // gorgeous, pigeon
    {.take = "e", .right = "o", .phones = "i"},                                      // video
    {.left = across("C"), .take = "er", .right = "(?!r)C|#", .phones = "R"},         // term, her
    {.left = "[^C]C*@qu", .take = "e", .right = "#", .phones = "k"},                 // cinque
    {.left = "[^C]C*@gu", .take = "e", .right = "#", .phones = "g"},                 // league
    {.left = "u", .take = "e", .right = "#", .phones = kSilent},                     // blue
    {.take = "eau", .phones = "o"},                                                  // plateau
    {.take = "ea", .right = "((?!r)C)+e?#", .phones = "i"},                          // least, leave
    {.left = "VC*", .take = "e", .right = "a|um", .phones = "i"},                    // area, museum
    {.left = "#C*([^C]+C*)?", .take = "ear", .right = "l|n|th|ch", .phones = "R"},   // earth, learn
    {.left = "#C*([^C]+C*)?", .take = "ea", .phones = "i"},                          // near, reason
    {.take = "ei", .right = across("gC|[nmlr]"), .phones = "e"},                     // eight, vein
    {.take = "ei", .right = across("s"), .phones = "Y"},                             // heist
    {.take = "ei", .phones = "i"},                                                   // either
    {.left = across("[^C]C+"), .take = "ey", .right = "#", .phones = "i"},           // money
    {.take = "ey", .phones = "e"},                                                   // they
    {.left = "/[fhkmp]/|#", .take = "e[uw]", .phones = "yu"},                        // few, eulogy
    {.take = "e[uw]", .phones = "u"},                                                // new
    {.take = "e", .phones = "E"},                                                    // bed
};

// A final i or ie depends on what precedes it: with nothing but consonants before it, it is [Y],
// as in pi and tie, and otherwise [i], as in taxi and movie. The stricter rows must therefore stay
// first. The same goes for anxious and region, whose silent i would get the [i] of radio from the
// row for an i before a vowel, and for irrigate, which the row for ir before a consonant would
// turn into [R]. The rows for ie also stand before that of radio, which takes the i alone and
// would leave the e to be sounded separately.
constexpr LetterRule kLetterI[] = {
    {.take = "in'", .phones = "xn"},                                                    // nothin'
    {.left = "#C*", .take = "i", .right = "#", .phones = "Y"},                          // pi
    {.left = "#", .take = "i", .right = "sle", .phones = "Y"},                          // islet
    {.left = "C", .take = "i", .right = "#", .phones = "i"},                            // taxi
    {.left = "#C+", .take = "ie", .right = "#", .phones = "Y"},                         // tie
    {.left = "#C+", .take = "i", .right = "nd#", .phones = "Y"},                        // find
    {.left = "#C+", .take = "i", .right = "ld#", .phones = "Y"},                        // wild
    {.left = across("C"), .take = "i", .right = "re#", .phones = "Y"},                  // empire
    {.take = "igh", .phones = "Y"},                                                     // night
    {.take = "i", .right = "gn#", .phones = "Y"},                                       // sign
    {.left = "#[^V]*", .take = "ie", .right = "[lrmn](/s/(?!.)|d)?#", .phones = "i"},   // pier, field
    {.take = "ie", .right = "(rre|re|me)#", .phones = "iE"},                            // premiere
    {.take = "ille", .right = "#", .phones = "Il"},                                     // grille
    {.take = "ie", .right = "f#", .phones = "i"},                                       // chief
    {.take = "ie", .right = "s", .phones = "i"},                                        // priest
    {.take = "ie", .right = "v#", .phones = "i"},                                       // Kiev
    {.take = "i", .right = "(gue|que)#", .phones = "i"},                                // fatigue, antique
    {.take = "ie[uw]", .phones = "yu"},                                                 // adieu, view
    {.left = across("[xcg]"), .take = "i", .right = "[ao](us|n)#", .phones = kSilent},  // anxious, region
    {.left = "[^C]C+", .take = "ie", .right = "#", .phones = "i"},                      // movie
    {.take = "i", .right = across("V"), .phones = "i"},                                 // radio
    {.take = "i", .right = "t[oa]#", .phones = "i"},                                    // burrito
    {.left = "#", .take = "i", .right = "rr", .phones = "i"},                           // irrigate
    {.take = "icci", .right = "#", .phones = "iCi"},                                    // Ricci
    {.take = "iccio", .right = "#", .phones = "iSo"},                                   // capriccio
    {.take = "ir", .right = "C|#", .phones = "R"},                                      // bird, sir
    {.take = "i", .right = "n[oi]#", .phones = "i"},                                    // casino
    {.take = "i", .phones = "I"},                                                       // bit
};

// The last row gives [a], so every other sound of o needs a row above it. Letters excluded by one
// row fall through to the next that fits: word gets [R] from or after w, but in worn the n forbids
// that, and the row for o before r gives [o]. The rows for ou run from narrow to wide in the same
// way. Court matches r, one consonant and the end; journal has more letters after its n and gets
// [R]; contour has an earlier vowel and gets [u]; hour has none and reaches the general [W].
constexpr LetterRule kLetterO[] = {
    {.take = "oe", .right = "#", .phones = "o"},                                // toe
    {.take = "o", .right = "#", .phones = "o"},                                 // go
    {.take = "o", .right = "(ni|zzi)#", .phones = "o"},                         // macaroni
    {.left = "#", .take = "o", .right = "((?!x)C)?V?[lr][^C]", .phones = "o"},  // okra, opera
    {.left = across("C"), .take = "o", .right = "(ll|l|st)#", .phones = "o"},   // roll, most
    {.left = across("w"), .take = "or", .right = "[^n]", .phones = "R"},        // word
    {.left = across("w"), .take = "o", .right = "l", .phones = "U"},            // wolf
    {.take = "o", .right = "(?!l[lvf])(h|r|lC)", .phones = "o"},                // ohm, for, cold
    {.take = "o", .right = "(th|ng|ss|ggie|g)#", .phones = "c"},                // moth, dog
    {.take = "o", .right = across("ff"), .phones = "c"},                        // coffee
    {.take = "oa", .phones = "o"},                                              // boat
    {.take = "o", .right = across("sure"), .phones = "o"},                      // closure
    {.left = "#", .take = "oe", .phones = "E"},                                 // oestrogen
    {.take = "oe", .phones = "i"},                                              // phoenix
    {.take = "o[iy]", .right = "(?!fy)", .phones = "O"},                        // coin, boy
    {.take = "oo", .right = across("k"), .phones = "U"},                        // book
    {.take = "oo", .phones = "u"},                                              // moon
    {.take = "ough", .right = "t", .phones = "c"},                              // bought
    {.take = "ough", .phones = "o"},                                            // dough
    {.take = "ou", .right = across("ld"), .phones = "o"},                       // shoulder
    {.take = "ou", .right = "rCe?#", .phones = "o"},                            // court, course
    {.take = "ou", .right = "che#", .phones = "u"},                             // louche
    {.take = "our", .right = "C", .phones = "R"},                               // journal
    {.left = "[^C]C*", .take = "ou", .right = "r#", .phones = "u"},             // contour
    {.take = "ou", .right = "s#", .phones = "x"},                               // famous
    {.take = "ou", .right = "pe?#", .phones = "u"},                             // soup, troupe
    {.take = "ou", .right = "#", .phones = "u"},                                // caribou
    {.take = "ou", .phones = "W"},                                              // out
    {.take = "owel", .right = "#", .phones = "Wl"},                             // towel
    {.take = "ow", .right = "d|n|l|er|el|ar", .phones = "W"},                   // town, coward
    {.take = "ow", .phones = "o"},                                              // snow
    {.take = "o", .phones = "a"},                                               // hot
};

// The short [H] needs a closed syllable: but has one consonant sound and then the end, under has
// two consonant letters. The sound [T] is barred there, so truth goes on to the last row and gets
// [u]. The row for guest applies only to roots in its table and must precede the one for language,
// which sounds the u after g as [w]. In fruit, ui is taken as one, while an n or d after it, as in
// ruin, leaves the i to be sounded by itself.
constexpr LetterRule kLetterU[] = {
    {.left = across("q"), .take = "u", .phones = "w"},                                          // a u parted from its q
    {.take = "ucci", .right = "#", .phones = "uCi"},                                            // Vespucci
    {.take = "ur", .right = "C|#", .phones = "R"},                                              // burn, fur
    {.take = "uhr", .right = "C|#", .phones = "R"},                                             // Ruhr
    {.take = "u", .right = "ll", .phones = "H"},                                                // dull
    {.take = "u", .right = "h#", .phones = "H"},                                                // huh
    {.take = "uy", .phones = "Y"},                                                              // buy
    {.left = "#|[^V]", .take = "u", .right = "(?!V|/T/)(/{con}/(?!.)#|CC)", .phones = "H"},     // but, under
    {.left = across("s"), .take = "u", .right = "aC", .phones = "w"},                           // suave
    {.left = "#@g", .take = "u", .right = "V", .listed = WordTable::silent_u_after_g, .phones = "g"},  // guest
    {.left = across("g"), .take = "u", .right = "V", .phones = "w"},                            // language
    {.take = "ui", .right = "(?![nd])C", .phones = "u"},                                        // fruit
    {.take = "ue", .right = "#", .phones = "u"},                                                // true
    {.take = "u", .right = "e", .phones = "u"},                                                 // duel
    {.take = "u", .phones = "u"},                                                               // truth
};
// clang-format on

// The palatal consonant swallows the i of nation and special, but not that of partiality.
Mark lts_vowel_i(const Spelling& root, Letter i) {
  // The i gets its phones from the table first, even where they are about to go: in nation the row
  // for an i before a vowel writes [i], and the test below removes it again.
  const Mark end = apply_rules(kLetterI, root, i);
  // palatalise stands first in the condition because its effect on the consonant is wanted
  // whatever letters follow. In partiality the letters al do fit the list, so only the test for
  // the ending saves the i.
  if (palatalise(root, i) && root.after(i.right(), "a#|ent|enc|on|ous|al|an|ativ") && !root.ends_with("tiality")) {
    // Only the phones go. The letters remain as a silent stretch, which close_silent_stretches
    // later gives to a neighbouring phone.
    erase(Stream::phone, Span{i.left(), end});
  }
  return end;
}

// After these consonants an [u] gets a glide, unless it is the root's last vowel: music, annual.
Mark lts_vowel_u(const Spelling& root, Letter u) {
  const Mark end = apply_rules(kLetterU, root, u);
  // The second test looks at the phone that the table has just written, so a u that became [H],
  // [R] or [w] gets no glide. In music, the last row gives [u], m is in the list, and s and i
  // follow: the [u] becomes [yu]. In annual the nn allows it, and the a may follow at once, since
  // C* also matches no consonant.
  if (root.before(u.left(), "[bcfhmp]|nn") && root.after(u.left(), "/u/C*[^C]")) {
    put(Stream::phone, "yu", Span{u.left(), end});
  }
  // The result is not needed: unlike the i of nation, a u keeps its phones after a palatalised
  // consonant.
  palatalise(root, u);
  return end;
}

}  // namespace

// Returns the mark after the last letter that was dealt with, which may lie several letters on: a
// row such as that for igh takes three. The caller has to continue from that mark, or the letters
// of a digraph would be sounded twice. The prepass goes first, and the tables see only the vowels
// that it declines.
Mark lts_vowel(const Spelling& root, Letter letter) {
  if (lts_vowel_prepass(root, letter)) {
    palatalise(root, letter);
    // The prepass accounts for this one letter only, so the next letter gets its own turn. Here
    // palatalise is called for whichever vowel it was; on the way through the tables only i and u
    // call it.
    return letter.right();
  }
  switch (letter.name()) {
    // The tables for a, e and o need no work afterwards, while i and u have functions of their
    // own, because the consonant before them can change, and their own phones with it.
    case 'a': return apply_rules(kLetterA, root, letter);
    case 'e': return apply_rules(kLetterE, root, letter);
    case 'i': return lts_vowel_i(root, letter);
    case 'o': return apply_rules(kLetterO, root, letter);
    case 'u': return lts_vowel_u(root, letter);
    // A letter other than these five is passed over without writing a phone.
    default: return letter.right();
  }
}

}  // namespace narrex
