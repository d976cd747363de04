#include "rules/text/punctuation.h"

#include "rules/language/language.h"
#include "rules/text/phrases.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

bool sentence_has_word() { return front_end.word_var.name != 1; }

bool blank_or_end_follows(Mark position) { return !text_after(position, "[^ ]"); }

// ---- Commas

// An apostrophe before a letter closes nothing.
bool closes_quotation(Letter character, char quote) {
  return character.name() == quote && (quote == '"' || text_after(character.right(), "[^L]"));
}

// Whether the quote closes a quotation that the sentence began with.
bool closes_first_quotation(Letter quote) {
  if (!closes_quotation(quote, quote.name())) return false;
  Letter earlier = quote.prev();
  while (earlier.prev() && !closes_quotation(earlier, quote.name())) earlier = earlier.prev();
  return !earlier.prev() && earlier.name() == quote.name();
}

// Unset if the comma is to be spoken and its name read again.
Mark read_comma(Letter comma) {
  const Mark end = text_after(comma.right(), "[\"']?").mark();
  if (end != comma.right() && closes_first_quotation(comma.next())) {
    end_quoted_speech();
    return blank_or_end_follows(end) ? end : Mark();
  }
  if (!blank_or_end_follows(end)) return name_chars_to_word_end(comma.left());
  end_phrase(PunctKind::comma, {comma.left(), end});
  return end;
}

// ---- The end of a sentence

struct FinalMark {
  Pattern form;
  PunctKind kind;
};

// clang-format off
constexpr FinalMark kFinalMarks[] = {
    {"[.:]",                PunctKind::period},
    {"\\?[?!]+|!+\\?[?!]*", PunctKind::strong_question},
    {"!!+",                 PunctKind::strong_exclamation},
    {"\\?",                 PunctKind::question},
    {"!",                   PunctKind::exclamation},
};
// clang-format on

// Ends the sentence if a blank follows the mark and any closing quote or bracket. Returns the end of these, also when
// further punctuation follows them and decides; unset if the mark is to be spoken.
Mark read_final_mark(Letter mark) {
  for (const auto& [form, kind] : kFinalMarks) {
    const Mark mark_end = text_after(mark.left(), form).mark();
    if (!mark_end) continue;
    const Mark end = text_after(mark_end, "[\"')\\]]?").mark();
    if (!blank_or_end_follows(end)) return end != mark_end && text_after(end, "P") ? end : Mark();
    end_phrase(kind, {mark.left(), end});
    return end;
  }
  return {};
}

// A mark that stands alone or inside a word is spoken, and so is the rest of that word. The tokeniser then goes on
// inside the names.
Mark find_sentence_end(Letter mark) {
  Mark end_if_spoken = mark.right();
  while (text_before(mark.left(), "[^ ]")) {
    const bool comma = mark.is(",;");
    const Mark end = comma ? read_comma(mark) : read_final_mark(mark);
    if (!end) break;
    if (comma || front_end.sentence_ready) return end;
    mark = Letter::after(end);  // He asked "why?", and left.
    end_if_spoken = end;
  }
  name_chars_to_word_end(mark.left());
  return end_if_spoken;
}

// An ellipsis becomes a comma with a small rise and a long pause. Quotes and brackets that close after it go before
// them, and a mark that follows stays attached.
Mark read_ellipsis(Span periods) {
  Mark end = text_after(periods.right, "[\"')\\]]*").mark();
  if (!word_end_follows(end)) end = periods.right;

  std::string text = vspan_text(Stream::inp, {periods.right, end}) + " `%, `#9";
  if (text_after(end, "[^P]")) text += ' ';
  put(Stream::inp, text, {periods.left, end});
  return text_after(periods.left, "[^ ]*").mark();
}

// ---- Hyphens

// The tokeniser goes back to read the comma. Before the first word there is nothing for it to end.
Mark replace_by_comma(Span dash) { return sentence_has_word() ? put(Stream::inp, ", ", dash).left : dash.right; }

// Beside other punctuation a dash adds no break.
Mark read_dash(Span dash) {
  const bool breaks =
      Letter::before(dash.left) && !text_before(dash.left, "P[\"']?") && text_after(dash.right, " *[^P ]");
  return breaks ? replace_by_comma(dash) : dash.right;
}

// -5 is minus five; 3-5 and "- 5" have a dash.
Mark read_hyphen_before_number(Letter hyphen) {
  const bool sign = !text_before(hyphen.left(), "[^ ]") && hyphen.next().is(CharacterType::digit);
  front_end.words_ready = true;
  return put(Stream::inp, sign ? "minus " : " dash ", hyphen.span()).right;
}

}  // namespace

Mark read_punctuation(Letter mark) {
  if (!sentence_has_word()) return name_chars_to_word_end(mark.left());
  if (const Mark end = match_ellipsis(mark.left())) return read_ellipsis({mark.left(), end});
  return find_sentence_end(mark);
}

Mark read_hyphen(Letter hyphen) {
  const Letter before = hyphen.prev();
  const Letter after = hyphen.next();
  const Mark start = text_before(hyphen.left(), " *").mark();

  if (after.is("-")) return read_dash({start, text_after(hyphen.right(), "-+").mark()});
  if (text_after(hyphen.right(), " *D")) return read_hyphen_before_number(hyphen);
  if (before.is(" ") && after.is(" ")) {
    return text_before(start, "P") ? hyphen.right() : replace_by_comma({start, hyphen.right()});
  }
  if (!before) return hyphen.right();
  if (before.is(CharacterType::letter) && after.is(CharacterType::letter)) {
    return put(Stream::inp, ' ', hyphen.span()).left;  // well-known
  }
  return name_chars_to_word_end(hyphen.left());
}

Mark match_ellipsis(Mark from) { return text_after(from, " *\\.\\.\\.(?!\\.)").mark(); }

bool closing_punct_follows(Mark position) {
  const Mark end = text_after(position, "[)\\]]?([.:]|[?!]+)").mark();
  return text_after(end, "[\"'](?![^ ])") || text_after(end, "[)\\]]?((?!.)|  '?([^L]|U))");
}

}  // namespace narrex
