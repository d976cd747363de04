#include "runtime/dictionary/user_dictionary.h"

#include <filesystem>

#include "io_fixture.h"
#include "support/allocation_limit.h"

namespace narrex::test {
namespace {

class UserDictionary : public IoTest {
 protected:
  ~UserDictionary() override { unload_user_dicts(); }

  static int load(std::string_view contents, const std::string& name = "words.txt") {
    write_file(name, contents);
    return load_user_dict(name, "inp");
  }

  // The word's translation by the first dictionary, or "?".
  static std::string translated(std::string_view word) {
    const std::vector<Mark> marks = braid_of(word);
    const Span span{marks.front(), marks.back()};
    return lookup_user_dict(0, span) ? vspan_text(Stream::inp, span) : "?";
  }
};

TEST_F(UserDictionary, ATranslationTakesThePlaceOfItsKey) {
  load("Gb\tGAP\n");
  const std::vector<Mark> marks = braid_of("<Gb>");
  EXPECT_FALSE(lookup_user_dict(0, {marks[1], marks[1]}));
  EXPECT_FALSE(lookup_user_dict(0, {marks[1], marks[2]}));
  EXPECT_TRUE(lookup_user_dict(0, {marks[1], marks[3]}));
  EXPECT_EQ(show(Stream::inp), "|<|G|A|P|>|");
  EXPECT_EQ(vspan_text(Stream::inp, {marks[1], marks[3]}), "GAP");

  const std::vector<Mark> reversed = braid_of("<Gb");
  EXPECT_FALSE(lookup_user_dict(0, {reversed[1], reversed[0]}));
  EXPECT_EQ(reports(), "");
}

TEST_F(UserDictionary, TheShapeOfTheFile) {
  load("  a b \t \t one two\t \r\n \t\r\nc\told\nc\tnew\r\n\r\nlate\tunread\n");
  EXPECT_EQ(reports(), "");
  EXPECT_EQ(translated("a b"), "one two");
  EXPECT_EQ(translated("c"), "new");
  EXPECT_EQ(translated("C"), "?");
  EXPECT_EQ(translated("late"), "?");
}

TEST_F(UserDictionary, ALongLineIsCutAndEndsTheFile) {
  const std::string fits(77, 'x');
  load("a\t" + fits + "\r\nb\t" + fits + "y\nc\tunread\n");
  EXPECT_EQ(translated("a"), fits);
  EXPECT_EQ(translated("b"), fits);
  EXPECT_EQ(translated("c"), "?");
}

// The limit leaves room for the table, about half a byte for each byte of the file, but not for a line as long as
// the file.
TEST_F(UserDictionary, OnlyTheStartOfALongLineIsRead) {
  const std::string file = "a\t" + std::string(1 << 20, 'b') + "\nc\tunread\n";
  write_file("words.txt", file);
  EXPECT_EQ(with_allocations_up_to(file.size() * 3 / 4, [] { return load_user_dict("words.txt", "inp"); }), 0);
  EXPECT_EQ(translated("a"), std::string(77, 'b'));
  EXPECT_EQ(translated("c"), "?");
  EXPECT_EQ(reports(), "");
}

TEST_F(UserDictionary, FaultyLinesAreLeftOutAndReportedUntilTheyAreMended) {
  const std::string faults =
      "Error: USER DICT: Missing translation value for key 100%s.\n"
      "Error: USER DICT: Invalid character (\xc3) found in user dictionary.\n";
  EXPECT_EQ(load("100%s\ncafe\tcaf\xc3\xa9\na\tb"), 0);
  EXPECT_EQ(reports(), faults);
  EXPECT_EQ(translated("cafe"), "?");
  EXPECT_EQ(translated("a"), "b");

  EXPECT_EQ(load_user_dict("words.txt", "inp"), 0);
  EXPECT_EQ(reports(), faults);
  EXPECT_EQ(load("a\tmended"), 0);
  EXPECT_EQ(load("a\tnot read again"), 0);
  EXPECT_EQ(reports(), "");
  EXPECT_EQ(translated("a"), "mended");
}

TEST_F(UserDictionary, Refusals) {
  using testing::HasSubstr;
  const auto refusal = [this](int number) { return number == kNoUserDict ? reports() : "loaded"; };
  EXPECT_THAT(refusal(load_user_dict("missing", "inp")), HasSubstr("User dictionary file missing not found"));
  EXPECT_THAT(refusal(load("")), HasSubstr("User dictionary file words.txt not found"));
  EXPECT_THAT(refusal(load_user_dict("words.txt", "")), HasSubstr("No stream name specified"));
  EXPECT_THAT(refusal(load_user_dict("words.txt", "letters")), HasSubstr("Stream name letters does not exist"));
  EXPECT_THAT(refusal(load_user_dict("words.txt", "F0")), HasSubstr("Stream F0 is not a single character stream"));

  lookup_user_dict(kNoUserDict, {});
  EXPECT_THAT(reports(), HasSubstr("Invalid dictionary number of -1"));
  lookup_user_dict(4, {});
  EXPECT_THAT(reports(), HasSubstr("Dictionary number 4 not defined"));

  for (int number = 0; number < 5; ++number) EXPECT_EQ(load("a\tb", concat(number)), number);
  EXPECT_EQ(load("a\tb", "sixth"), kNoUserDict);
  lookup_user_dict(4, {vbraid_left(), Mark()});
  EXPECT_THAT(reports(), HasSubstr("Right sync mark for dictionary lookup not in stream"));
}

// The buckets follow the size of the file, also where the reading stops long before its end: a sparse file of 3 GiB
// asks for some 200 million of them.
TEST_F(UserDictionary, ATableThatCannotBeHadFailsTheLoad) {
  write_file("words.txt", "a\tb\n\n");
  std::filesystem::resize_file("words.txt", std::uintmax_t{3} << 30);
  EXPECT_EQ(with_allocations_up_to(256 << 20, [] { return load_user_dict("words.txt", "inp"); }), kNoUserDict);
  EXPECT_EQ(reports(), "Error: USER DICT: Could not build hash table for user dictionary.\n");
}

// Under every budget, in both ways that memory runs short, for a file loaded afresh and for one whose last load met a
// faulty line: a load that runs out of memory fails with a report, and leaves the file to be read whole by the next
// load that has memory, as a faulty line does.
TEST_F(UserDictionary, ALoadThatRanOutOfMemoryIsReadAgain) {
  std::string lines;
  for (char last = 'a'; last <= 'l'; ++last) lines += concat("zonkworthinesses", last, "\t[1zip]\n");
  const auto translations = [] {
    std::string words;
    for (char last = 'a'; last <= 'l'; ++last) words += translated(concat("zonkworthinesses", last)) + ' ';
    return words;
  };
  for (const std::string& contents : {lines, "no tab\n" + lines}) {
    unload_user_dicts();
    ASSERT_EQ(load(contents), 0);
    const std::string fresh_reports = reports();
    const std::string fresh_words = translations();

    // Whether the load under the limit read the file whole.
    const auto read_whole = [&](bool after_a_fault, const auto& limited, std::size_t budget) {
      SCOPED_TRACE(testing::Message() << (after_a_fault ? "after a fault, " : "afresh, ") << "budget " << budget);
      unload_user_dicts();
      if (after_a_fault) load("no tab\n");
      write_file("words.txt", contents);
      reports();
      int number = kNoUserDict;
      EXPECT_NO_THROW(number = limited());
      const std::string limited_reports = reports();
      EXPECT_THAT(limited_reports, testing::MatchesRegex("(Error: USER DICT: [^\n]*\n)*"));
      if (number == kNoUserDict) {
        EXPECT_NE(limited_reports, "");
      }
      EXPECT_EQ(load_user_dict("words.txt", "inp"), 0);
      if (number == kNoUserDict || limited_reports != fresh_reports) {
        EXPECT_EQ(reports(), fresh_reports);
      }
      EXPECT_EQ(translations(), fresh_words);
      return number == 0 && limited_reports == fresh_reports;
    };
    for (const bool after_a_fault : {false, true}) {
      const auto load_words = [] { return load_user_dict("words.txt", "inp"); };
      std::size_t count = 0;
      while (count < 100 && !read_whole(
                                after_a_fault, [&] { return with_first_allocations(count, load_words); }, count))
        ++count;
      EXPECT_LT(count, 100u);
      std::size_t size = 0;
      while (size < 2048 && !read_whole(
                                after_a_fault, [&] { return with_allocations_up_to(size, load_words); }, size))
        size += 8;
      EXPECT_LT(size, 2048u);
    }
  }
}

}  // namespace
}  // namespace narrex::test
