// The pronunciation of words as the rules have left it on the braid: "0bx1kHz".
#pragma once

#include <string>
#include <vector>

#include "rules/language/language.h"

namespace narrex::test {

// Each syllable as its stress and its phones; "-" for a word that has none.
inline std::string syllables_of(Span word) {
  if (!holds_token(Stream::syllable, word)) return "-";
  std::string shown;
  for (const Syllable syllable : syllables_in(word)) {
    shown += std::to_string(syllable->name);
    for (const Phone phone : phones_in(syllable.span())) shown += phone.name();
  }
  return shown;
}

// The same for several words, with a blank between them.
inline std::string syllables_of(const std::vector<Span>& words) {
  std::string shown;
  for (const Span word : words) shown += (shown.empty() ? "" : " ") + syllables_of(word);
  return shown;
}

}  // namespace narrex::test
