// Where a word ends, and speaking one character by character.

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/text.h"

namespace narrex {

// An unset mark, as a failed match gives, is no word end, so callers can pass a match's mark
// untested.
bool word_end_follows(Mark position) {
  if (!position.in(Stream::inp)) return false;
  Letter next = Letter::after(position);
  while (next.is("'")) next = next.next();
  // The end of the text counts as a word end too.
  return !next || next.is(CharacterType::punct) || next.is(" -\")]/");
}

bool prev_word_in_table47(Mark word_start) {
  if (!word_start.adjacent(Stream::word, Direction::left)) return false;
  return in_table(WordTable::plural_before_one, Word::before(word_start).span());
}

void name_chars_in_span(Span span) {
  for (const Letter character : letters_in(span)) dict_char_name(character.span());
}

Mark name_chars_to_word_end(Mark start) {
  Mark end = start;
  for (Letter character = Letter::after(start); character; character = character.next()) {
    dict_char_name(character.span());
    end = character.right();
    // Tested after the naming, so the first character is named whatever it is. In "a.b, " the
    // period is named, since b follows it, but the comma ends the word.
    if (text_after(end, " |P(?![^ ])")) break;
  }
  return end;
}

}  // namespace narrex
