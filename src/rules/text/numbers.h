// Numbers become words, in place: "25" turns into " twenty five". Digits and separators that no word replaces stay in
// the text; they are not letters, so they are never spoken. Each reader returns the end of what it has read.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

// The number whose first digit follows `from`: a cardinal or ordinal, a time, a year, or two numbers around a slash.
// A decimal part is left for read_decimal_point.
Mark read_number(Mark from);

// A point and the digits after it, one by one. Where there are none, `from` comes back.
Mark read_decimal_point(Mark from);

// The money after a dollar sign, which stands before `from`. What is no amount is named character by character.
Mark read_amount(Mark from);

// Says "minus" at a position that follows a hyphen.
void read_minus(Mark position);

}  // namespace narrex
