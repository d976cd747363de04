// The letter rules run before any stress is known. Here some of their choices are made again.

#include "rules/language/language.h"
#include "rules/pronunciation/phonology.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// In the patterns of this file, the letters to be pronounced anew stand between two @.
Span marked(const Match& match) { return {match[0], match[1]}; }

void say(const Match& match, char phone) {
  if (match) respell(marked(match), phone);
}

Syllable first(const Spelling& root) { return nth_syllable(1, root.span); }
Syllable second(const Spelling& root) { return nth_syllable(2, root.span); }
Syllable holding(const Match& match) { return Syllable::at(match[0]); }
Syllable ended_by(const Match& match) { return Syllable::before(match[1]); }

// exam. The [k] and the [s] lie in two syllables.
void voice_x(const Spelling& root) {
  const Match x = root.starts_with("e@x@(V|h)");
  const Phone k = Phone::after(x[0]);
  const Phone s = k.next();
  if (!k.is("k") || !s.is("s") || s.right() != at_or_after(Stream::phone, x[1]) || !second(root).is_stressed()) return;
  replace_phone(k, 'g');
  replace_phone(s, 'z');
}

Match voiced_s_after_prefix(const Spelling& root) {
  if (first(root).is_unstressed()) {
    if (const Match s = root.starts_with("(ab|ob|de)@s@V[lrg]")) return s;  // absorb, design
    if (const Match s = root.starts_with("po@ss@V")) return s;              // possess
  }
  if (const Match s = root.starts_with("(pre|re|po)<syllable>@s@V")) return s;  // present, position
  return root.starts_with("tran@s@(?!s|ce)/{voic}/");                           // transit
}

// lion, diet
void lengthen_i_before_vowel(const Spelling& root) {
  for (const Letter i : letters_in(root.span)) {
    if (!i.is("i") || !i.next().is_vowel() || !Syllable::before(i.right()).is_stressed()) continue;
    if (const Phone phone = Phone::after(i.left()); phone.right() == i.right()) replace_phone(phone, 'Y');
  }
}

// diameter, biaxial, triumphant
void lengthen_leading_i_before_vowel(const Spelling& root) {
  const Match i = root.starts_with("(b|d|tr)@i@V");
  if (holding(i).is_unstressed() && ended_by(i).next_in(Stream::word).is_stressed()) say(i, 'Y');
}

// The i of an open bi-, di- or tri- is long before a stressed syllable: dipole, trireme, tripartite. A consonant
// before u closes the syllable: tribute.
void lengthen_leading_i_before_stress(const Spelling& root) {
  const Match i = root.starts_with("(b|d|tr)@i@C(?!u)V");
  if (!i) return;
  const Syllable next = ended_by(i).next_in(Stream::word);
  if (holding(i).has_stress(kPrimary) && next.has_stress(kSecondary)) say(i, 'Y');
  if (root.starts_with("tr") && holding(i).is_unstressed() && next.has_stress(kPrimary)) say(i, 'Y');
}

void lengthen_i_and_y(const Spelling& root) {
  say(root.starts_with("@i@(?!m|n|dio|ter)CV"), 'Y');  // item

  const Match i = text_before(root.end(), "C@i@[ztns]e", Stream::morph);
  if (holding(i).is_stressed()) say(i, 'Y');  // recognize

  const Match y = root.ends_with("C@y@");
  if (holding(y).is_stressed() && holding(y).prev().is_unstressed()) say(y, 'Y');  // multiply
}

void lengthen_o(const Spelling& root) {
  if (const Match o = text_before(root.end(), "[^V]@o@Ca"); ended_by(o).is_stressed()) say(o, 'o');  // aroma
  // total; but not with two weak syllables of the root after it, unless -ary or -ory: prosody, colony; notary
  const Syllable third = nth_syllable(3, root.span);
  const bool before_two_weak = first(root).has_stress(kPrimary) && second(root).is_unstressed() &&
                               third.is_unstressed() && !lies_before(root.end(), third.right()) &&
                               !root.ends_with("ry");
  if (first(root).is_stressed() && !before_two_weak) say(root.starts_with("C*@o@(?![wx])C(?!#)[ao](?!tive)"), 'o');
  if (const Match o = root.ends_with("m@o@ny"); ended_by(o).has_stress(kSecondary)) say(o, 'o');  // ceremony
}

