// The transition from one phone into the next: whether it is aspirated or voiced, and how long it takes.
#pragma once

#include "rules/language/language.h"

namespace narrex {

// Marks the kind on the phone, and returns the ms. The phone must have a transition and a next phone.
int set_phone_transition(Phone phone);

}  // namespace narrex
