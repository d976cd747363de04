#include "rules/text/number_words.h"

#include "rules/language/language.h"

namespace narrex {
namespace {

struct DigitWords {
  std::string_view unit, ordinal_unit, teen, ordinal_teen, decade, plural_decade, ordinal_decade;
};

// "eightth" and "nineth" are spelled for the letter rules.
// clang-format off
constexpr DigitWords kDigitWords[] = {
    {" zero",  "",         " ten",       " tenth",       "",         "",           ""},
    {" one",   " first",   " eleven",    " eleventh",    "",         "",           ""},
    {" two",   " second",  " twelve",    " twelfth",     " twenty",  " twenties",  " twentieth"},
    {" three", " third",   " thirteen",  " thirteenth",  " thirty",  " thirties",  " thirtieth"},
    {" four",  " fourth",  " fourteen",  " fourteenth",  " forty",   " forties",   " fortieth"},
    {" five",  " fifth",   " fifteen",   " fifteenth",   " fifty",   " fifties",   " fiftieth"},
    {" six",   " sixth",   " sixteen",   " sixteenth",   " sixty",   " sixties",   " sixtieth"},
    {" seven", " seventh", " seventeen", " seventeenth", " seventy", " seventies", " seventieth"},
    {" eight", " eightth", " eighteen",  " eighteenth",  " eighty",  " eighties",  " eightieth"},
    {" nine",  " nineth",  " nineteen",  " nineteenth",  " ninety",  " nineties",  " ninetieth"},
};
// clang-format on

const DigitWords& words_for(Letter digit) { return kDigitWords[digit.name() - '0']; }

// A word that counts groups of three digits.
struct Scale {
  std::string_view word;
  Pattern lower_groups;  // the digits that follow the word
  Pattern round_number;  // the number that is the word alone, in the plural: 1000s
  std::string_view plural;
};

constexpr Scale kScales[] = {
    {" hundred", "", "100", "hundreds"},
    {" thousand", ",?DDD", "1000", "thousands"},
    {" million", ",?DDD,?DDD", "1000000", "millions"},
    {" billion", ",?DDD,?DDD,?DDD", "1000000000", "billions"},
};

// The s of "60s" and "60's", but not of "60sec".
Mark plural_after(Mark number_end) { return text_after(number_end, "'?s(?![LD])").mark(); }

Mark th_after(Mark number_end) { return text_after(number_end, "th").mark(); }

// The tens digit stays.
Mark read_teens(Letter units) {
  if (const Mark end = th_after(units.right())) return say_instead(words_for(units).ordinal_teen, {units.left(), end});
  return say_instead(words_for(units).teen, units.span());
}

Mark read_decade(Letter tens, Letter zero) {
  const DigitWords& words = words_for(tens);
  if (const Mark end = plural_after(zero.right())) return say_instead(words.plural_decade, {tens.left(), end});
  if (const Mark end = th_after(zero.right())) return say_instead(words.ordinal_decade, {tens.left(), end});
  return say_instead(words.decade, zero.span());
}

// One to three digits. A suffix that stays joins the word before it: "300th" is three hundred + th.
Mark read_hundreds(Span group) {
  const Spelling digits{group};
  if (digits.is("D")) return read_units(group);
  if (digits.is("DD")) return read_tens(group);

  const Letter first = Letter::after(group.left);
  const Span last_two{first.right(), group.right};
  if (first.is("0")) return read_tens(last_two);
  read_units(first.span());
  if (!text_after(last_two.left, "00")) {
    say_before(" hundred", last_two.left);
    return read_tens(last_two);
  }
  say_instead(" hundred", last_two);
  const Mark ordinal_end = th_after(group.right);
  return ordinal_end ? ordinal_end : group.right;
}

// A number that has this many groups of three digits after its first group, which is not zero.
Mark read_groups(Span number, int lower_groups) {
  if (lower_groups == 0) return read_hundreds(number);

  const Scale& scale = kScales[lower_groups];
  const Mark group_end = text_before(number.right, scale.lower_groups).mark();
  read_hundreds({number.left, group_end});

  // Groups of zeros are silent.
  Mark rest = group_end;
  for (; lower_groups > 0; --lower_groups, rest = text_after(rest, ",?DDD").mark()) {
    if (text_after(rest, ",?000")) continue;
    say_before(scale.word, group_end);
    return read_groups({text_after(rest, ",?").mark(), number.right}, lower_groups - 1);
  }

  // The word takes the place of the zeros where it has a suffix to join: "2,000th" is two thousand + th.
  const Mark suffix_end = text_after(number.right, "th|'?s(?![LD])").mark();
  if (suffix_end) {
    say_instead(scale.word, {group_end, number.right});
    return suffix_end;
  }
  say_before(scale.word, group_end);
  return number.right;
}

}  // namespace

Mark say_instead(std::string_view words, Span span) { return put(Stream::inp, words, span).right; }

Mark say_before(std::string_view words, Mark position) {
  return say_instead(words, open_before(Stream::inp, position));
}

Mark read_units(Span digit) {
  const DigitWords& words = words_for(Letter::after(digit.left));
  const Mark ordinal_end = text_after(digit.left, "1st|2nd|3rd|[^123]th").mark();
  if (!ordinal_end) return say_instead(words.unit, digit);
  return words.ordinal_unit.empty() ? ordinal_end : say_instead(words.ordinal_unit, {digit.left, ordinal_end});
}

Mark read_tens(Span two_digits) {
  const Letter tens = Letter::after(two_digits.left);
  const Letter units = tens.next();
  if (tens.is("1")) return read_teens(units);
  if (tens.is("0")) return read_units(units.span());
  if (units.is("0")) return read_decade(tens, units);
  say_instead(words_for(tens).decade, tens.span());
  return read_units(units.span());
}

Mark read_cardinal(Span number, int digits) {
  const int lower_groups = (digits - 1) / 3;
  const Scale& scale = kScales[lower_groups];
  const Mark plural_end = plural_after(number.right);
  if (plural_end && Spelling{number}.is(scale.round_number)) {
    return say_instead(scale.plural, {number.left, plural_end});
  }
  return read_groups(number, lower_groups);
}

Mark read_digits(Span digits) {
  Mark position = digits.left;
  for (int left = count_tokens(Stream::inp, digits); left > 0; --left) {
    position = read_units(Letter::after(position).span());
  }
  return position;
}

}  // namespace narrex
