// The palatal consonants of -tion, -cial, -sure, -dual and their kin. They need a vowel earlier in the root, so tune
// and sue keep their [t] and [s].

#include "rules/pronunciation/letter_to_sound.h"

namespace narrex {
namespace {

// clang-format off
constexpr LetterRule kPalatalSettings[] = {
    {.left = "[^C]C*[tsc]", .take = "i", .right = "V(n|us|l|t)|[ao]#"},  // patient, ratio
    {.left = "[^C]C*[tds]", .take = "u", .right = "/[lr]/V|[aeo]"},      // nature, actual
};

// Here the phone replaces only what stands between the @ and the vowel.
constexpr LetterRule kPalatals[] = {
    {.left = "/@d/", .take = "u", .phones = "J"},                             // gradual
    {.left = "/@t/", .take = "u", .phones = "C"},                             // nature
    {.left = "/s@t/", .take = "V", .phones = "C"},                            // question
    {.left = "V@s", .take = "V", .phones = "Z"},                              // vision, measure
    {.left = "r@s", .take = "i", .phones = "Z"},                              // version; but persuade, pursuant
    {.left = "/@(ss|s|t)/", .take = "i", .right = "(?!eth)", .phones = "S"},  // mission, but not twentieth
    {.left = "/@ss/", .take = "u", .right = "[re]", .phones = "S"},           // pressure, issue
};
// clang-format on

}  // namespace

bool palatalise(const Spelling& root, Letter vowel) {
  if (!find_rule(kPalatalSettings, root, vowel)) return false;
  const std::optional<LetterGroup> group = find_rule(kPalatals, root, vowel);
  if (group) put(Stream::phone, group->rule->phones, Span{group->letters.left, vowel.left()});
  return group.has_value();
}

}  // namespace narrex
