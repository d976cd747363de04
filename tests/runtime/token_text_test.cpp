/*
 * Covers the way between text and tokens: reading characters, names and numbers from a logical
 * file, printing marks, tokens and fields, and converting the text of a single field. Reading
 * tests feed text to kIn and call a reader until it fails or a line is used up. Printing tests
 * write to kOut and collect the result with output(). The FieldText tests at the end call the
 * conversions directly and need no file.
 */
#include "io_fixture.h"
#include "runtime/io/field_text.h"

namespace narrex::test {
namespace {

using namespace std::string_view_literals;

constexpr Lfile kIn = Lfile::wordsin;
constexpr Lfile kOut = Lfile::sprout;

// A name that is not found gives the number of fields, an index past the end, so callers must
// spell it exactly.
std::size_t field_named(Stream stream, std::string_view name) {
  const auto fields = stream_desc(stream).fields;
  return static_cast<std::size_t>(std::ranges::find(fields, name, &FieldDesc::name) - fields.begin());
}

class TokenText : public IoTest {
 protected:
  // Reads until the reader gives up. The end of the text arrives as a space, which is why expected
  // strings close with one.
  std::string characters_of(std::string_view text) {
    feed(text);
    std::string characters;
    for (InpToken token{}; read_tokvar(kIn, token);) characters += token.name;
    return characters;
  }

  // Stops at the first name the stream does not have, so whatever follows it is missing from the
  // result.
  std::string names_of(Stream stream, std::string_view text) {
    feed(text);
    std::string names;
    while (const std::optional<Token> token = vread_token_name(kIn, stream)) names += vfield_text(*token, 0) + ';';
    return names;
  }
};

TEST_F(TokenText, CharactersEscapesAndBars) {
  // Numeric escapes take all the digits that follow and keep the low byte: octal 400101 ends in
  // 101, which is A. Bars vanish when they enclose a single character. In "|ab| ||x |" only the
  // pair around the space does so, and the other bars are read as characters.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ab\ncd", "ab cd "},
      {"a\tb\fc\vd\re", "a b c d e "},
      {"Dr.\r\nWho", "Dr. Who "},
      {R"(\\ \. \| \q \t)", R"(\ . | q  )"
                            " "},
      {R"(\x41\101\X6a.\400101)", "AAj.A "},
      {R"(\x0000000000000000000000000000000000000000000000000000000000000000000000041)", "A "},
      {"a\\", "a "},
      {R"(|a|| ||\x41|)", "a A "},
      {"a | b | c", "a | b | c "},
      {"|ab| ||x |", "|ab |x | "},
      {"^", "^ "},
  };
  for (const auto& [text, characters] : cases) EXPECT_EQ(characters_of(text), characters) << text;
  // A bar with no partner is kept however long the line is. The final space and the end of the
  // text come out as one space.
  const std::string long_line = '|' + std::string(5000, 'a') + ' ';
  EXPECT_EQ(characters_of(long_line), long_line);
  EXPECT_EQ(complaints(), "");
}

// In inp only: a name that no other stream has ends the read (NamesOfOtherStreams).
TEST_F(TokenText, AnUnknownCharacterIsComplainedOfAndSkipped) {
  // Bytes above 0x7f appear sign-extended in the message, so 0xc3 is shown as ffffffc3.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a\x01z", R"('\x 1')"},  {"a\xc3z", R"('\xffffffc3')"}, {"a\xffz", R"('\xffffffff')"},
      {R"(a\0z)", R"('\x 0')"}, {R"(a\az)", R"('\a')"},        {"a|GAP|z", "GAP"},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(characters_of(text), "az ") << text;
    EXPECT_EQ(complaints(), concat("Error: BRAIDIO: \"", shown, "\" is not a token name in stream \"inp\""));
  }
  EXPECT_FALSE(abort_test());
}

