// The letters of a word, a stem or a morph, as morphology, letter rules and stress rules look at them. In patterns
// matched through it, # is the start of the span on the left and its end on the right.
#pragma once

#include <string>

#include "rules/language/scan.h"
#include "runtime/braid/braid.h"
#include "runtime/dictionary/dictionary.h"

namespace narrex {

// Whether the letters of the span are a key of the table. Not so when an end is no letter boundary.
inline bool in_table(WordTable table, Span span) {
  return span.left.in(Stream::inp) && span.right.in(Stream::inp) && find_table(table, span);
}

struct Spelling {
  Span span;
  StreamSet context;  // what fences its scans; the span itself does not

  Mark start() const { return span.left; }
  Mark end() const { return span.right; }
  std::string text() const { return vspan_text(Stream::inp, span); }
  bool in(WordTable table) const { return in_table(table, span); }

  Scan rightward(Mark from, Stream stream = Stream::inp) const {
    return scan_right(stream, from, context).toward(end());
  }
  Scan leftward(Mark from, Stream stream = Stream::inp) const {
    return scan_left(stream, from, context).toward(start());
  }

  // What stands on either side of a position. The match's mark is its far end.
  Match after(Mark from, Pattern pattern) const { return rightward(from).match(pattern); }
  Match before(Mark from, Pattern pattern) const { return leftward(from).match(pattern); }

  Match starts_with(Pattern pattern) const { return after(start(), pattern); }
  Match ends_with(Pattern pattern) const { return before(end(), pattern); }

  // The pattern covers the whole span.
  Match is(Pattern pattern) const {
    return rightward(start()).match(pattern, [this](const Match& match) { return !!match.to(end()); });
  }
};

}  // namespace narrex
