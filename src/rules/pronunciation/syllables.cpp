/*
 * Cuts the phones of a word into syllables, finds syllables by their place in a root, marks the
 * nuclei and hands the stress down to the phones. The cut works from each vowel leftward to the
 * consonants it may take, then fills the stretches between boundaries with syllable tokens. The
 * results are kept in the word's streams, so order counts: phones before syllables, syllables
 * before nuclei, and nuclei before the phones of a function word get their stress.
 */
#include "rules/pronunciation/syllables.h"

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"

namespace narrex {
namespace {

// What may stand between a syllable's start and its vowel, the first that fits.
// clang-format off
constexpr Pattern kOnsets[] = {
    "s{stop ~voic}{liq}",               // ek-stra
    "s{stop ~voic}w",                   // ek-squisite
    "s{stop ~voic}",                    // ma-ster
    "{fric ~voic}{liq}",                // a-fraid
    "{fric ~voic}w",                    // per-suade
    "{stop}{liq}",                      // a-pril
    "{stop}w",                          // li-quid
    "[{stop}{fric}{affr}{nas}{glid}h]y",  // o-nion
    "{con}",                            // ba-ker
};
// clang-format on

// These have the shape of an onset, but are none: at-las, ath-lete.
constexpr Pattern kRefusedOnsets = "stl|tl|spw|stw|sr|Tl|dl";

// No syllable takes a consonant from the prefix or root before it, or leaves one to them: in-ept, un-stable.
Mark find_syllable_onset(Phone vowel, Mark root_start) {
  const Scan leftward = scan_left(Stream::phone, vowel.left(), Stream::word).strictly();
  const auto at_joint = [&](const Match& match) {
    return match.mark() == root_start || Morph::before(match.mark()).is(MorphType::pre);
  };
  // Such a joint settles the matter without the onset list: the whole run of consonants goes to
  // the vowel, whatever its shape.
  if (const Match joint = leftward.match("<morph>{con}*?", at_joint)) return joint.mark();

  for (const Pattern onset : kOnsets) {
    const Mark start = leftward.match(onset).mark();
    // A refused cluster is cut shorter by a later pattern: in atlas {stop}{liq} finds [tl], which
    // is refused, and {con} then finds [l].
    if (start && !phones_after(start, kRefusedOnsets, Stream::word)) return start;
  }
  return vowel.left();
}

// Silent letters leave stretches without a phone. The phone before one grows over it; only at the start of a syllable,
// where that phone belongs to another, the phone after it does.
void close_silent_stretches(Span word) {
  Mark boundary = (*phones_in(word)).right();
  while (boundary && boundary != word.right) {
    const Mark next = boundary.next(Stream::phone);
    const bool silent = !boundary.token_follows(Stream::phone);
    if (silent && !boundary.in(Stream::syllable)) {
      erase_boundary(Stream::phone, boundary);
    } else if (silent && !next.in(Stream::syllable)) {
      // The boundary stays put for another look, since the phone after the stretch now begins
      // there.
      erase_boundary(Stream::phone, next);
      continue;
    }
    boundary = next;
  }
}

}  // namespace

void syllabify_morphs(WordAnalysis& analysis) {
  analysis.syllable_count = 0;
  for (const Morph morph : morphs_in(analysis.word)) {
    if (morph.is(MorphType::pre)) syllabify(analysis, morph.span());
  }
  for (const Morph morph : morphs_in(analysis.word)) {
    if (morph.is(MorphType::root)) syllabify(analysis, with_suffixes(morph.span()), morph.left());
  }
  // Comes after all the cuts, because the syllable boundaries decide which neighbour grows.
  close_silent_stretches(analysis.word);
}

void syllabify(WordAnalysis& analysis, Span stretch, Mark root_start) {
  // The last loop below steps from one syllable boundary to the next and ends only on meeting the
  // right end, so that end must be a boundary too.
  for (const Mark end : {stretch.left, stretch.right}) project({Stream::phone, Stream::syllable}, end);
  for (const Phone phone : phones_in(stretch)) {
    if (!phone.is_vowel()) continue;
    project(Stream::syllable, find_syllable_onset(phone, root_start));
    ++analysis.syllable_count;
  }

  // The count runs on over the whole word: a root with one vowel gets kPrimary by itself, but
  // kUnstressed once a prefix has added its vowel.
  const int stress = analysis.syllable_count == 1 ? kPrimary : kUnstressed;
  for (Mark start = stretch.left; start != stretch.right; start = start.next(Stream::syllable)) {
    if (!start.token_follows(Stream::syllable))
      put(Stream::syllable, stress, Span{start, start.next(Stream::syllable)});
  }
}

Span with_suffixes(Span root) {
  return {root.left, scan_right(Stream::morph, root.left, Stream::word).match("{root}{suf}*").mark()};
}

Morph suffix_after(Span root, Pattern letters) {
  for (Morph suffix = Morph(root).next_in(Stream::word); suffix.is(MorphType::suf);
       suffix = suffix.next_in(Stream::word)) {
    if (Spelling{suffix.span(), Stream::morph}.starts_with(letters)) return suffix;
  }
  return {};
}

Span last_root(Span word) {
  // The lazy tail passes over as few morphs as it can, so in a compound the rightmost root is
  // found.
  const Match root = scan_left(Stream::morph, word.right, Stream::word).match("@{root}@.*?");
  return {root[0], root[1]};
}

bool opens_root(Syllable syllable, Span root) {
  return syllable && syllable.left() == at_or_after(Stream::syllable, root.left);
}

Syllable nth_syllable(int number, Span root) {
  // Counting is bounded by the word, not the root, and so can run on into a suffix.
  Syllable syllable = Syllable::after(at_or_after(Stream::syllable, root.left));
  while (--number > 0) syllable = syllable.next_in(Stream::word);
  return syllable;
}

Syllable earlier_syllable(Syllable syllable, int places, Span root) {
  while (places-- > 0) syllable = opens_root(syllable, root) ? Syllable() : syllable.prev_in(Stream::word);
  return syllable;
}

Syllable last_whole_syllable(Span root) {
  // In walk + ing the root ends inside [k I G], so the answer is [w c].
  return root.right.in(Stream::syllable) ? Syllable::before(root.right)
                                         : Syllable::at(root.right).prev_in(Stream::word);
}

Syllable vowel_syllable_bounds(Mark position) {
  // Consonants are passed over: the nearest vowel to the left decides, and the syllable around it
  // is returned.
  return Syllable::at(phones_before(at_or_after(Stream::phone, position), "{vow}.*?", Stream::word).mark());
}

void mark_nuclei(Span word) {
  for (const Phone phone : phones_in(word)) {
    if (!phone.is_vowel()) continue;
    // Liquids and glides join the vowel up to the end of its syllable: in [kart] the nucleus is
    // [ar].
    const Mark end = phones_after(phone.left(), ".[{liq}{glid}]*", Stream::syllable).mark();
    put(Stream::nucleus, kNuc, Span{phone.left(), end});
  }
}

void stress_phones(Span word) {
  for (const Syllable syllable : syllables_in(word)) {
    const Stress stress = syllable.has_stress(kPrimary)     ? Stress::stress1
                          : syllable.has_stress(kSecondary) ? Stress::stress2
                                                            : Stress::stress0;
    set(stress, syllable.span());
  }

  if (!Word::after(word.left).is_function_word()) return;
  for (const Phone phone : phones_in(word)) {
    // A consonant of a function word keeps its stress only inside a nucleus, so mark_nuclei has to
    // run first.
    if (phone.is_vowel() || at_or_before(Stream::nucleus, phone.left()).token_follows(Stream::nucleus)) continue;
    set(Stress::stress0, phone.span());
  }
}

}  // namespace narrex
