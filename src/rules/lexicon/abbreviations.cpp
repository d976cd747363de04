// The actions of the dictionary `abbr`: where an abbreviation counts as one, and which of two texts it stands for.

#include "data/entry_action.h"
#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// A word like "in" or "Jan" is an abbreviation only where its period cannot be the sentence's: "5 in. long", "Jan. 5",
// "it is 5 in..". An ellipsis tells nothing.
bool period_marks_abbreviation(Mark end) {
  return text_after(end, "\\.\\.(?!\\.)") || text_after(end, "\\.(,\"?)? [^U ]");
}

// One foot, but twenty one feet.
bool follows_one(Mark start) {
  const Mark one = text_before(start, "one ").mark();
  for (Mark mark = one; mark; mark = mark.adjacent(Stream::inp, Direction::left)) {
    if (!prev_word_in_table47(mark)) return true;
  }
  return false;
}

// A period or a blank, if any, then the blank and a capital, with nothing else between: so "see Dr Jones" has a
// doctor as "Dr  Jones" has, and "Elm St, Zob" a street.
bool name_follows(Mark end) { return !!text_after(end, "(\\.| )? U"); }

// No. 5 and No 5, but not "No, 5 of them", which answers no.
bool digit_follows(Mark end) { return !!text_after(end, "\\.? *D"); }

std::optional<std::string_view> only_if(bool fits, std::string_view text) {
  return fits ? std::optional(text) : std::nullopt;
}

std::optional<std::string_view> expansion(const Entry& entry, Span letters) {
  const bool period = Letter::after(letters.right).is(".");
  const auto singular_or_plural = [&] { return follows_one(letters.left) ? entry.text : entry.second_text; };
  switch (entry.action<AbbreviationAction>()) {
    using enum AbbreviationAction;
    case plain: return entry.text;
    case before_period: return only_if(period, entry.text);                                 // apt. 4
    case before_name: return name_follows(letters.right) ? entry.text : entry.second_text;  // Dr. Smith
    case after_comma: return only_if(!!text_before(letters.left, ", "), entry.text);        // Salem, OR
    case before_digit: return only_if(digit_follows(letters.right), entry.text);            // No. 5
    case unit: return singular_or_plural();                                                 // 6 ft
    case unit_before_period: return only_if(period, singular_or_plural());                  // 6 in. long
  }
  return std::nullopt;
}

}  // namespace

bool dict_abbr(Span letters) {
  const std::optional<Entry> entry = find_dict(Dictionary::abbr, letters);
  if (!entry) return false;
  if (in_table(WordTable::ambiguous_abbreviations, letters) && !period_marks_abbreviation(letters.right)) return false;
  const std::optional<std::string_view> text = expansion(*entry, letters);
  if (!text) return false;

  // The marks at the end of the last sentence stay out of this one.
  if (letters.left == progress.output_pos) letters.left = letters.left.run_end(Stream::inp);
  put(Stream::inp, *text, letters);
  return true;
}

}  // namespace narrex
