/*
 * Checks the words that numerals turn into, from plain cardinals to years, times, decimals and
 * sums of money. Nearly every case passes rows of text and expected words to expect_words; the
 * last calls read_minus on a braid and looks at the input stream instead. Rows often hold several
 * numerals, so they also show that one number ends cleanly before the next begins. The expected
 * spellings are the engine's own, such as "nineth" and "fifteene", and must not be corrected to
 * ordinary English.
 */
#include "rules/text/numbers.h"

#include <gtest/gtest.h>

#include "support/braid_text.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// A group of three zeros is passed over: 100,000,020,000 has no "million". A comma joins digits
// only when a full group of three follows, so in "12,345, 6, 7" the later commas end a number.
TEST(Numbers, Cardinals) {
  expect_words({
      {"7 10 13 20 25", "seven ten thirteen twenty twenty five"},
      {"100 305 350 342", "one hundred three hundred five three hundred fifty three hundred forty two"},
      {"12345", "twelve thousand three hundred forty five"},
      {"1,000 1,005 1,023", "one thousand one thousand five one thousand twenty three"},
      {"1,000,234", "one million two hundred thirty four"},
      {"1234567", "one million two hundred thirty four thousand five hundred sixty seven"},
      {"2,000,000,000", "two billion"},
      {"100,000,020,000", "one hundred billion twenty thousand"},
      {"5007000001", "five billion seven million one"},
      {"12,345, 6, 7", "twelve thousand three hundred forty five six seven"},
  });
}

// Leading zeros are named one at a time before the rest is read as a number. Thirteen digits are
// too many for a cardinal, while the twelve of 100,000,020,000 above still make one.
TEST(Numbers, DigitsThatMakeNoCardinalAreNamed) {
  expect_words({
      {"0012", "zero zero twelve"},
      {"1,23", "one comma two three"},
      {"12345,x", "one two three four five comma eks"},
      {"1000000000009", "one zero zero zero zero zero zero zero zero zero zero zero nine"},
  });
}

// Only the last word of the number takes the ordinal form. The letters must suit the digit: "2th"
// is no ordinal, so the 2 is read alone and the letters are spelled.
TEST(Numbers, Ordinals) {
  expect_words({
      {"1st 2nd 3rd 4th 8th 9th", "first second third fourth eightth nineth"},
      {"10th 12th 20th 21st", "tenth twelfth twentieth twenty first"},
      {"101st 111th 300th", "one hundred first one hundred eleventh three hundredth"},
      {"2000th 3,000,000th", "two thousandth three millionth"},
      {"1,200,000th 1,002nd", "one million two hundred thousandth one thousand second"},
      {"2th", "two tee aitch"},
  });
}

// A bare 100s or 1000s drops its "one", but 1,000s keeps it. The s makes a plural only where the
// word ends; in "100sec" it is spelled with the letters after it.
TEST(Numbers, Plurals) {
  expect_words({
      {"10s 20s 30's", "tens twenties thirties"},
      {"100s 200s 100's", "hundreds two hundreds hundreds"},
      {"1000s 1,000s 1000000s 1000000000's", "thousands one thousands millions billions"},
      {"12100s", "twelve thousand one hundreds"},
      {"100sec", "one hundred ess ee see"},
      {"1000sec 2000sec", "one thousand ess ee see two thousand ess ee see"},
  });
}

// Four digits without a comma are read in pairs, with 00 as "hundred" and 05 as "o five". 2000 and
// 2005 stay cardinals although 2010 is paired, and an ordinal ending or `:ny turns the pairing
// off.
TEST(Numbers, Years) {
  expect_words({
      {"1999 2010", "nineteen ninety nine twenty ten"},
      {"1900 1905", "nineteen hundred nineteen o five"},
      {"1960s 1960's 1900s", "nineteen sixties nineteen sixties nineteen hundreds"},
      {"2000 2005", "two thousand two thousand five"},
      {"1999th", "one thousand nine hundred ninety nineth"},
      {"`:ny 1999 `:y 1999", "one thousand nine hundred ninety nine nineteen ninety nine"},
  });
}

// Two digits must follow the colon, or it is spoken. A teen gains an e before another teen, even
// one from the next number, as in "12:19 15"; fourteen before twelve does not.
TEST(Numbers, Times) {
  expect_words({
      {"9:00 1:05 10:35", "nine one o five ten thirty five"},
      {"15:14 12:19 15", "fifteene fourteen twelve nineteene fifteen"},
      {"10:5", "ten colon five"},
      {"1:20s 7", "one twenties seven"},
  });
}

TEST(Numbers, Decimals) {
  expect_words({
      {"3.14", "three point one four"},
      {"0.05 .5", "zero point zero five point five"},
      {"+1.5", "plus one point five"},
      {"3.1st 45", "three point first forty five"},
  });
}

TEST(Numbers, Slashes) {
  expect_words({
      {"3/4", "three slash four"},
      {"12/05", "twelve slash zero five"},
      {"1/4th 2", "one slash fourth two"},
      {"1/2,000", "one slash two thousand"},
      {"1111111111111/2", "one one one one one one one one one one one one one slash two"},
  });
}

// The unit follows the amount, and also a scale word such as "million". One decimal digit counts
// tens of cents, so $5.1 has ten cents; zero cents are dropped; three digits make a plain decimal,
// as in $1.505. $1999 is not read as a year.
TEST(Numbers, Money) {
  expect_words({
      {"$1 $5 $21", "one dollar five dollars twenty one dollars"},
      {"$1999, $1,000,000", "one thousand nine hundred ninety nine dollars one million dollars"},
      {"$2.50", "two dollars and fifty cents"},
      {"$1.00 $1.01 $0.05", "one dollar one dollar and one cent zero dollars and five cents"},
      {"$.99 $.01 $.5", "ninety nine cents one cent fifty cents"},
      {"$5.1 $5.0", "five dollars and ten cents five dollars"},
      {"$1.505", "one point five zero five dollars"},
      {"$1 million $1.5 billion", "one million dollars one point five billion dollars"},
      {"$4thousand", "four thousand dollars"},
      {"$007 $05.25", "zero zero seven dollars zero five dollars and twenty five cents"},
      {"$5/6", "five dollars sslash six"},
  });
}

// Here the sign is named in its place instead of becoming a unit after the number. "millionaire"
// shows that a scale word must match as a whole word.
TEST(Numbers, WhatIsNoAmountIsNamed) {
  expect_words({
      {"$ 5", "dollar five"},
      {"$5x", "dollar five eks"},
      {"$1,00", "dollar one comma zero zero"},
      {"$5 millionaire", "dollar five millionaire"},
  });
}

TEST(Numbers, MinusNeedsAHyphen) {
  const std::vector<Mark> marks = braid_of("-1 2");
  // marks[1] lies just after the hyphen and marks[3] just after the blank. Only the first call
  // inserts "minus", and the hyphen itself stays in the stream.
  read_minus(marks[1]);
  read_minus(marks[3]);
  EXPECT_EQ(vspan_text(Stream::inp, {marks.front(), marks.back()}), "-minus1 2");
}

}  // namespace
}  // namespace narrex::test
