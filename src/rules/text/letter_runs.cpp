#include "rules/text/letter_runs.h"

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/capitals.h"
#include "rules/text/punctuation.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// The letters before these characters then reach over their place.
void drop_characters(Span characters) {
  erase(Stream::inp, characters);
  erase_boundary(Stream::inp, characters.left);
}

Mark spell(Span letters) {
  settings.spell_letters = true;
  name_chars_in_span(letters);
  settings.spell_letters = false;
  return letters.right;
}

// The abbreviation takes its period with it, unless that also ends the sentence or begins an ellipsis.
Mark expand_abbreviation(Span letters) {
  const Mark end = text_after(letters.right, "\\.?").mark();
  if (!word_end_follows(end) || !dict_abbr(letters)) return {};
  if (end == letters.right || closing_punct_follows(letters.right) || match_ellipsis(letters.right)) {
    return letters.right;
  }
  drop_characters({letters.right, end});
  return end;
}

// FBI, FBI's, CPUs, CPUS. The ending stays as written, and joins the last letter's name.
Mark spell_capitals(Mark from) {
  const Match capitals = scan_right(Stream::inp, from).match("UU+@'?[s\\S]?", [from](const Match& match) {
    return word_end_follows(match.mark()) && caps_word_spelled({from, match[0]});
  });
  if (capitals) spell({from, capitals[0]});
  return capitals.mark();
}

// An initial takes its period with it: J. Smith, U.S.-made, the U.S.'s.
Mark pass_period_of_initial(Letter period) {
  if (closing_punct_follows(period.left())) return period.left();
  const Mark ellipsis_end = match_ellipsis(period.left());
  const Mark end = ellipsis_end ? ellipsis_end : period.right();
  const Mark joined_end = text_after(end, "'[s\\S]|(?=-)").mark();
  if (!joined_end) return end;
  drop_characters({period.left(), end});
  return joined_end;
}

// b, b's. The words "a" and "I" have no name here, and stay.
Mark name_single_letter(Letter letter) {
  const Mark end = text_after(letter.right(), "'[s\\S]|(?!L)").mark();
  if (!word_end_follows(end)) return {};
  dict_char_name(letter.span());
  const Letter next = Letter::after(letter.right());
  return next.is(".") ? pass_period_of_initial(next) : end;
}

// xkcd, yyz, y'.
bool is_unpronounceable(Span letters) { return !!Spelling{letters}.is("[C']+|L*GGL*|y'"); }

}  // namespace

Mark read_letters(Letter first) {
  front_end.words_ready = true;
  const Span letters{first.left(), text_after(first.left(), "L+").mark()};

  if (!word_end_follows(letters.right)) return spell(letters);  // R2, AT&T
  if (const Mark end = expand_abbreviation(letters)) return end;
  if (const Mark end = spell_capitals(letters.left)) return end;
  if (const Mark end = name_single_letter(first)) return end;
  return is_unpronounceable(letters) ? spell(letters) : letters.right;
}

Mark read_apostrophe(Letter apostrophe) {
  const Mark end = text_after(apostrophe.right(), "(?!')[LD]+").mark();
  if (!end) return name_chars_to_word_end(apostrophe.left());
  if (in_table(WordTable::apostrophe_words, {apostrophe.left(), end})) {
    front_end.words_ready = true;
    return end;
  }
  if (const Letter last = Letter::before(end); last.is("'")) drop_characters(last.span());
  return apostrophe.right();
}

}  // namespace narrex
