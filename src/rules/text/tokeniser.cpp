// The tokeniser: the first character of a unit decides which rule reads it. Each rule returns where the next unit
// begins. A character that a rule passes over stays in the text and is not spoken.

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/inline_command.h"
#include "rules/text/letter_runs.h"
#include "rules/text/numbers.h"
#include "rules/text/punctuation.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

Mark read_as_name(Letter first) { return name_chars_to_word_end(first.left()); }

// ---- Spelling modes

// All of the word is spelled, with its punctuation. Only the mark that ends the whole text still ends a sentence, and
// the mode with it.
Mark read_in_spelling_mode(Letter first) {
  const Mark end = text_after(first.left(), ".+?(?= |[.?:;!]?(?!.))").mark();
  name_chars_in_span({first.left(), end});
  if (Letter::after(end).is(CharacterType::punct)) settings.end_spelling();
  return end;
}

// ---- Numbers

Mark read_decimal_number(Mark from) { return read_decimal_point(read_number(from)); }

// 4x, 100sec.
Mark name_attached_letters(Mark number_end) {
  return text_after(number_end, "L") ? name_chars_to_word_end(number_end) : number_end;
}

// A plural ending joins the number's last word: 7s, 7's.
Mark read_numeral(Letter first) {
  front_end.words_ready = true;
  const Mark end = read_decimal_number(first.left());
  if (const Mark plural = text_after(end, "'[s\\S]").mark(); word_end_follows(plural)) {
    return put(Stream::inp, 's', {end, plural}).right;
  }
  if (const Mark plural = text_after(end, "s'?").mark(); word_end_follows(plural)) return plural;
  return name_attached_letters(end);
}

// +5, #5.
Mark read_signed_numeral(Letter sign) {
  front_end.words_ready = true;
  dict_char_name(sign.span(), /*symbol_in_number=*/true);
  return name_attached_letters(read_decimal_number(sign.right()));
}

// ---- Slashes, brackets and quotes

// The words on both sides are stressed. The doubled letter lengthens the [s].
Mark read_slash(Letter slash) {
  const Mark end = put(Stream::inp, " sslash", slash.span()).right;
  if (!word_end_follows(end)) put(Stream::inp, ' ', open_after(Stream::inp, end));
  if (const Word before = Word::before(slash.left()); before && before.right() == slash.left()) {
    set(Function::not_funct, before.span());
    set(&WordToken::stress_level, 1, before.span());
  }
  front_end.words_ready = front_end.slash_seen = true;
  return end;
}

// What is no transcription is spoken character by character.
void parse_bracketed_word(Letter bracket, Span symbols) {
  if (const Mark end = parse_spr(symbols)) {
    put(MorphType::root, {symbols.left, end});
    front_end.words_ready = true;
  } else {
    read_as_name(bracket);
  }
}

bool is_visible(Letter character) { return character && !character.is(" "); }

// Brackets and quotes are spoken only when they stand alone.
Mark read_enclosing_mark(Letter mark) {
  const bool opens = mark.is("([\"") && is_visible(mark.next());
  const bool closes = mark.is(")]\"") && is_visible(mark.prev());
  return opens || closes ? mark.right() : read_as_name(mark);
}

Mark read_square_bracket(Letter bracket) {
  const Match phonetic = text_after(bracket.right(), "D?@L[LD]*@\\]");
  if (!phonetic || bracket.is(Afterslash::yes)) return read_enclosing_mark(bracket);
  parse_bracketed_word(bracket, {phonetic[0], phonetic[1]});
  return phonetic.mark();
}

}  // namespace

Mark tokenize_text(Mark from) {
  front_end.words_ready = false;
  const Letter first = Letter::after(from);
  if (!first) return from;
  const bool digit_follows = first.next().is(CharacterType::digit);

  if (first.is(" ")) return text_after(from, " +").mark();
  if (first.is("`")) return first.is(Afterslash::yes) ? read_as_name(first) : inline_command(first.left());
  if (settings.spelling()) return read_in_spelling_mode(first);
  if (first.is("'")) return read_apostrophe(first);
  if (first.is(CharacterType::letter)) return read_letters(first);
  if (first.is(CharacterType::digit)) return read_numeral(first);
  if (first.is(".") && digit_follows && !first.prev().is(CharacterType::letter))
    return read_decimal_point(first.left());
  if (first.is("+#") && digit_follows) return read_signed_numeral(first);
  if (first.is("/")) return read_slash(first);
  if (first.is(CharacterType::punct)) return read_punctuation(first);
  if (first.is("-")) return read_hyphen(first);
  if (first.is("[")) return read_square_bracket(first);
  if (first.is("()]\"")) return read_enclosing_mark(first);
  if (first.is("$")) return read_amount(first.right());
  return read_as_name(first);
}

void reset_sentence_flags() {
  front_end.words_ready = front_end.sentence_ready = false;
  front_end.accent_fixed = front_end.content_word_seen = false;
  front_end.accent_start = front_end.phr_start = progress.output_pos;

  front_end.word_var.name = 0;
  prepare_word_var();
  front_end.phr_var.name = 1;
  front_end.phr_var.phr_tone = Tone::l;
  front_end.phr_var.wind_size = 0;

  settings.spell_letters = false;
  settings.dur_override = settings.chunk_dur_override = 0;
}

}  // namespace narrex
