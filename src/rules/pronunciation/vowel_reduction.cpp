// The vowels of unstressed syllables.

#include "rules/language/language.h"
#include "rules/pronunciation/phonology.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// An unstressed vowel with what the rules ask about it.
struct WeakVowel {
  Spelling root;
  Syllable syllable;
  Phone phone;

  Phone next() const { return phone.next_in(Stream::word); }
  Match spelt(Pattern pattern) const { return root.after(phone.left(), pattern); }
  bool is_root_initial() const { return !!root.before(phone.left(), "#"); }
};

// million, genius; but -ium keeps its vowel, gallium, and so does an i before a secondary stress: conciliator
bool is_glide(const WeakVowel& v) {
  return v.spelt("i(?!<morph>)((?!um)V(?!<morph>)[mnlr]|us|at)") &&
         scan_left(Stream::inp, v.phone.left(), Stream::morph).strictly().match("V[^V]*[nl]") &&
         !v.syllable.next_in(Stream::word).has_stress(kSecondary);
}

// The consonants before the glide join the syllable on their left, and the glide that on its right: mil-yon.
// Returns the syllable that the glide's consonants end, or the vowel's own if a neighbour is missing.
Syllable make_glide(const WeakVowel& v) {
  const Syllable before = v.syllable.prev_in(Stream::word);
  const Syllable after = v.syllable.next_in(Stream::word);
  if (!before || !after || v.phone.starts(Stream::syllable) || !v.phone.ends(Stream::syllable)) return v.syllable;
  replace_phone(v.phone, 'y');
  put(after.token(), Span{v.phone.left(), after.right()});
  return Syllable(put(before.token(), Span{before.left(), v.phone.left()}));
}

// radio, usual
void tense_before_vowel(Phone vowel) {
  if (vowel.is("EI")) replace_phone(vowel, 'i');
  if (vowel.is("U")) replace_phone(vowel, 'u');
  if (vowel.is("aA")) replace_phone(vowel, 'e');
}

// happy
bool is_final_and_tense(const WeakVowel& v) { return v.phone.is(Tenseness::tense) && v.phone.right() == v.root.end(); }

// The o that links a stem in -i to a stressed syllable inside the root: angiogenesis, artiodactyl; not so in violent
// or championship.
bool links_after_hiatus(const WeakVowel& v) {
  return v.spelt("o") && v.phone.prev_in(Stream::word).is("i") && v.root.before(v.phone.left(), "#.*VC+i") &&
         lies_before(v.syllable.right(), v.root.end()) && v.syllable.next_in(Stream::word).is_stressed();
}

// An unstressed diphthong keeps its glide, and the [u] of ou and oo its length: foundation, poinsettia, bandicoot; but
// the ou of -ous is a schwa: callous, calloused. After the root's first syllable, the [c] of au and aw stays too:
// caterwaul.
bool keeps_diphthong(const WeakVowel& v) {
  if (v.phone.is("u")) return !!v.spelt("o[uo]");
  if (v.phone.is("c")) return v.spelt("a[uw]") && !v.is_root_initial();
  return v.phone.is("WO") && !v.spelt("ous(e|ed|ly|ness)?#");
}

// An ou that ends its syllable before a stressed one is the French [u]: couchette, boulette.
bool is_open_french_ou(const WeakVowel& v) {
  return v.phone.is("W") && v.spelt("ou") && v.phone.ends(Stream::syllable) &&
         v.syllable.next_in(Stream::word).is_stressed();
}

bool keeps_full_vowel(const WeakVowel& v) {
  if (v.phone.is("u") && !v.next().is("r") && opens_root(v.syllable, v.root.span) && v.phone.ends(Stream::syllable) &&
      v.syllable.next_in(Stream::word).has_stress(kPrimary) && !has_initial_prefix(v.root.span)) {
    return true;  // frugality, but not subordinate
  }
  if (v.phone.is("I") && v.next().is("G")) return true;                                          // pudding
  if (opens_root(v.syllable, v.root.span) && v.root.starts_with("dis|im|in|tran")) return true;  // distinct
  if (v.is_root_initial() && v.spelt("a(l(?!l)|n(?!n))CV") && v.syllable.next_in(Stream::word).is_stressed()) {
    return true;  // albino, antenna
  }
  const Mark after_rhyme = phones_after(v.phone.left(), "ar|An", Stream::word).mark();  // cartoon, fantastic
  return Syllable::after(after_rhyme).has_stress(kPrimary) &&
         v.root.leftward(v.phone.left(), Stream::phone).match("<edge>[^{vow}]*");
}

// [x] or the higher [X].
char reduced_vowel(const WeakVowel& v) {
  const Phone next = v.next();
  const bool raising = next.is_any(Place::alv, Place::pal);
  if (v.is_root_initial() && v.spelt("a")) return 'x';                           // agenda
  if (v.spelt("ah?<syllable>")) return 'x';                                      // sofa, hookah
  if (v.spelt("o<phone>") && !raising) return 'x';                               // random
  if (Letter::before(v.phone.right()).is("u") && !raising) return 'x';           // album
  if (next.is("l")) return 'x';                                                  // pencil
  if (raising || (v.phone.ends(Stream::syllable) && !next.is("r"))) return 'X';  // method, elephant
  if (v.phone.is_front() && next && !next.is("rlmn")) return 'X';                // sheriff
  if (next.is(Place::vel)) return 'X';                                           // stomach
  return 'x';                                                                    // item
}

// Reduction stops after the root's last whole syllable, unless the rest is one more that only a plural s has carried
// beyond the root.
bool ends_reduction(Syllable syllable, const Spelling& root) {
  if (syllable.right() != at_or_before(Stream::syllable, root.end())) return false;
  return !(root.after(syllable.right(), "C*V+C*#") && phones_after(root.end(), "[sz]", Stream::word));
}

bool holds_suffix_vowel(Syllable syllable) {
  const auto starts_suffix = [](const Match& match) { return Morph::after(match.mark()).is(MorphType::suf); };
  return !!scan_right(Stream::phone, syllable.left(), Stream::syllable)
               .match("{con}*?<morph>(?!<word>)", starts_suffix);
}

// Returns the syllable after which the reduction goes on; a missing one ends it.
Syllable reduce_syllable(Syllable syllable, const Spelling& root) {
  if (!syllable.is_unstressed()) return syllable;
  if (holds_suffix_vowel(syllable)) return {};

  const Mark vowel_end = phones_after(syllable.left(), "{con}*{vow}", Stream::syllable).mark();
  const WeakVowel v{root, syllable, Phone::before(vowel_end)};
  if (v.phone && !v.phone.is("xXR")) {
    if (is_glide(v)) return make_glide(v);
    if (is_final_and_tense(v)) return syllable;
    if (v.next().is_vowel()) {
      tense_before_vowel(v.phone);
    } else if (links_after_hiatus(v)) {
      replace_phone(v.phone, 'o');
      return syllable;
    } else if (is_open_french_ou(v)) {
      replace_phone(v.phone, 'u');
      return syllable;
    } else if (keeps_diphthong(v) || keeps_full_vowel(v)) {
      return syllable;
    } else {
      replace_phone(v.phone, reduced_vowel(v));
    }
  }
  return ends_reduction(syllable, root) ? Syllable() : syllable;
}

}  // namespace

void reduce_vowels(Span root) {
  const Spelling letters{root, Stream::word};
  Syllable syllable = nth_syllable(1, root);
  while (syllable && syllable.left() != at_or_after(Stream::syllable, root.right)) {
    syllable = reduce_syllable(syllable, letters).next_in(Stream::word);
  }
}

}  // namespace narrex
