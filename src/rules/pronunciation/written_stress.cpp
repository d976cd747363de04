// Stress that is written as digits among phonetic symbols: [0kx1mun].

#include "rules/language/language.h"
#include "rules/pronunciation/stress.h"
#include "runtime/error.h"
#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

// The first digit of a word in brackets stands before the word's start.
bool has_stress_digit(Span stretch) {
  return Letter::before(stretch.left).is("012") || text_after(stretch.left, ".*?[012] *L", Stream::word);
}

// The digit nearest to the syllable's vowel: after one of the consonants before it, or before them all.
Letter stress_digit(Syllable syllable) {
  const Mark vowel = phones_after(syllable.left(), ".*?@{vow}", Stream::syllable)[0];
  const Match opening = text_after(vowel, "\\[D*");  // the first phone of a user's root lies over these too
  Letter symbol = Letter::before(opening ? opening.mark() : vowel);
  while (symbol && !symbol.is("012")) symbol = symbol.ends(Stream::syllable) ? Letter() : symbol.prev();
  return symbol;
}

}  // namespace

void stress_from_input(Span word, Span stretch) {
  if (has_stress_digit(stretch)) {
    for (const Syllable syllable : syllables_in(stretch)) {
      if (const Letter digit = stress_digit(syllable)) place_stress_plain(digit.name() - '0', syllable);
    }
  } else if (count_tokens(Stream::syllable, word) == 1) {
    place_stress_plain(kPrimary, Syllable::after(word.left));
  } else {
    lfile_puts(Lfile::cmdout, concat("\nwarning: no stress marked on [", vspan_text(Stream::phone, word), "]\n"), true);
  }
}

}  // namespace narrex
