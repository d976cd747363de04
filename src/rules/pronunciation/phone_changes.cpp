#include "rules/language/language.h"
#include "rules/pronunciation/phonology.h"

namespace narrex {

void replace_phone(Phone phone, char name) { put(Stream::phone, name, phone.span()); }

void respell(Span letters, char name) {
  put(Stream::phone, name, Span{letters.left, at_or_after(Stream::phone, letters.right)});
}

void split_phone(Phone phone, const PhoneToken& first, const PhoneToken& second) {
  put(first, phone.span());
  put(second, open_before(Stream::phone, phone.right()));
}

// A nucleus that ended where the dropped phone began grows with the phone before it, for timing needs its edges on
// `phone`: in a name read as Spanish, balj, the [l] takes in the [h] of the j.
void drop_phone(Phone phone) {
  const Phone before = phone.prev();
  const Span nucleus = phone.left().in(Stream::nucleus) ? token_before(Stream::nucleus, phone.left()) : Span{};
  put(before.token(), Span{before.left(), phone.right()});
  if (nucleus) put(Stream::nucleus, kNuc, Span{nucleus.left, phone.right()});
}

void flap(Phone stop) {
  PhoneToken flapped = phone_token('F');
  flapped.diaph_ghost = stop.is("t") ? Ghost::t : Ghost::d;
  put(flapped, stop.span());
}

bool allows_flap(Phone before) { return before.is_any(PhoneClass::vow, PhoneClass::glide) || before.is("r"); }

void colour_schwa(Phone phone) {
  if (!phone.is("x")) return;
  const Phone next = phone.next_in(Stream::syllable);
  if (next.is("r")) put(Stream::phone, 'R', Span{phone.left(), next.right()});
}

}  // namespace narrex