TEST_F(TokenText, NamesOfOtherStreams) {
  // A sign alone reads as 0, quotes around a number are optional, and 99999 is held to 32767.
  EXPECT_EQ(names_of(Stream::F1, "  12 +\n\n-7 GAP '5' 99999"), "12;0;-7;GAP;5;32767;");
  EXPECT_EQ(names_of(Stream::morph, "pre 'root' GAP"), "pre;root;GAP;");
  EXPECT_EQ(complaints(), "");

  EXPECT_EQ(names_of(Stream::F1, "1 1.5 2"), "1;");
  EXPECT_EQ(complaints(), R"(Error: BRAIDIO: "1.5" is not a token name in stream "F1")");
  // Phone names are single characters and need no space between them, so a longer name such as GAP
  // must be quoted.
  EXPECT_EQ(names_of(Stream::phone, "k'GAP'A%st"), "k;GAP;A;");
  EXPECT_EQ(complaints(), R"(Error: BRAIDIO: "%" is not a token name in stream "phone")");

  EXPECT_EQ(names_of(Stream::morph, "pre 'root"), "pre;");
  EXPECT_EQ(reports(), "Error: BRAIDIO: Open quote without a matching close quote.\n");
}

TEST_F(TokenText, AReadTokenHasTheFeaturesOfItsName) {
  PhoneToken phone{};
  feed("i");
  EXPECT_TRUE(read_tokvar(kIn, phone));
  // Compares the whole token, so the features that go with the name have to be filled in as well.
  EXPECT_EQ(phone, phone_token('i'));
}

TEST_F(TokenText, ReadingEndsAtTheStopFlagAndOnADeviceWithoutText) {
  EXPECT_FALSE(vread_token_name(Lfile::pgmin, Stream::inp));
  lfile_attach(Lfile::varin, stderr_device("stderr"), OpenMode::input);
  lfile_open_in(Lfile::varin);
  EXPECT_FALSE(vread_token_name(Lfile::varin, Stream::inp));

  // With the flag set, not even the first character is delivered.
  set_stop_flag(true);
  EXPECT_EQ(characters_of("abc"), "");
}

TEST_F(TokenText, NumbersAreReadIntoVariables) {
  int whole = 0;
  double real = 0;
  // Only the first two items are good. "3." and "x" are refused and leave the variables at 0.5 and
  // -12.
  feed("-12 .5\n3. x");
  read_var(kIn, whole);
  read_var(kIn, real);
  read_var(kIn, real);
  read_var(kIn, whole);
  EXPECT_EQ(whole, -12);
  EXPECT_EQ(real, 0.5);
  EXPECT_EQ(complaints(), R"(Error: BRAIDIO: "3." is not a floatError: BRAIDIO: "x" is not an integer)");
}

TEST_F(TokenText, ALineOfNamesGoesIntoTheBraid) {
  const std::vector<Mark> marks = braid_of("ab");
  feed("1 2 3\n4\n5 x\n");
  EXPECT_TRUE(vread_tokens(kIn, Stream::F1, {marks[0], marks[2]}));
  EXPECT_TRUE(vread_tokens_beside(kIn, Stream::F1, marks[2], Direction::right));
  // The third line is spoilt by x, so its 5 does not reach the braid either and the tokens from
  // the first two lines stay.
  EXPECT_FALSE(vread_tokens(kIn, Stream::F1, {marks[0], marks[2]}));
  EXPECT_EQ(show(Stream::F1), "|1|2|3|4|");
}

TEST_F(TokenText, AFaultyLineOfAnInputWindowIsAskedForAgain) {
  // The device is a window, so the bad line is dropped as a whole and the next one read in its
  // place. The prompt quotes the line from the faulty name onwards.
  feed("1 x 2\n3 4", "cmdwin");
  DynString window;
  lfile_attach(kIn, string_device("window", window), OpenMode::output);
  EXPECT_TRUE(vread_tokens(kIn, Stream::F1, {vbraid_left(), vbraid_right()}));
  EXPECT_EQ(show(Stream::F1), "3|4");
  EXPECT_EQ(window.text(), "1 x 2 \nError in <x 2 >, re-enter:\n3 4 \n");
}

TEST_F(TokenText, TokensArePrintedWithASeparatorThatIsRubbedOut) {
  const std::vector<Mark> marks = braid_of("a\\ 1");
  vprint_tokens(kOut, Stream::inp, {vbraid_left(), vbraid_right()});
  EXPECT_EQ(output(), "a\\ 1");
  // The separator follows every token, the last included, and is then rubbed out with two
  // backspaces and two spaces.
  vprint_tokens(kOut, Stream::inp, {marks[2], marks[4]}, field_named(Stream::inp, "character_type"), ", ");
  EXPECT_EQ(output(), "---, digit, \b\b  ");
  EXPECT_THROW(vprint_tokens(kOut, Stream::inp, {Mark(), marks[4]}), RuleAbort);
}

