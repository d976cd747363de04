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

// cycl-ist, handl-er: the [l] of a root of one syllable and -le opens the syllable of a suffix that begins with a
// vowel. Not where the t is silent, as in hust-ler, nor in a longer root, whose stress counts the syllable: en-a-bling.
// The -y of an adverb in -bly takes the [l] after a root of any length: memorab-ly, irascib-ly.
void drop_schwa_before_suffix(Morph suffix) {
  const Morph root = suffix.prev_in(Stream::word);
  if (!root.is(MorphType::root)) return;
  const Spelling letters{root.span(), Stream::morph};
  const Spelling ending{suffix.span(), Stream::morph};
  const bool adverb = ending.is("y") && letters.ends_with("ble");
  if (!adverb && !ending.is("er|ist|ing")) return;
  if (!letters.ends_with("Cle") || letters.ends_with("stle")) return;
  const Match schwa_l = phones_before(suffix.left(), "xl", Stream::morph);
  const Phone schwa = Phone::after(schwa_l.mark());
  if (!schwa_l || !schwa.prev().is_consonant()) return;
  const Match syllable = phones_before(schwa.left(), "{con}*{vow}{con}*", Stream::morph);
  if (!syllable || (!adverb && phones_before(syllable.mark(), ".*?{vow}", Stream::morph))) return;
  put(Phone::before(suffix.left()).token(), Span{schwa.left(), suffix.left()});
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
    drop_schwa_before_suffix(morph);
  }
}

}  // namespace narrex
