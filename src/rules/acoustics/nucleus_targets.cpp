// The walk over the nuclei of a word, and over the phones of each.

#include "rules/acoustics/vowels.h"

namespace narrex {
namespace {

Formants phone_targets(Phone p, const Nucleus& n, Word word) {
  switch (p.name()) {
    case 'y': return vowel_target_y(p, word);
    case 'w': return vowel_target_w(p);
    case 'l': return vowel_target_l(p);
    case 'r': return vowel_target_r(n, p);
    case 'n': return vowel_target_n(n, p);
    default: return vowel_targets(p);
  }
}

Formants set_vowel_targets(Phone p, const Nucleus& n, Word word) {
  const Formants targets = phone_targets(p, n, word);
  if (p.next_in(Stream::syllable).is_nasal()) nasalise(p.span());  // can, film
  return targets;
}

// A sentence that ends in a vowel dies away in a breath.
void breathy_offset(const Nucleus& n) {
  const Mark end = scan_right(Stream::phone, n.span.right).to_boundary(Stream::sentence).over_gap().mark();
  if (!Phone::after(end).is_pause()) return;
  put(Stream::AH, 45, {n.span.right, end});
  put(Stream::Ms, 60, {n.span.right, end});
}

void target_nucleus_phones(const Nucleus& n, Word word) {
  for (const Phone p : phones_in(n.span)) emit_formants(p, set_vowel_targets(p, n, word));
  breathy_offset(n);
}

// The consonants of a word are sought from the last boundary of `nucleus` on. Without one at the end of this word, the
// next word would release this one's final stop a second time.
void close_off_nuclei(Span word) {
  for (const Mark edge : {word.left, word.right}) {
    if (!at_or_before(Stream::nucleus, edge).token_follows(Stream::nucleus)) project(Stream::nucleus, edge);
  }
}

}  // namespace

void nasalise(Span span) {
  put(Stream::FNZ, 305, span);
  put(Stream::FNP, 270, span);
}

void target_nuclei(Span word) {
  close_off_nuclei(word);
  for (const Span span : nuclei_in(word)) {
    const Nucleus nucleus(span);
    target_nucleus_phones(nucleus, Word::after(word.left));
    vowel_voicing_rules(nucleus);
  }
}

}  // namespace narrex
