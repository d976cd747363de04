#include "rules/text/numbers.h"

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/text/number_words.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// ---- Times and years

// The hour or the minutes. The letters "fifteene" to "nineteene" have the stress that a time gives them.
Mark read_clock_digits(Span digits) {
  if (Spelling{digits}.is("D")) return read_units(digits);
  const bool respelled = static_cast<bool>(text_after(digits.left, "1[56789](?!th)"));
  const Mark end = read_tens(digits);
  return respelled ? say_before("e", end) : end;
}

// 9:00 nine, 10:05 ten o five, 10:35 ten thirty five.
Mark read_clock_time(Span hour, Span minutes) {
  read_clock_digits(hour);
  if (text_after(minutes.left, "00")) return minutes.right;
  if (text_after(minutes.left, "0")) say_before(" o", hour.right);
  return read_clock_digits(minutes);
}

// 1900 nineteen hundred, 1905 nineteen o five, 1960s nineteen sixties.
Mark read_digit_pairs(Span century, Span year) {
  read_tens(century);
  if (text_after(year.left, "00")) return say_instead(" hundred", year);
  const Letter tens = Letter::after(year.left);
  if (!tens.is("0")) return read_tens(year);
  say_instead(" o", tens.span());
  return read_units({tens.right(), year.right});
}

// ---- Whole numbers

struct WholeNumber {
  Span span;  // digits, and the commas that have exactly three digits after them
  int digits = 0;

  bool is_cardinal() const { return digits <= kMaxCardinalDigits; }
};

WholeNumber whole_number_at(Mark from) {
  WholeNumber number{{from, from}};
  while (const Mark next = text_after(number.span.right, "D|,(?=DDD(?!D))D").mark()) {
    number.span.right = next;
    ++number.digits;
  }
  return number;
}

Mark read_whole_number(Mark from) {
  const WholeNumber number = whole_number_at(from);
  const bool stray_comma =
      number.digits <= 3 ? !!text_after(number.span.right, ",D") : !!text_after(number.span.right, ",(?![ \"'])");
  if (stray_comma || !number.is_cardinal()) return name_chars_to_word_end(from);
  return read_cardinal(number.span, number.digits);
}

// Only the zero, and a decimal part directly after it. What follows is a number of its own.
Mark read_leading_zero(Span zero) {
  name_chars_in_span(zero);
  return read_decimal_point(zero.right);
}

// The shapes that come before a slash is looked for. Unset if the number has none of them.
Mark read_zero_time_or_year(Mark from) {
  if (const Mark end = text_after(from, "0").mark()) return read_leading_zero({from, end});
  if (const Match time = text_after(from, "DD?@:@DD(?!D)"))
    return read_clock_time({from, time[0]}, {time[1], time.mark()});

  // 2000 and 2005 are cardinals.
  const Match year = text_after(from, "(?!D00)DD@DD(?=('?s)?(?![LD]))");
  return year && settings.year_mode ? read_digit_pairs({from, year[0]}, {year[0], year.mark()}) : Mark();
}

Mark read_single_number(Mark from) {
  const Mark end = read_zero_time_or_year(from);
  return end ? end : read_whole_number(from);
}

Mark read_slash_numbers(Mark from, Span slash) {
  const Mark first_end = read_single_number(from);
  if (first_end != slash.left) return first_end;  // it was too long, and the whole word has been named
  say_instead(" slash ", slash);
  return read_single_number(slash.right);
}

// ---- Money

// $1,250.50 million. A part that is not there is an empty span.
struct Amount {
  Span dollars;
  Span decimals;  // with their point
  Span magnitude;

  Mark end() const { return magnitude.right; }
};

bool is_empty(Span span) { return span.left == span.right; }

std::optional<Amount> amount_at(Mark from) {
  const Match match = text_after(from, "(D[D,]*)?@(\\.D+)?@( ?(trillion|billion|million|thousand|hundred))?");
  if (match.mark() == from || !word_end_follows(match.mark())) return std::nullopt;

  Amount amount{{from, match[0]}, {match[0], match[1]}, {match[1], match.mark()}};
  if (const Mark comma = text_before(match.mark(), ",").mark())
    amount = {{from, comma}, {comma, comma}, {comma, comma}};
  for (const Letter character : letters_in(amount.dollars)) {
    if (character.is(",") && !text_after(character.right(), "DDD")) return std::nullopt;
  }
  return amount;
}

// Never as a year or a time. Digits that make no cardinal are named: $007.
void read_whole_dollars(Span dollars) {
  const WholeNumber number = whole_number_at(dollars.left);
  if (number.span == dollars && number.is_cardinal() && !text_after(dollars.left, "0")) {
    read_cardinal(dollars, number.digits);
  } else {
    name_chars_in_span(dollars);
  }
}

// Says the currency after the words of the span.
Mark read_dollars(Span words) { return say_before(Spelling{words}.is(" one") ? " dollar" : " dollars", words.right); }

Mark read_cents(Span digits) {
  if (text_after(digits.left, "01")) return say_before(" one cent", digits.right);
  return say_before(" cents", read_tens(digits));
}

// $2.50 two dollars and fifty cents, $2.00 two dollars, $.5 fifty cents.
Mark read_dollars_and_cents(const Amount& amount) {
  const Span point = Letter::after(amount.decimals.left).span();
  const Span cents{point.right, amount.end()};
  if (Spelling{cents}.is("D")) say_before("0", cents.right);
  if (is_empty(amount.dollars)) return read_cents(cents);

  read_dollars(amount.dollars);
  if (text_after(cents.left, "00")) return cents.right;
  say_instead(" and", point);
  return read_cents(cents);
}

}  // namespace

Mark read_number(Mark from) {
  if (const Mark end = read_zero_time_or_year(from)) return end;
  const Match slash = text_after(from, "D+@\\/(?=D)");
  return slash && !front_end.slash_seen ? read_slash_numbers(from, {slash[0], slash.mark()}) : read_whole_number(from);
}

Mark read_decimal_point(Mark from) {
  const Match decimals = text_after(from, "\\.@D+");
  if (!decimals) return from;
  front_end.words_ready = true;
  say_instead(" point", {from, decimals[0]});
  return read_digits({decimals[0], decimals.mark()});
}

Mark read_amount(Mark from) {
  front_end.words_ready = true;
  const std::optional<Amount> amount = amount_at(from);
  if (!amount) return name_chars_to_word_end(Letter::before(from).left());

  // $5million is two words, and $4thousand no ordinal.
  const bool has_magnitude = !is_empty(amount->magnitude);
  if (has_magnitude && text_before(amount->magnitude.left, "D") && text_after(amount->magnitude.left, "L")) {
    put(Stream::inp, ' ', open_after(Stream::inp, amount->magnitude.left));
  }

  if (!is_empty(amount->dollars)) read_whole_dollars(amount->dollars);
  if (!has_magnitude && Spelling{amount->decimals}.is("\\.DD?")) return read_dollars_and_cents(*amount);
  if (!is_empty(amount->decimals)) read_decimal_point(amount->decimals.left);
  return read_dollars({from, amount->end()});
}

void read_minus(Mark position) {
  if (text_before(position, "-")) put(Stream::inp, "minus", open_after(Stream::inp, position));
}

}  // namespace narrex