TEST_F(TokenText, VariablesArePrinted) {
  const auto printed = [this](const auto&... value) { return print_var(kOut, value...), output(); };
  // Kept from a braid that fresh_braid then replaces, so the mark no longer stands for anything.
  const Mark deleted = braid_of("a")[0];
  fresh_braid();
  EXPECT_EQ(printed(-3), "-3");
  EXPECT_EQ(printed(0.25), "0.250000");
  EXPECT_EQ(printed(vbraid_right()), "2");
  EXPECT_EQ(printed(Mark()), "NULL");
  EXPECT_EQ(printed(deleted), "dangling");
  EXPECT_EQ(printed(Token(Stream::phone)), "GAP");
  EXPECT_EQ(printed(Token(Stream::phone), field_named(Stream::phone, "class")), "<undefined>");
  EXPECT_EQ(printed(Token(klatt_token(1)), field_named(Stream::klatt, "hed_size")), "5");
}

TEST(FieldText, OnlyANameCanBeUndefined) {
  // The same undefined number shows as GAP in the name field but as plain -32767 in the next
  // field.
  const Token token = F0Token{kUndefinedInt, kUndefinedInt, 0};
  EXPECT_EQ(vfield_text(token, 0), "GAP");
  EXPECT_EQ(vfield_text(token, 1), "-32767");
  EXPECT_EQ(vfield_text(inp_token(' '), 0), "' '");
}

TEST(FieldText, TextBecomesAValue) {
  // Stands for an empty result, and so must differ from every value in the table.
  constexpr double kRefused = -1e9;
  // An abbreviation such as "pr" passes the unique form only when the choice is clear. Integers
  // follow C notation, so -017 is octal and gives -15, and they keep 16 bits, so 65537 gives 1. A
  // number too large for 32 bits, trailing letters, infinity and nan are refused.
  const struct {
    Stream stream;
    std::string_view field;
    std::string_view text;
    double value;
    double unique_value;
  } cases[] = {
      {Stream::word, "category", "noun", 0, kRefused},
      {Stream::word, "category", "pr", 4, 4},
      {Stream::word, "category", "", kRefused, kRefused},
      {Stream::word, "focus", "---", 2, 2},
      {Stream::inp, "letcase", "---", kRefused, kRefused},
      {Stream::inp, "name", "`", 76, kRefused},
      {Stream::inp, "name", "G", 36, 36},
      {Stream::phone, "name", "GAP", 0, 0},
      {Stream::F1, "name", "0x1A", 26, 26},
      {Stream::F1, "name", "-017", -15, -15},
      {Stream::F1, "name", "65537", 1, 1},
      {Stream::F1, "name", "12abc", kRefused, kRefused},
      {Stream::F1, "name", "2147483648", kRefused, kRefused},
      {Stream::klatt, "hed_size", "-2.5e1", -25, -25},
      {Stream::klatt, "hed_size", "1e999", kRefused, kRefused},
      {Stream::klatt, "hed_size", "nan", kRefused, kRefused},
  };
  for (const auto& row : cases) {
    const std::size_t field = field_named(row.stream, row.field);
    const FieldValue refused{kRefused};
    EXPECT_EQ(vtext_to_value(row.stream, field, row.text).value_or(refused).value, row.value) << row.text;
    EXPECT_EQ(vtext_to_value_unique(row.stream, field, row.text).value_or(refused).value, row.unique_value) << row.text;
  }
}

TEST(FieldText, HelpWhileTyping) {
  const std::size_t focus = field_named(Stream::word, "focus");
  EXPECT_THAT(vname_complete(Stream::word, focus, "un"), testing::ElementsAre("unfoc"sv, "undefined"sv));
  // The undefined value is displayed as "---" but completed as a word, so a dash leads to
  // "undefined".
  EXPECT_THAT(vname_complete(Stream::word, focus, "-"), testing::ElementsAre("undefined"sv));
  EXPECT_EQ(vname_complete(Stream::word, focus, "").size(), 3u);
  EXPECT_EQ(vtext_to_value(Stream::word, focus, "und")->shown, "---");
  // Empty text passes while typing, although converting it to a value is refused.
  EXPECT_TRUE(vtext_valid(Stream::word, focus, ""));
  EXPECT_TRUE(vchar_valid(Stream::word, focus, '-'));
  EXPECT_FALSE(vchar_valid(Stream::word, focus, 'o'));
  EXPECT_FALSE(vchar_valid(Stream::F1, kNameField, '.'));
}

}  // namespace
}  // namespace narrex::test
