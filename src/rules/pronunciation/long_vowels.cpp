// Where the shape of an English root makes a vowel letter long: before a silent e or a learned ending, or in an open
// first syllable.

#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/letter_to_sound.h"

namespace narrex {
namespace {

// In place of phones: the letter's own long vowel, as in made, these, fine, home, rude.
constexpr std::string_view kLong = ":";

bool before_onset(const Spelling&, Letter vowel) { return letter_onset_ok(vowel.right()); }

constexpr LetterContext kSilentEOrLike = "(st|th|qu|(?![wx])C)(e|ette|ent|ant|ence|ance|ency|ancy|eous|ous)#";

// clang-format off
constexpr LetterRule kLongVowels[] = {
    {.left = across("[bcfhmp]|nn"), .take = "u",
     .right = "(?![mn][bcdgptk]|dg|[lr]C|CCC)C*(ie|e|eau|iar|ar|ion|ive)#", .phones = "yu"},    // cube, fusion
    {.left = "#[bcfhmn]", .take = "u", .right = across("ri"), .phones = "yu"},                  // curious
    {.left = "#", .take = "u", .right = across("CV"), .phones = "yu"},                          // unite
    {.take = "i", .right = "de#", .phones = "Y"},                                               // decide
    {.left = "#C*VC*", .take = "V", .right = "Ce#", .listed = WordTable::second_syllable_stress,
     .phones = kLong},                                                                          // define
    {.left = "#C*", .take = "V", .right = "Cal#", .phones = kLong},                             // fatal
    {.left = across("VC+"), .take = "i", .right = "le#", .phones = kLong},                      // exile
    {.take = "[aeou]", .right = kSilentEOrLike, .phones = kLong},                               // paste, potent
    {.left = across("(?!VC+)"), .take = "i", .right = kSilentEOrLike, .phones = kLong},         // fine, but not engine
    {.left = "#C*", .take = "V", .right = "gue#", .phones = kLong},                             // vague
    {.take = "u", .right = "(e|ette|ent|ant|ence|ance|ency|ancy|al|ous)#", .phones = kLong},    // fluent
    {.take = "[aeou]", .right = across("(?!V|(?![dgst])Cion#)/{con}/[ie]V"),
     .phones = kLong},                                                                          // radio, but not onion
    {.take = "[aou]", .right = "[bdgkpt]r[ie]V", .phones = kLong},                              // appropriate
    {.left = "#C*", .take = "V", .right = "Cle#", .phones = kLong},                             // table
    {.take = "[aeou]", .right = "(ic|ical|ify|sory|sis|/{con}/(ar|ive))#", .phones = kLong},    // basis, polar
    {.take = "i", .right = "(ic|ical|ify|sory|sis|/{con}/ive)#", .phones = kLong},              // crisis, but not vicar
    {.left = "#C*", .take = "V", .right = "(?![xw])C(ax|ex|us|red|o|or|en)#", .phones = kLong},  // focus, token
    {.left = "#C*", .take = "[eou]", .right = "(?![xw])Cis#", .phones = kLong},                // lenis, polis
    {.left = "#C*", .take = "a", .right = "(?![xwh])Can#", .phones = kLong},                   // pagan, hazan
    {.left = "#C*", .take = "[aeou]", .right = "(?![xwv])Coid#", .phones = kLong},              // spheroid, ovoid
    {.left = "#[^V]*(V+C*)?", .take = "[eiou]", .right = "(?![dt])Ca#", .phones = kLong},       // sofa, saliva
    {.left = "#C*", .take = "V", .right = "((?!x)C)?(ate|i|ey|ie)#", .phones = kLong},          // create, pirate
    {.left = "#C*", .take = "V", .right = "C+ation#", .when = before_onset, .phones = kLong},   // migration
};
// clang-format on

bool never_long(const Spelling& root, Letter vowel) {
  if (!vowel.is("aeiou")) return true;                      // a capital has no long vowel
  if (vowel.next().is_doubled(Stream::morph)) return true;  // latter
  if (root.after(vowel.right(), "ck")) return true;         // jacket
  if (root.ends_with("ique")) return true;                  // unique
  return vowel.is("u") && vowel.prev().is("q");
}

}  // namespace

bool lts_vowel_prepass(const Spelling& root, Letter vowel) {
  if (never_long(root, vowel)) return false;
  const std::optional<LetterGroup> group = find_rule(kLongVowels, root, vowel);
  if (!group) return false;

  if (group->rule->phones == kLong) {
    put(Stream::phone, vowel->strong_pronunc, vowel.span());
  } else {
    put(Stream::phone, group->rule->phones, vowel.span());
  }
  return true;
}

}  // namespace narrex
