// The statements by which rules change the braid, in the forms that act between the span pointers.

#include "runtime/machine/statements.h"
#include "runtime/braid_changes.h"
#include "runtime/machine_fixture.h"

namespace narrex::test {
namespace {

using testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

class Statements : public MachineTest {
 protected:
  // Stores the values as they are, without resolving them or making the marks present in a stream.
  static void point_at(TimeValue left, TimeValue right) {
    machine.left = left;
    machine.right = right;
  }

  // The pointers on two marks, which become marks of the stream.
  static void point_at(Stream stream, Mark left, Mark right) {
    // The ins_tokens workers need a span whose marks are already in the stream. The insert_2pt
    // forms work the range out themselves and can use the plain overload.
    const Span span = range_2pt({left, right}, stream);
    point_at(span.left, span.right);
  }
};

// The first byte of the list tells how the items after it are coded, and the stream decides what
// an item becomes. An unknown type or an empty list is refused and leaves the old token x
// standing.
TEST_F(Statements, ATypedListGivesATokenForEachItem) {
  struct Case {
    Stream stream;
    Bytes list;
    std::string shown;
    std::string report;
  };
  // A type byte with no items is valid: it clears the span and gives no token. In the morph stream
  // the high byte of 0x01, 0x03 is dropped, giving item 3, suf, while an index past the names
  // gives GAP. In the last case the second item promises two characters but only one follows, so
  // it is left out, and "12ab" is read as 12.
  for (const Case& c : {Case{Stream::phone, {199, phone_index('k'), phone_index('a')}, "|k|a|"},
                        {Stream::phone, {199}, "||"},
                        {Stream::phone, {198, 1}, "|x|", "Error: INS_TOKENS: Invalid type.\n"},
                        {Stream::phone, {}, "|x|", "Error: INS_TOKENS: Invalid type.\n"},
                        {Stream::F1, {201, 0x80, 0x05, 0x01, 0x00}, "|-5|256|"},
                        {Stream::F1, {200, 0x00, 0x07}, "|0|"},  // an integer takes no index
                        {Stream::morph, {201, 0x00, 0x02}, "|root|"},
                        {Stream::morph, {201, 0x01, 0x03}, "|suf|"},
                        {Stream::morph, {199, 9}, "|GAP|"},
                        {Stream::F1, {202, 3, '2', '.', '7', 4, '-', '2', '.', '7'}, "|2|-2|"},
                        {Stream::F1, {202, 4, '1', '2', 'a', 'b', 2, '7'}, "|12|"}}) {
    const auto m = braid_of("ab");
    // An old token in the span shows whether the phone cases replaced it or left it.
    put_phones("x", m[0], m[2]);
    const Span span = range_2pt({m[0], m[2]}, c.stream);
    point_at(span.left, span.right);
    EXPECT_EQ(ins_tokens(c.stream, c.list), c.report.empty()) << show(c.stream);
    EXPECT_EQ(show(c.stream), c.shown);
    EXPECT_EQ(reports(), c.report);
    // Holds for refused lists too: the right pointer stays at the end of the span and the left one
    // stands on the mark just before it.
    EXPECT_EQ(machine.right.mark, m[2]);
    EXPECT_EQ(machine.left.mark.next(c.stream), m[2]);
  }
}

TEST_F(Statements, InsertingBetweenThePointersLeavesTheLeftOneBeforeTheLastToken) {
  const auto m = braid_of("ab");
  point_at(m[1], m[2]);
  ASSERT_TRUE(
      insert_2pt_s(Stream::phone, Bytes{phone_index('s'), phone_index('k'), phone_index('i')}, RangeMode::two_point));
  EXPECT_EQ(show(Stream::phone), "|s|k|i|");
  const std::vector<Mark> phones = marks_of(Stream::phone);
  // Three tokens need two new marks. With m[1], m[2] and the braid's two ends that makes six, so
  // index 3 is the second new mark, where the last token i begins.
  ASSERT_EQ(phones.size(), 6u);
  EXPECT_EQ(machine.left.mark, phones[3]) << "the second new mark";
  EXPECT_EQ(machine.right.mark, m[2]);
  EXPECT_TRUE(machine.left.resolved());

  // Every insertion moves the left pointer up to its last token, so the pointers have to be set
  // again before the next one.
  point_at(m[0], m[1]);
  EXPECT_TRUE(insert_2pt_i(Stream::Ms, Bytes{0x00, 0x28, 0x80, 0x01}, RangeMode::two_point));
  EXPECT_EQ(show(Stream::Ms), "|40|-1|");
  point_at(m[0], m[1]);
  // F2 holds integers, which take no index, so the item becomes 0 whatever its value is.
  EXPECT_TRUE(insert_2pt_l(Stream::F2, Bytes{0x00, 0x02}, RangeMode::two_point));
  point_at(m[1], m[2]);
  EXPECT_TRUE(insert_2pt_f(Stream::F2, Bytes{3, '9', '.', '5'}, RangeMode::two_point));
  EXPECT_EQ(show(Stream::F2), "|0|9|");
  point_at(m[1], m[2]);
  EXPECT_EQ(insert_2pttoks(Stream::F3, Bytes{201, 0x00, 0x03}, RangeMode::two_point), InsertResult::done);
  point_at(m[1], m[2]);
  // The range was good but the list was not, a difference that the bool forms cannot express. The
  // 3 from the insertion before stays in place.
  EXPECT_EQ(insert_2pttoks(Stream::F3, Bytes{203, 0x00}, RangeMode::two_point), InsertResult::insertion_failed);
  EXPECT_EQ(reports(), "Error: INS_TOKENS: Invalid type.\n");
  EXPECT_EQ(show(Stream::F3), "|3|");

  // Equal pointers enclose nothing, so each form fails on the range before it looks at the list,
  // and F4 stays empty.
  for (auto* insert : {insert_2pt_s, insert_2pt_i, insert_2pt_l, insert_2pt_f}) {
    point_at(m[1], m[1]);
    EXPECT_FALSE(insert(Stream::F4, Bytes{201, 0, 1}, RangeMode::two_point));
    EXPECT_EQ(reports(), "Error: Two-point Range: The range pointers are equal.\n");
  }
  point_at(m[1], m[1]);
  EXPECT_EQ(insert_2pttoks(Stream::F4, Bytes{201, 0, 1}, RangeMode::two_point), InsertResult::range_failed);
  EXPECT_EQ(reports(), "Error: Two-point Range: The range pointers are equal.\n");
  EXPECT_EQ(show(Stream::F4), "");
}

TEST_F(Statements, AtATimeTheModeSaysWhichOfItsMarksTheSpanTakesIn) {
  // Three marks at 100 ms, with tokens of no duration between them.
  struct Case {
    RangeMode mode;
    std::string time;
    std::ptrdiff_t given;  // the first of the three, among the marks of Ms after the statement, ^left the first
    std::ptrdiff_t left;
    std::ptrdiff_t right;
  };
  // Index 0 is ^left and 1 is m[0], so the marks at 100 ms are 3, 4 and 5. The modes whole_run and
  // rightward span all three. The mode leftward adds a mark in front of the given one, which moves
  // to 4, and spans 3 to 4. The mode alone adds its mark behind, so the given one stays at 3 and
  // the span again ends at 4.
  for (const Case& c : {Case{RangeMode::whole_run, "|20|80|0|0|9|", 3, 3, 5},
                        {RangeMode::leftward, "|20|80||0|0|9|", 4, 3, 4},
                        {RangeMode::rightward, "|20|80|0|0|9|", 3, 3, 5},
                        {RangeMode::alone, "|20|80||0|0|9|", 3, 3, 4}}) {
    const auto m = braid_of("a");
    put_numbers(Stream::Ms, {20, 80, 0, 0, 9}, {m[0], m[1]});
    // One step reaches the mark at 20 ms and the second the first of those at 100.
    const Mark given = m[0].next(Stream::Ms).next(Stream::Ms);
    // In these modes the span is built around the left pointer. The right one, here m[1], ends up
    // on a mark of the run.
    point_at({given, 0}, m[1]);
    // F0 has no tokens to lose, so the statement changes nothing but marks and pointers.
    ASSERT_TRUE(vdel_tokens(Stream::F0, c.mode));
    EXPECT_EQ(show(Stream::Ms), c.time);
    const std::vector<Mark> marks = marks_of(Stream::Ms);
    EXPECT_EQ(index_in(marks, given), c.given);
    EXPECT_EQ(index_in(marks, machine.left.mark), c.left);
    EXPECT_EQ(index_in(marks, machine.right.mark), c.right);
  }
}

// Unlike ins_tokens, these workers take a list without a leading type byte, because the suffix of
// the name fixes the coding.
TEST_F(Statements, TheInsertionWorkersTakeTheirItemsInTheTypeOfTheName) {
  const auto m = braid_of("ab");
  point_at(Stream::morph, m[0], m[2]);
  EXPECT_TRUE(ins_tokens_s(Stream::morph, Bytes{2, 3}));
  EXPECT_EQ(show(Stream::morph), "|root|suf|");
  point_at(Stream::morph, m[0], m[2]);
  // An empty list is good here. It clears the span, where ins_tokens would refuse it for want of a
  // type.
  EXPECT_TRUE(ins_tokens_s(Stream::morph, Bytes{}));
  EXPECT_EQ(show(Stream::morph), "||");
  point_at(Stream::phone, m[0], m[2]);
  EXPECT_TRUE(ins_tokens_i(Stream::phone, Bytes{0x00, 0x01}));
  EXPECT_EQ(show(Stream::phone), "|b|") << "an integer as the index of a phone";
  point_at(Stream::F1, m[0], m[2]);
  // Indices mean nothing to an integer stream, so the item turns into 0 and the call still
  // succeeds.
  EXPECT_TRUE(ins_tokens_l(Stream::F1, Bytes{0x80, 0x03}));
  EXPECT_EQ(show(Stream::F1), "|0|");
  point_at(Stream::F1, m[0], m[2]);
  EXPECT_TRUE(ins_tokens_f(Stream::F1, Bytes{2, '-', '1'}));
  EXPECT_EQ(show(Stream::F1), "|-1|");

  // These overloads take their span as an argument. The indices of the _s form need a stream with
  // named values, so F1 is refused outright instead of receiving zeros.
  EXPECT_FALSE(ins_tokens_s(Stream::F1, {m[0], m[2]}, "ab"));
  EXPECT_EQ(reports(), "Error: INS_TOKENS_S: Invalid stream type.\n");
  EXPECT_TRUE(ins_tokens_i(Stream::morph, {m[0], m[2]}, std::vector{1}));
  EXPECT_EQ(show(Stream::morph), "|pre|");
}

// insert_ltoks works just left of the right pointer and insert_rtoks just right of the left one.
// Afterwards the pointers enclose what was inserted. The last argument says whether the new mark
// is also projected into other streams.
TEST_F(Statements, AOnePointRangeInsertsBesideAPointer) {
  const auto m = braid_of("ab");
  put_phones("ab", m[0], m[2]);
  // This mark belongs to the phones alone, since it was made by put_phones and not by a letter.
  const Mark between = m[0].next(Stream::phone);
  point_at(m[0], between);
  // A list without items still makes a new mark, which gives an empty place between a and the old
  // mark.
  insert_ltoks(Stream::phone, Bytes{199}, false);
  EXPECT_EQ(show(Stream::phone), "|a||b|");
  EXPECT_EQ(machine.left.mark.next(Stream::phone), between);
  EXPECT_EQ(machine.right.mark, between);
  EXPECT_FALSE(machine.left.mark.in(Stream::inp)) << "no projection";

  // The left pointer now stands on the new mark, so it has to go back to m[0] for the insertion at
  // the front.
  point_at(m[0], between);
  insert_rtoks(Stream::phone, Bytes{199, phone_index('t')}, true);
  EXPECT_EQ(show(Stream::phone), "|t|a||b|");
  EXPECT_EQ(machine.left.mark, m[0]);
  EXPECT_TRUE(machine.right.mark.in(Stream::inp)) << "projected like the left one";

  // Nothing lies to the left of ^left, so there is no room for a new mark, and the statement
  // unwinds instead of returning false.
  point_at(vbraid_left(), vbraid_left());
  EXPECT_THROW(insert_ltoks(Stream::phone, Bytes{199}, false), RuleAbort);
  EXPECT_EQ(reports(), "Error: One-point Range: Can't evaluate left-range at ^left.\n");
  point_at(vbraid_right(), vbraid_right());
  EXPECT_THROW(insert_rtoks(Stream::phone, Bytes{199}, false), RuleAbort);
  EXPECT_EQ(reports(), "Error: One-point Range: Can't evaluate right-range at ^right.\n");
}

TEST_F(Statements, AValueBecomesOneToken) {
  const auto m = braid_of("ab");
  struct Case {
    Stream stream;
    ValueCell cell;
    std::string shown;
  };
  WordToken word = word_token(7);
  word.category = Category::verb;
  // Field 1 selects the category inside the word token, so this cell stands for the value verb and
  // not for the word.
  ValueCell category = {.tag = ValueCell::Tag::token, .token = Token(word), .field = 1};
  ValueCell whole_word = {.tag = ValueCell::Tag::token, .token = Token(word)};
  // The loop copies each case because the insertion changes the cell. A field's value crosses into
  // another stream as a number: verb is 1, which names pre in morph. Reals are cut (2.9 gives 2),
  // and index 4, past the last name, gives GAP.
  for (Case c : {Case{Stream::F1, int_cell(-4), "|-4|"},
                 {Stream::Ms, real_cell(2.9), "|2|"},
                 {Stream::morph, int_cell(2), "|root|"},
                 {Stream::morph, int_cell(4), "|GAP|"},
                 {Stream::morph, category, "|pre|"},
                 {Stream::word, whole_word, "|7|"}}) {
    point_at(m[0], m[2]);
    ASSERT_TRUE(insert_2ptv(c.stream, c.cell, RangeMode::two_point));
    EXPECT_EQ(show(c.stream), c.shown);
    // The cell that named one field stands for its whole token after the call.
    EXPECT_EQ(c.cell.field, ValueCell::kWholeToken);
  }
  // A whole word goes in with all its fields, including the category that was changed above.
  EXPECT_EQ(m[0].token<WordToken>(), word);

  // F1 still holds the -4 from the loop, stretching from m[0] to m[2].
  point_at(m[1], m[2]);
  ValueCell five = int_cell(5);
  insert_lv(Stream::F1, five, false);
  EXPECT_EQ(show(Stream::F1), "|-4|5|");
  point_at(m[0], m[1]);
  insert_rv(Stream::F1, five, false);
  EXPECT_EQ(show(Stream::F1), "|5|-4|5|") << "the new token takes the rest of the span";
  point_at(m[1], m[1]);
  EXPECT_FALSE(insert_2ptv(Stream::F1, five, RangeMode::two_point));
}

TEST_F(Statements, DeletingBetweenThePointersAndTakingOutTheLeftOne) {
  const auto m = braid_of("abc");
  // Both letters go together with the mark between them, leaving one empty place before c.
  point_at(m[0], m[2]);
  EXPECT_TRUE(vdel_tokens(Stream::inp, RangeMode::two_point));
  EXPECT_EQ(show(Stream::inp), "||c|");
  point_at(m[2], m[2]);
  EXPECT_FALSE(vdel_tokens(Stream::inp, RangeMode::two_point));

  put_numbers(Stream::Ms, {40, 60}, {m[2], m[3]});
  // This mark exists in Ms only, which is why taking it out of that stream deletes it altogether.
  ValueCell held = {.tag = ValueCell::Tag::pointer, .pointer = m[2].next(Stream::Ms)};
  machine.left = held.pointer;
  vdel_sync(Stream::Ms);
  // The tokens on either side are joined and their durations added: 40 + 60 = 100.
  EXPECT_EQ(show(Stream::Ms), "|100|");
  EXPECT_TRUE(held.pointer.dangling());
  print_var(Lfile::sprout, held.pointer);
  EXPECT_EQ(output(), "dangling");

  // An offset without a mark to count from cannot be resolved, so the statement unwinds.
  machine.left = {Mark(), 10};
  EXPECT_THROW(vdel_sync(Stream::inp), RuleAbort);
  EXPECT_THAT(reports(), HasSubstr("Invalid base"));
}

TEST_F(Statements, InitialisingNoStreamsEmptiesEveryOne) {
  // A list with as many entries as there are streams counts as all of them, even when every entry
  // is inp. The length decides, not the contents.
  for (const std::vector<Stream>& streams : {std::vector<Stream>{}, std::vector(kStreamCount, Stream::inp)}) {
    const auto m = braid_of("ab");
    put_phones("xy", m[0], m[2]);
    machine.cursor.mark = vbraid_left();
    vinit_streams(streams);
    EXPECT_EQ(show(Stream::inp), "");
    EXPECT_EQ(show(Stream::phone), "");
    EXPECT_EQ(vbraid_left().next(Stream::inp), vbraid_right());
    EXPECT_FALSE(machine.cursor.mark);
  }
  const auto m = braid_of("ab");
  put_phones("xy", m[0], m[2]);
  // A short list with a repeated stream empties just that stream, and inp keeps its letters.
  vinit_streams(std::vector{Stream::phone, Stream::phone});
  EXPECT_EQ(show(Stream::phone), "");
  EXPECT_EQ(show(Stream::inp), "|a|b|");
  vinit_streams(StreamSet{});
  EXPECT_EQ(show(Stream::inp), "");
}

// The cursor would stand on a mark that is gone, or walk a stream that it was never started in.
TEST_F(Statements, EmptyingTheBraidPutsTheScanCursorBackToItsStart) {
  using Emptying = void (*)();
  for (const auto& [name, emptying] : std::initializer_list<std::pair<std::string_view, Emptying>>{
           {"vbraid_init", [] { vbraid_init(); }},
           {"vinit_streams of all", [] { vinit_streams(kAllStreams); }},
           {"vinit_streams of one", [] { vinit_streams(Stream::phone); }},
       }) {
    const auto m = braid_of("ab");
    vensure_present(m[1], Stream::phone);
    // Each field differs from its starting value, so a partial reset would show.
    machine.cursor = {.mark = m[1], .stream = Stream::phone, .direction = Direction::left, .first_step = false};
    emptying();
    EXPECT_FALSE(machine.cursor.mark) << name;
    EXPECT_EQ(std::tuple(machine.cursor.stream, machine.cursor.direction, machine.cursor.first_step),
              std::tuple(Stream::inp, Direction::right, true))
        << name;
  }
}

TEST_F(Statements, AMarkIsMadePresentAndProjectedFromThePointers) {
  const auto m = braid_of("ab");
  put_numbers(Stream::Ms, {40}, {m[0], m[2]});
  machine.left = {m[0], 10};
  // At 10 ms there is no mark yet. The statement makes one, which splits the 40 into 10 and 30,
  // and leaves the pointer resolved on it.
  vensure_sync(Stream::phone);
  ASSERT_TRUE(machine.left.resolved());
  const Mark at = machine.left.mark;
  EXPECT_TRUE(at.in(Stream::phone));
  EXPECT_EQ(show(Stream::Ms), "|10|30|");

  ValueCell pointer = {.tag = ValueCell::Tag::pointer, .pointer = m[1]};
  // The variable's mark is taken over by the left pointer and then made present in every stream of
  // the list.
  vensure_syncs(std::vector{Stream::word, Stream::syllable}, pointer);
  EXPECT_TRUE(m[1].in({Stream::word, Stream::syllable}));
  EXPECT_EQ(machine.left.mark, m[1]);

  const Mark added = vinsert_sync(Stream::inp, m[2], Direction::right);
  point_at(m[1], added);
  // The left pointer's mark is already in the word stream from the call above. The right pointer's
  // mark is added directly after it.
  proj_r(Stream::word);
  EXPECT_EQ(m[1].next(Stream::word), added);
  const Mark before = vinsert_sync(Stream::inp, m[0], Direction::left);
  // The right pointer lies before the left one here, because proj_l adds its mark on the left
  // side.
  point_at(m[1], before);
  proj_l(Stream::syllable);
  EXPECT_EQ(m[1].prev(Stream::syllable), before);
}

TEST_F(Statements, MergingAndMarkingAtThePointers) {
  const auto m = braid_of("ab");
  const Mark twin = vinsert_sync(Stream::phone, vbraid_left(), Direction::right);
  // Puts m[1] next to twin in the phone stream with no token between them, so the two can become
  // one.
  ASSERT_TRUE(vproject_beside(m[1], Stream::phone, twin, Direction::right));
  point_at(m[1], twin);
  EXPECT_TRUE(merge());
  // Both handles now name the same mark, so the old one remains usable after the merge.
  EXPECT_EQ(twin, m[1]);
  // The two ends of the braid can never be one mark. The refusal gives two reports, one from the
  // braid and one from the statement, and then unwinds.
  point_at(vbraid_right(), vbraid_left());
  EXPECT_THROW(merge(), RuleAbort);
  EXPECT_EQ(reports(),
            "Error: BRAID: Attempted to merge ^left...^right.\nError: MERGE: Can't merge these sync marks.\n");

  machine.left = m[1];
  vmark_sync(Stream::word);
  EXPECT_TRUE(m[1].node()->marked.contains(Stream::word));
  vunmark_sync(Stream::word);
  EXPECT_FALSE(m[1].node()->marked.contains(Stream::word));
}

// A result of true says that the range was good, not that a field changed. A value of the wrong
// type is passed over without a report.
TEST_F(Statements, AFieldIsSetOnlyFromAValueOfItsType) {
  constexpr std::size_t kCategory = 1, kStressLevel = 4;
  constexpr std::size_t kStretch = 2;
  const auto m = braid_of("ab");
  ins_tokens_i(Stream::word, range_2pt({m[0], m[2]}, Stream::word), std::vector{1, 2});
  // Reads the tokens from the braid at each call, so every check sees the latest change.
  const auto words = [&] { return std::vector{m[0].token<WordToken>(), m[0].next(Stream::word).token<WordToken>()}; };
  point_at(m[0], m[2]);
  EXPECT_TRUE(mark_s(Stream::word, kCategory, 2, RangeMode::two_point));
  EXPECT_TRUE(mark_s(Stream::word, kStressLevel, 9, RangeMode::two_point)) << "an integer field stays";
  EXPECT_TRUE(mark_2(Stream::word, kCategory, 5, RangeMode::two_point)) << "no field has two-byte indices";
  for (const WordToken& word : words()) {
    EXPECT_EQ(word.category, Category::adj);
    EXPECT_EQ(word.stress_level, -1);
  }
  EXPECT_TRUE(mark_i(Stream::word, kStressLevel, 3, RangeMode::two_point));
  ValueCell level = int_cell(2);
  ValueCell real = real_cell(2);
  // The level is an integer, so the real 2 is ignored and the 3 set before remains. The integer
  // cell after it does take effect.
  EXPECT_TRUE(mark_v(Stream::word, kStressLevel, real, RangeMode::two_point));
  EXPECT_EQ(words()[1].stress_level, 3);
  EXPECT_TRUE(mark_v(Stream::word, kStressLevel, level, RangeMode::two_point));
  EXPECT_EQ(words()[1].stress_level, 2);
  point_at(m[1], m[1]);
  EXPECT_FALSE(mark_i(Stream::word, kStressLevel, 3, RangeMode::two_point));
  EXPECT_EQ(reports(), "Error: Two-point Range: The range pointers are equal.\n");

  vinsert_token(range_2pt({m[0], m[2]}, Stream::klatt), klatt_token(1));
  point_at(m[0], m[2]);
  EXPECT_TRUE(mark_f(Stream::klatt, kStretch, 1.5, RangeMode::two_point));
  // The same real cell that the integer field refused is accepted by this field and replaces the
  // 1.5.
  EXPECT_TRUE(mark_v(Stream::klatt, kStretch, real, RangeMode::two_point));
  EXPECT_EQ(m[0].token<KlattToken>().stretch_fac, 2);
  EXPECT_EQ(reports(), "");
}

TEST_F(Statements, DurationsBetweenThePointers) {
  const auto m = braid_of("abc");
  put_numbers(Stream::Ms, {10, 20, 30}, {m[0], m[3]});
  // The left pointer starts 5 ms into the first token, so the duration is 10 + 20 + 30 - 5 = 55.
  point_at({m[0], 5}, m[3]);
  ValueCell ms = real_cell(0);
  dur_v(Stream::Ms, ms);
  EXPECT_EQ(ms.real, 55);
  ValueCell total = real_cell(120.9);
  point_at(m[0], m[3]);
  // The total is cut to 120, twice the present 60, and each token is doubled to keep the
  // proportions.
  EXPECT_TRUE(set_dur_v(Stream::Ms, total, RangeMode::two_point));
  EXPECT_EQ(show(Stream::Ms), "|20|40|60|");
  point_at(m[1], m[1]);
  EXPECT_FALSE(set_dur_v(Stream::Ms, total, RangeMode::two_point));
  const Mark gap = m[0].next(Stream::Ms);
  // Overwrites the second token with an undefined duration, so the sum over the span has no value.
  vinsert_value(Stream::Ms, {gap, gap.next(Stream::Ms)}, kUndefinedInt);
  point_at(m[0], m[3]);
  ValueCell whole = int_cell(7);
  dur_v(Stream::Ms, whole);
  // The failed sum stores 0 over the old 7 and leaves an abort pending instead of throwing at
  // once.
  EXPECT_EQ(whole.integer, 0) << "the rule runs on to its exit, which unwinds it";
  EXPECT_TRUE(abort_test());
  EXPECT_THAT(reports(), HasSubstr("A duration range contained a GAP"));
}

}  // namespace
}  // namespace narrex::test
