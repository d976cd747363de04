// What the dictionaries of words and of roots share.
#pragma once

#include <string_view>

#include "runtime/braid/sync_mark.h"

namespace narrex {

// Puts an entry's phones over the letters. A flap among them stands for a t.
void put_entry_phones(std::string_view phones, Span letters);

// "Have", "used" and "supposed" devoice before "to". Any word that begins so counts.
bool to_follows(Mark end);

}  // namespace narrex
