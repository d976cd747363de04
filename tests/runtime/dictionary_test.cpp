/*
 * Compiles small word lists and looks their keys up again, then checks that faulty lists and
 * damaged data files are refused. The lookup tests hold an OwnLists object while they query, by
 * string or by a span of marks in the braid. The DataFile tests instead write one compiled file,
 * altered in a chosen way, to a scratch directory and run dictinit over it with the layout it
 * should have. Runtime messages are collected by report_of, which attaches a string to cmdout for
 * a single call that has to fail.
 */
#include "runtime/dictionary/dictionary.h"

#include <gmock/gmock.h>

#include "data/entry_action.h"
#include "dictionary_compiler/list_reader.h"
#include "runtime/io/logical_file.h"
#include "support/braid_text.h"
#include "support/own_lists.h"
#include "support/scratch_directory.h"

namespace narrex::test {
namespace {

using testing::HasSubstr;

// What a call reports.
template <class Call>
std::string report_of(const Call& call) {
  DynString report;
  lfile_init_table();
  lfile_attach(Lfile::cmdout, string_device("report", report), OpenMode::output);
  EXPECT_FALSE(call());
  // The table is reset while report still exists, because the device attached above refers to that
  // local string.
  lfile_init_table();
  return std::string(report.text());
}

// The list grows by one key a round, from empty to all nine, and in each round exactly the keys
// added so far may be found. With count 2 the list holds "zo'" and "zoo", so "b" must still be
// missing. The keys are added out of order, so the compiler has to sort them.
TEST(WordTable, FindsItsKeysAndNothingElse) {
  // In the file the vowels sort first and the apostrophe last.
  const std::vector<std::string> keys = {"zo'", "zoo", "b", "u", "abracadabra", "zoom", "ba", "bb", "e"};
  // Near misses: the empty string, prefixes such as "zo", extensions such as "zo''", a capital
  // letter and a byte outside ASCII.
  const std::vector<std::string> others = {"", "a", "abra", "abracadabras", "bab", "zo", "zo''", "'", "Zoo", "b\xe9"};
  std::string list;
  for (std::size_t count = 0; count <= keys.size(); ++count) {
    const OwnLists lists({{"hard_g", list}, {"gram_category", list}});
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(find_table(WordTable::hard_g, keys[i]), i < count) << keys[i] << " among " << count;
      EXPECT_EQ(find_dict(Dictionary::gram_category, keys[i]).has_value(), i < count) << keys[i] << " among " << count;
    }
    for (const std::string& other : others) {
      EXPECT_FALSE(find_table(WordTable::hard_g, other) || find_dict(Dictionary::gram_category, other)) << other;
    }
    if (count < keys.size()) list += keys[count] + '\n';
  }
}

TEST(Dictionary, GivesWhatTheRowSays) {
  // The first list also covers the row syntax: a comment after a row, a \r\n ending, an empty
  // line, an escaped # as a key and a # inside quotes that is plain text. In except_stress a
  // number before the action replaces the action's own code, so "motel" gives 25 where "hotel"
  // gives 14.
  const OwnLists lists({
      {"abbr", "ft unit \"foot\" \"feet\" 95  # a comment\r\n\n\\# \"hash # sign\"\n"},
      {"roots", "lux [l H k s]\nmux [mHks]\nlucks [lHks]\nlax [lAks] 1"},
      {"funct_words", "thee 120ms"},
      {"except_stress", "hotel rising\nmotel 25 rising"},
  });
  const Entry unit = find_dict(Dictionary::abbr, "ft").value();
  EXPECT_EQ(unit.code, 95);
  EXPECT_EQ(unit.action<AbbreviationAction>(), AbbreviationAction::unit);
  EXPECT_EQ(unit.text, "foot");
  EXPECT_EQ(unit.second_text, "feet");
  EXPECT_EQ(find_dict(Dictionary::abbr, "#").value().text, "hash # sign");
  EXPECT_EQ(find_dict(Dictionary::funct_words, "thee").value().ms, 120);
  EXPECT_EQ(find_dict(Dictionary::except_stress, "hotel").value().code, 14);
  EXPECT_EQ(find_dict(Dictionary::except_stress, "motel").value().code, 25);

  // The spaces between the phones are dropped. The row of "lax" claims code 1 for another text, so
  // "lHks" gets 2, and "lucks" shares it because its text is the same. "mux" lands in roots2,
  // where codes are counted separately, and so can have 1 again.
  EXPECT_EQ(find_dict(Dictionary::roots1, "lux").value().text, "lHks");
  EXPECT_EQ(find_dict(Dictionary::roots1, "lux").value().code, 2);
  EXPECT_EQ(find_dict(Dictionary::roots1, "lucks").value().code, 2);
  EXPECT_EQ(find_dict(Dictionary::roots2, "mux").value().code, 1);
  EXPECT_FALSE(find_dict(Dictionary::roots1, "mux"));
}

TEST(Dictionary, LooksUpTheLettersOfASpan) {
  const OwnLists lists({{"compounds", "no+body"}, {"except_stress", "bo+d+y first"}, {"hard_g", "nob"}});
  const std::vector<Mark> marks = braid_of("a nobody " + std::string(300, 'o'));
  // Two extra syncs go inside "nobody", beside marks[3] and marks[4]. They must neither interrupt
  // the letters of a span nor shift the places found in it.
  vinsert_sync(Stream::inp, marks[3], Direction::right);
  vinsert_sync(Stream::inp, marks[4], Direction::right);

  EXPECT_TRUE(find_table(WordTable::hard_g, {marks[2], marks[5]}));
  EXPECT_FALSE(find_table(WordTable::hard_g, {marks[2], marks[2]}));
  // This span runs on through the 300 letters at the end, so a key far longer than any in the list
  // has to be a plain miss.
  EXPECT_FALSE(find_table(WordTable::hard_g, {marks[2], marks.back()}));

  const Entry compound = find_dict(Dictionary::compounds, {marks[2], marks[8]}).value();
  // "nobody" runs from marks[2] to marks[8], so the + after two letters falls on marks[4]. In
  // "bo+d+y", looked up from marks[4], the second + comes after three letters, at marks[7].
  EXPECT_EQ(compound.first_place, marks[4]);
  EXPECT_FALSE(compound.second_place);
  EXPECT_EQ(find_dict(Dictionary::except_stress, {marks[4], marks[8]}).value().second_place, marks[7]);

  // This mark belongs to the phone stream only, so it cannot end a span of the input stream.
  const Mark elsewhere = vinsert_sync(Stream::phone, vbraid_right(), Direction::left);
  EXPECT_THAT(report_of([&] {
                return find_table(WordTable::hard_g, {marks[2], elsewhere});
              }),
              HasSubstr("DICT: A 'find' statement pointer is not defined in the find stream"));
}

TEST(DictionaryCompiler, NamesTheLineOfAFault) {
  std::string too_many;
  for (int i = 10000; i < 16600; ++i) too_many += std::to_string(i) + '\n';

  const struct {
    std::string list, text, message;
  } cases[] = {
      {"hard_g", "get\n\nget", "3: \"get\" is also in line 1"},
      {"hard_g", "Get", "1: the keys of this list are in lower case"},
      {"hard_g", "get gift", "1: unexpected \"gift\""},
      {"hard_g", "caf\xc3\xa9", "1: unknown character"},
      {"roots", "# head\ncat [kqt]", "2: unknown phone \"q\""},
      {"roots", "cat [1kAt]", "1: unknown phone \"1\""},
      {"roots", "cat [kAt", "1: the closing ] is missing"},
      {"roots", "cat", "1: nothing follows the key"},
      {"roots", "cat [kAt] [kat]", "1: two texts need an action"},
      {"abbr", "ft unit \"feet\"", "1: \"unit\" takes two texts"},
      {"roots", "cat [kAt] 7\ncot [kat] 7", "2: code 7 already stands for something else"},
      {"except_stress", "hotel 1 rising", "1: code 1 already stands for something else"},
      {"functwords", "into [1In1tu]", "1: two syllables are written"},
      {"compounds", "nobody", "1: the key needs one +"},
      {"gram_category", too_many, "6555: the keys outgrow their 16-bit offsets"},
  };
  for (const auto& [list, text, message] : cases) {
    const ListTexts texts{{list, text}};
    EXPECT_THAT([&] { compile_lists(texts); }, testing::ThrowsMessage<ListError>(HasSubstr(list + ".txt:" + message)));
  }
}

// Each test gets its own scratch directory and a freshly compiled pair of lists. The load
// functions are for damaged files only, since report_of expects dictinit to fail.
class DataFile : public testing::Test, ScratchDirectory {
 protected:
  std::string load(std::string_view contents) {
    write_file(kDataFileName, contents);
    return report_of([&] { return dictinit(layout); });
  }

