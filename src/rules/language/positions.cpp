/*
 * Counts tokens by running tokens_in(), so a crossed span gives 0.
 */
#include "rules/language/positions.h"

namespace narrex {

int count_tokens(Stream stream, Span span) {
  int count = 0;
  for ([[maybe_unused]] const Span token : tokens_in(stream, span)) ++count;
  return count;
}

}  // namespace narrex
