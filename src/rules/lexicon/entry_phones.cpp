/*
 * Writes an entry's phones over its letters, adding a ghost t at each flap, and tests whether "to"
 * comes next.
 */
#include "rules/lexicon/entry_phones.h"

#include "rules/language/language.h"

namespace narrex {

void put_entry_phones(std::string_view phones, Span letters) {
  put(Stream::phone, phones, letters);
  if (phones.find('F') == std::string_view::npos) return;
  for (const Phone p : phones_in(letters)) {
    if (p.is("F")) set(Ghost::t, p.span());
  }
}

bool to_follows(Mark end) { return !!text_after(end, " to"); }

}  // namespace narrex