  // Changes one byte and makes the checksum fit, so that only the shape of the record can give the damage away.
  std::string load_with_byte(std::size_t position, char byte) {
    std::string contents = compiled.data_file;
    contents[position] = byte;
    Checksum checksum;
    // The checksum runs over the table first and the dictionary second, the reverse of their order
    // in the file. The new value goes into both the layout and the lead, as either one left alone
    // would give the change away.
    checksum.add(std::string_view(contents).substr(table));
    checksum.add(std::string_view(contents).substr(dictionary, table - dictionary));
    layout.checksum = checksum.value();
    return load(contents.replace(0, kLeadBytes, data_file_lead(layout.checksum)));
  }

  // The members below are initialized in this order, and layout and table each depend on an
  // earlier one.
  const CompiledLists compiled = compile_lists({{"compounds", "a+e\ne+e"}, {"hard_g", "ae\nee"}});
  DataFileLayout layout = compiled.layout();
  const std::size_t dictionary = kLeadBytes;
  // The dictionary takes 18 bytes: two offsets of 2 bytes and two entries of 7.
  const std::size_t table = dictionary + 18;
};

constexpr char kCorrupted[] = "DICTINIT: Dictionary file corrupted";

TEST_F(DataFile, IsReportedWhenMissingOrStale) {
  // This has to come before the first load, while the directory is still empty.
  EXPECT_THAT(report_of([] { return dictinit(); }), HasSubstr("Can't find the dictionary file (narrex32.nxd)"));
  // The stale file is sound in itself and differs by one letter of one key, "ei" for "ee", but it
  // does not match the layout.
  EXPECT_THAT(load(compile_lists({{"compounds", "a+e\ne+e"}, {"hard_g", "ae\nei"}}).data_file), HasSubstr(kCorrupted));
}

TEST_F(DataFile, IsCorruptedByAnyCutOrChange) {
  for (std::size_t i = 0; i < compiled.data_file.size(); ++i) {
    std::string changed = compiled.data_file;
    // Flipping one bit changes the byte whatever its value, so no round tests an intact file.
    changed[i] ^= 4;
    EXPECT_THAT(load(changed), HasSubstr(kCorrupted)) << i;
    EXPECT_THAT(load(compiled.data_file.substr(0, i)), HasSubstr(kCorrupted)) << i;
  }
}

TEST_F(DataFile, HasItsRecordsChecked) {
  using namespace std::string_literals;
  // Pins the bytes that the positions below rely on. The offsets 0 and 7 come first, low byte
  // leading, then the entries "ae" and "ee" with a as 1 and e as 2, each closed by a zero and
  // followed by its place and three more bytes. The table repeats both keys with their zeros.
  // Setting dictionary + 3 to 1, for example, turns the offset 7 into 263.
  ASSERT_EQ(compiled.data_file.substr(dictionary), "\0\0\7\0\1\2\0\1\xff\1\0\2\2\0\1\xff\1\0\1\2\0\2\2\0"s);
  const struct {
    std::size_t position;
    char byte;
    const char* damage;
  } cases[] = {
      {dictionary + 3, 1, "an offset beyond the record"},
      {dictionary + 13, 1, "an entry that runs over the end"},
      {dictionary + 4, 3, "entries out of order"},
      {dictionary + 7, 3, "a place beyond the key"},
      {table + 5, 1, "a last key without its terminator"},
      {table, 3, "keys out of order"},
      {table + 2, 1, "two keys run together"},
  };
  for (const auto& [position, byte, damage] : cases) {
    EXPECT_THAT(load_with_byte(position, byte), HasSubstr(kCorrupted)) << damage;
  }
}

}  // namespace
}  // namespace narrex::test
