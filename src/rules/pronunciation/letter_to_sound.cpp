#include "rules/pronunciation/letter_to_sound.h"

namespace narrex {
namespace {

void pronounce_root(Span span) {
  const Spelling root{span, Stream::morph};
  lts_consonants(root, lts_consonant);
  lts_vowels(root, lts_vowel);
  project(Stream::phone, root.end());
  merge_doubled_phones(span);
}

// cats, baked
void devoice_suffix(Span suffix) {
  const auto is_only = [&](Pattern phone) { return phones_after(suffix.left, phone, Stream::morph).to(suffix.right); };
  if (!phones_before(suffix.left, "[^{voic}]", Stream::morph)) return;
  if (is_only("z")) put(Stream::phone, 's', suffix);
  if (is_only("d")) put(Stream::phone, 't', suffix);
}

// full + ly. The phone before the lost [l] takes over its letters.
void drop_l_before_suffix(Span suffix) {
  if (!phones_after(suffix.left, "l", Stream::morph)) return;
  if (const Phone kept = Phone::after(phones_before(suffix.left, ".l", Stream::morph).mark())) {
    put(kept.token(), Span{kept.left(), suffix.left});
  }
}

}  // namespace

void lts_roots(Span word) {
  for (const Morph morph : morphs_in(word)) {
    if (morph.is(MorphType::root) && !phones_after(morph.left(), ".", Stream::morph)) pronounce_root(morph.span());
  }
  for (const Morph morph : morphs_in(word)) {
    if (!morph.is(MorphType::suf)) continue;
    devoice_suffix(morph.span());
    drop_l_before_suffix(morph.span());
  }
}

}  // namespace narrex
