/*
 * Gives the phones of a word that lie outside its nuclei their targets. The name of each phone
 * picks a function, which may write tracks of its own and returns the formants that emit_formants
 * then takes. target_phones finds the stretches between nuclei, hands them over one by one, and
 * silences the pauses after the word last.
 */
#include "rules/acoustics/consonants.h"

#include "rules/acoustics/acoustics.h"
#include "rules/driver/state.h"
#include "rules/prosody/prosody.h"

namespace narrex {
namespace {

// [?] and the pause have no targets: the formants glide through them.
Formants set_consonant_targets(Phone p) {
  switch (p.name()) {
    case 'p': return cons_target_p(p);
    case 't': return cons_target_t(p);
    case 'k': return cons_target_k(p);
    case 'b': return cons_target_b(p);
    case 'd': return cons_target_d(p);
    case 'g': return cons_target_g(p);
    case 'F': return cons_target_F(p);
    case 'f': return cons_target_f(p);
    case 'v': return cons_target_v(p);
    case 'T': return cons_target_T(p);
    case 'D': return cons_target_D(p);
    case 's': return cons_target_s(p);
    case 'z': return cons_target_z(p);
    case 'S': return cons_target_S(p);
    case 'Z': return cons_target_Z(p);
    case 'n': return cons_target_n(p);
    case 'm': return cons_target_m(p);
    case 'G': return cons_target_G(p);
    case 'y': return cons_target_y(p);
    case 'w': return cons_target_w(p);
    case 'l': return cons_target_l(p);
    case 'r': return cons_target_r(p);
    default: return {};
  }
}

// The phones that end in the span: one that has taken in an [h] may begin in the word before its own.
void target_consonants(Span span) {
  for (const Phone p : phones_in({span.left, at_or_before(Stream::phone, span.right)})) {
    emit_formants(p, set_consonant_targets(p));
  }
}

void silence_pause(Phone pause) {
  for (const Stream source : {Stream::AV, Stream::AF, Stream::AH}) put(source, 0, pause.span());
}

}  // namespace

void target_phones(Span word) {
  // Set before any target function runs. A word with no voice at its start keeps the one that is
  // current.
  if (const Voice voice = Voice::after(word.left)) settings.cur_voice = voice.token();

  const Mark last = at_or_before(Stream::nucleus, word.right);
  // The walk begins at the last nucleus mark that is not after the word's start, so the first
  // stretch may reach back before the word. Of a consonant, a vowel and a consonant, the first and
  // last stretches are targeted and the vowel's token is passed over.
  for (Mark mark = at_or_before(Stream::nucleus, word.left); mark; mark = mark.next(Stream::nucleus)) {
    // The nucleus mark after the last one may lie beyond the word, so the last stretch is cut at
    // the word's end.
    const Mark end = mark == last ? word.right : mark.next(Stream::nucleus);
    if (!mark.token_follows(Stream::nucleus)) target_consonants({mark, end});
    if (mark == last) break;
  }

  // There may be several pauses in a row; the first other phone ends the loop.
  for (Phone p = Phone::at(word.right); p.is_pause(); p = p.next()) silence_pause(p);
}

void write_default_cons_duration(Span consonant) { write_cons_duration(Phone(consonant), 90); }

}  // namespace narrex
