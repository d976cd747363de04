/*
 * Sets the durations of consonants in milliseconds. Each phone of a chunk is sent by its name to
 * the rule for that consonant, and one without a rule, such as a vowel, is passed over. The rule's
 * result is adjusted, kept in the shared timing state and laid over the phone as a steady state. A
 * separate step lengthens a short phone by the duration it already has, so that duration must be
 * set first.
 */
#include "rules/prosody/consonant_durations.h"

#include "rules/prosody/prosody.h"

namespace narrex {
namespace {

// The affricates have been split by now, and a pause has had its duration since the text was read.
std::optional<double> consonant_ms(Phone p) {
  switch (p.name()) {
    case 'p': return cons_dur_p(p);
    case 't': return cons_dur_t(p);
    case 'k': return cons_dur_k(p);
    case 'b': return cons_dur_b(p);
    case 'd': return cons_dur_d(p);
    case 'g': return cons_dur_g(p);
    case 'F': return cons_dur_F(p);
    case '?': return cons_dur_glottal(p);
    case 'f': return cons_dur_f(p);
    case 'v': return cons_dur_v(p);
    case 'T': return cons_dur_T(p);
    case 'D': return cons_dur_D(p);
    case 's': return cons_dur_s(p);
    case 'z': return cons_dur_z(p);
    case 'S': return cons_dur_S(p);
    case 'Z': return cons_dur_Z(p);
    case 'n': return cons_dur_n(p);
    case 'm': return cons_dur_m(p);
    case 'G': return cons_dur_G(p);
    case 'l': return cons_dur_l(p);
    case 'r': return cons_dur_r(p);
    case 'y': return cons_dur_y(p);
    case 'w': return cons_dur_w(p);
    default: return std::nullopt;
  }
}

}  // namespace

void time_consonants(Span chunk) {
  for (const Phone phone : phones_in(chunk)) {
    if (const auto ms = consonant_ms(phone)) write_cons_duration(phone, *ms);
  }
}

void write_cons_duration(Phone consonant, double ms) {
  timing.cons_dur = adjust_duration(ms);
  put_steady_state(timing.cons_dur, consonant.span());
}

void lengthen_short_phone(Phone phone) {
  constexpr int kShortMs = 50;
  if (phone.starts(Stream::inton_phr)) {
    put(Stream::Ms, kShortMs, phone.span());
  } else if (const int ms = duration(phone.span()); ms < kShortMs) {
    // The 20 ms are added, not filled up to the limit: 30 becomes 50 and 49 becomes 69, while 50
    // stays.
    set_duration(phone.span(), ms + 20);
  }
}

}  // namespace narrex