// library
void lengthen_vowel_before_ary(const Spelling& root) {
  if (!first(root).has_stress(kPrimary) || !second(root).has_stress(kSecondary)) return;
  const Match vowel = root.is("[^V]+@V@Cr*ary");
  say(vowel, Letter::after(vowel[0])->strong_pronunc);
}

// Directly before the main stress: amino, kanaka.
void reduce_first_a(const Spelling& root) {
  if (!second(root).has_stress(kPrimary)) return;
  const Match a = root.starts_with("@a@[^V]V");
  if (a && first(root).has_stress(kSecondary) && nth_syllable(3, root.span)) {
    say(a, 'x');
    place_stress_plain(kUnstressed, first(root));
  }
  if (!first(root).has_stress(kPrimary)) say(root.starts_with("k@a@[nm]"), 'x');
}

// Whether the u sounds as in popular, nature and module.
bool takes_glide(Letter u, const Spelling& root) {
  const Phone vowel = Phone::after(u.left());
  const Phone before = vowel.prev_in(Stream::word);
  if (!vowel.is_vowel() || !(before.is_stop() || before.is("fvmnl"))) return false;

  const Syllable own = Syllable::at(u.left());
  const Syllable earlier = own.prev_in(Stream::word);
  const bool after_stress =
      (earlier.is_stressed() && own.is_unstressed()) || (earlier.has_stress(kPrimary) && own.has_stress(kSecondary));
  if (!after_stress) return false;

  if (root.after(vowel.right(), "C#")) return false;                                              // album
  if (u.prev().is_consonant() && !u.prev().is("n") && root.after(u.right(), "CC")) return false;  // product
  return !root.before(u.left(), "Cl");                                                            // influence
}

void add_glide_to_u(const Spelling& root) {
  for (const Letter u : letters_in(root.span)) {
    if (!u.is("u") || !takes_glide(u, root)) continue;
    const Phone vowel = Phone::after(u.left());
    if (u.prev().is("td")) {
      replace_phone(vowel.prev(), u.prev().is("t") ? 'C' : 'J');
    } else {
      split_phone(vowel, phone_token('y'), vowel.token());
    }
  }
}

// secretary
void tense_ary(const Spelling& root) {
  const Syllable last = Syllable::before(root.end());
  if (!last.is_unstressed() || !last.prev_in(Stream::word).has_stress(kSecondary)) return;
  say(root.ends_with("<phone>@a@ry"), 'e');
}

// artist
void reduce_ist(const Spelling& root) {
  if (phones_after(root.end(), "Ist", Stream::word) && Syllable::at(root.end()).is_unstressed()) {
    replace_phone(Phone::after(root.end()), 'X');
  }
}

// After the main stress, [R] before a reduced vowel loses its syllable: camera; but not in -ent: afferent.
void compress_er(Span word, const Spelling& root) {
  Phone er;
  for (const Phone phone : phones_in({root.start(), word.right})) {
    if (phone.is("R") && phone.next_in(Stream::word).is("xX")) er = phone;
  }
  const Syllable weak = Syllable::at(er.prev_in(Stream::word).left());
  if (!weak.is_unstressed() || !lies_before(root.start(), weak.left()) || !weak.prev().has_stress(kPrimary)) return;
  if (phones_before(er.left(), "{vow}[td]", Stream::word) || root.ends_with("r(ous|age|ate|al|ist|ent)")) return;
  if (Spelling{{root.start(), word.right}, Stream::word}.ends_with("re?(ist|ism)s?")) return;  // futurist, boosterism

  const Syllable lost = Syllable::at(er.left());
  replace_phone(er, 'r');
  put(lost.next().token(), Span{lost.left(), lost.next().right()});
}

}  // namespace

void revise_letter_rules(Span word, Span root_span) {
  const Spelling root{root_span, Stream::word};
  voice_x(root);
  say(voiced_s_after_prefix(root), 'z');
  lengthen_i_before_vowel(root);
  lengthen_leading_i_before_vowel(root);
  lengthen_leading_i_before_stress(root);
  lengthen_i_and_y(root);
  lengthen_vowel_before_ary(root);
  lengthen_o(root);
  reduce_first_a(root);
  add_glide_to_u(root);
  tense_ary(root);
  reduce_ist(root);
  compress_er(word, root);
}

}  // namespace narrex
