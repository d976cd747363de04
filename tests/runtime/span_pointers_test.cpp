/*
 * Drives the operations on the two span pointers, machine.left and machine.right: setting them
 * from variables, giving them time offsets, reading them back as marks and moving them along a
 * stream. The tests write the pointers directly, call an operation and compare the mark, kind and
 * offsets it leaves behind. The pointers are shared machine state, so a loop over cases sets them
 * again before each call. A plain move that finds no mark throws RuleAbort and reports why, while
 * its test_ form returns false and reports nothing.
 */
#include <functional>

#include "runtime/braid_changes.h"
#include "runtime/machine/backtracking.h"
#include "runtime/machine/rule_frame.h"
#include "runtime/machine/span_pointers.h"
#include "runtime/machine_fixture.h"

namespace narrex::test {
namespace {

using SpanPointers = MachineTest;

// The constructor decides the kind, and with a nonzero offset that is Kind::relative. Tests that
// need another kind overwrite it afterwards.
TimeValue relative(Mark mark, int offset, Stream stream = Stream::Ms, double real_offset = 0) {
  TimeValue value(mark, offset);
  value.stream = stream;
  value.real_offset = real_offset;
  return value;
}

using Kind = TimeValue::Kind;

// Only the stream survives a set. The left pointer begins at m[0]+30 on F0 with a real offset of
// 2.5 and ends resolved at m[1], with both offsets 0, still on F0.
TEST_F(SpanPointers, SetFromVariablesAsPlainMarksOnTheirOwnStreams) {
  const auto m = braid_of("ab");
  machine.left = relative(m[0], 30, Stream::F0, 2.5);
  machine.right = relative(m[0], -5, Stream::phone, 1);
  set_span(pointer_cell(m[1]), pointer_cell(m[2]));
  for (const auto& [pointer, mark, stream] :
       {std::tuple{machine.left, m[1], Stream::F0}, std::tuple{machine.right, m[2], Stream::phone}}) {
    EXPECT_EQ(pointer.mark, mark);
    EXPECT_EQ(pointer.kind, Kind::resolved);
    EXPECT_EQ(pointer.offset, 0);
    EXPECT_EQ(pointer.real_offset, 0);
    EXPECT_EQ(pointer.stream, stream);
  }
  set_left_2(pointer_cell(m[0]));
  set_right(pointer_cell(m[0]));
  EXPECT_EQ(machine.left.mark, m[0]);
  EXPECT_EQ(machine.right.mark, m[0]);
}

// Getters are held to the same rule as setters: the variable must already hold a mark, even though
// a getter only writes to it.
TEST_F(SpanPointers, AVariableThatHoldsNoMarkUnwinds) {
  const auto m = braid_of("a");
  ValueCell number = int_cell(7);
  ValueCell letter = token_cell(inp_token('a'));
  const ValueCell mark = pointer_cell(m[1]);
  // The two set_span entries pair a good cell with a bad one. Since machine.left must still be
  // m[0] afterwards, set_span may not store the left mark m[1] before it has checked the right
  // cell.
  const auto uses = std::vector<std::pair<const char*, std::function<void()>>>{
      {"set_left", [&] { set_left(number); }},
      {"set_left_2", [&] { set_left_2(letter); }},
      {"set_right", [&] { set_right(letter); }},
      {"set_right_2", [&] { set_right_2(number); }},
      {"set_span with the right one", [&] { set_span(mark, number); }},
      {"set_span with the left one", [&] { set_span(letter, mark); }},
      {"get_left", [&] { get_left(number); }},
      {"get_right", [&] { get_right(letter); }}};
  for (const auto& [name, use] : uses) {
    machine.left = m[0];
    machine.right = relative(m[0], 5);
    EXPECT_THROW(use(), RuleAbort) << name;
    // Drops the abort raised by this case, so that the next one starts without it.
    abort_clear();
    EXPECT_EQ(machine.left.mark, m[0]) << name;
    // A right pointer that is still relative shows that get_right refuses the variable before it
    // resolves the time.
    EXPECT_EQ(machine.right.kind, Kind::relative) << name;
  }
  EXPECT_EQ(number.integer, 7);
  EXPECT_FALSE(number.pointer);
  EXPECT_EQ(letter.token, inp_token('a'));
  EXPECT_FALSE(letter.pointer);
}

// The stream's type picks the field that takes the offset. Integer streams fill offset, cutting
// fractions towards zero (-7.9 gives -7), while the enumerated phone stream puts 3 into
// real_offset and keeps offset 9. The rounding forms change just stream and kind: round4 gives
// round_left and round8 gives round_right, whichever pointer they act on.
TEST_F(SpanPointers, OffsetsGoWhereTheNamesOfTheStreamBelong) {
  const auto m = braid_of("a");
  struct Case {
    std::function<void()> set;
    TimeValue* pointer;
    Stream stream;
    int offset;
    double real_offset;
    Kind kind = Kind::relative;
  };
  const ValueCell whole = int_cell(25);
  const ValueCell fraction = real_cell(-7.9);
  for (const Case& c : {
           Case{[&] { left_offset_v(Stream::Ms, whole); }, &machine.left, Stream::Ms, 25, 1.5},
           {[&] { right_offset_v(Stream::Ms, fraction); }, &machine.right, Stream::Ms, -7, 1.5},
           {[] { EXPECT_EQ(left_offset_i(Stream::Ms, 40), FieldType::integer); }, &machine.left, Stream::Ms, 40, 1.5},
           {[] { EXPECT_EQ(right_offset_i(Stream::phone, 3), FieldType::enumerated); }, &machine.right, Stream::phone,
            9, 3},
           {[] { left_offset_f(Stream::F1, 2.9); }, &machine.left, Stream::F1, 2, 1.5},
           {[] { right_offset_f(Stream::Ms, -2.9); }, &machine.right, Stream::Ms, -2, 1.5},
           {[] { left_offset_round4(Stream::F2); }, &machine.left, Stream::F2, 9, 1.5, Kind::round_left},
           {[] { right_offset_round8(Stream::F2); }, &machine.right, Stream::F2, 9, 1.5, Kind::round_right},
           {[] { right_offset_round4(Stream::F3); }, &machine.right, Stream::F3, 9, 1.5, Kind::round_left},
           {[] { left_offset_round8(Stream::F3); }, &machine.left, Stream::F3, 9, 1.5, Kind::round_right},
       }) {
    // The start values differ from what the calls set, so a field that should be kept (offset 9 or
    // real offset 1.5) can be told from one that was written.
    machine.left = machine.right = relative(m[1], 9, Stream::inp, 1.5);
    // Needed because relative() already yields Kind::relative, which most cases expect the call
    // itself to set.
    machine.left.kind = machine.right.kind = Kind::resolved;
    c.set();
    EXPECT_EQ(c.pointer->mark, m[1]);
    EXPECT_EQ(c.pointer->stream, c.stream);
    EXPECT_EQ(c.pointer->offset, c.offset);
    EXPECT_EQ(c.pointer->real_offset, c.real_offset);
    EXPECT_EQ(c.pointer->kind, c.kind);
  }
  EXPECT_THROW(left_offset_v(Stream::Ms, pointer_cell(m[0])), RuleAbort);
}

TEST_F(SpanPointers, ReadIntoAVariableAsAMarkThatBacktrackingTakesBack) {
  const auto m = braid_of("a");
  put_numbers(Stream::Ms, {100}, {m[0], m[1]});
  ValueCell variable = pointer_cell(m[1]);
  {
    const RuleFrame frame;
    // The choice point is what backtrack returns to below. Writes to the variable after it are
    // undone.
    cut_push_choice(7);
    machine.left = relative(m[0], 30);
    // No mark stands at 30 ms, so reading the pointer creates one and splits the token of 100 into
    // 30 and 70.
    get_left(variable);
    EXPECT_EQ(show(Stream::Ms), "|30|70|");
    EXPECT_EQ(variable.pointer, m[0].next(Stream::Ms));
    machine.right = m[0];
    get_right(variable);
    EXPECT_EQ(variable.pointer, m[0]);
    EXPECT_EQ(backtrack(machine.cursor, machine.context, 0), 7);
    // Both reads are undone together: the variable gets back the mark it held before the choice
    // point, not the one from the first read.
    EXPECT_EQ(variable.pointer, m[1]);
  }
  machine.trail = false;
  // The braid has only 100 ms after m[0]. The search carries the remainder to the last timed mark,
  // so the report speaks of mark 2 and 200 rather than of m[0] and 300.
  machine.left = relative(m[0], 300);
  EXPECT_THROW(get_left(variable), RuleAbort);
  EXPECT_EQ(reports(), "Error: Sync mark expression: (2+200) falls outside the braid.\n");
  EXPECT_EQ(variable.pointer, m[1]);
}

// Phones over the first three letters of "abcd", and a run of two marks between the last two letters on inp.
TEST_F(SpanPointers, MoveToAMarkOfAStreamOrToTheEndOfItsRun) {
  const auto m = braid_of("abcd");
  // One phone covers three letters, so m[1] and m[2] are not marks of the phone stream.
  put_phones("p", m[0], m[3]);
  // Without the token between them, m[2] and m[3] are neighbours with nothing in between, which
  // makes them one run on inp.
  vdelete_tokens(Stream::inp, {m[2], m[3]});
  using Move = void (*)(Stream);
  struct Case {
    Move move;
    bool left;
    Stream stream;
    std::size_t from;
    std::size_t to;
  };
  // A pointer already on a mark of the stream stays there (3 to 3), as does one whose run is a
  // single mark (1 to 1 on inp). In the last case m[1] is not in the phone stream at all, and the
  // run move leaves it alone.
  for (const Case& c : {Case{left_to_prev_sync, true, Stream::phone, 1, 0},
                        {right_to_prev_sync, false, Stream::phone, 2, 0},
                        {left_to_next_sync, true, Stream::phone, 1, 3},
                        {right_to_next_sync, false, Stream::phone, 3, 3},
                        {left_to_run_start, true, Stream::inp, 3, 2},
                        {right_to_run_start, false, Stream::inp, 2, 2},
                        {left_to_run_end, true, Stream::inp, 2, 3},
                        {right_to_run_end, false, Stream::inp, 1, 1},
                        {left_to_run_end, true, Stream::phone, 1, 1}}) {
    TimeValue& pointer = c.left ? machine.left : machine.right;
    pointer = m[c.from];
    c.move(c.stream);
    EXPECT_EQ(pointer.mark, m[c.to]) << c.from << " " << vstream_name(c.stream);
  }
}

// Between b and c the time stands still: the marks around b share a time, which each pointer takes at the mark that
// lies innermost in the span.
TEST_F(SpanPointers, ATestedMoveFromASharedTimeStartsInsideTheSpan) {
  const auto m = braid_of("abc");
  put_numbers(Stream::Ms, {100}, {m[0], m[1]});
  put_numbers(Stream::Ms, {0}, {m[1], m[2]});
  put_numbers(Stream::Ms, {50}, {m[2], m[3]});
  using Test = bool (*)(Stream);
  struct Case {
    Test test;
    bool left;
    std::size_t to;
  };
  // Both m[1] and m[2] lie at 100 ms. The left pointer takes the later one and the right pointer
  // the earlier. The letter b separates them on inp, so neither belongs to a longer run and the
  // move adds nothing.
  for (const Case& c : {Case{test_left_to_run_start, true, 2},
                        {test_left_to_run_end, true, 2},
                        {test_right_to_run_start, false, 1},
                        {test_right_to_run_end, false, 1}}) {
    TimeValue& pointer = c.left ? machine.left : machine.right;
    pointer = relative(m[0], 100);
    EXPECT_TRUE(c.test(Stream::inp));
    EXPECT_EQ(pointer.mark, m[c.to]) << (c.left ? "left " : "right ") << c.to;
  }
  EXPECT_EQ(reports(), "");
}

TEST_F(SpanPointers, AMoveThatFindsNoMarkUnwindsAndATestFails) {
  const auto m = braid_of("ab");
  put_numbers(Stream::Ms, {100}, {m[0], m[1]});
  using Test = bool (*)(Stream);
  for (const Test test :
       {test_left_to_prev_sync, test_left_to_next_sync, test_left_to_run_start, test_left_to_run_end}) {
    // Ten ms before m[0] lies outside the timed part, so the search runs back to ^left and the
    // pointer is left there although the test fails.
    machine.left = relative(m[0], -10);
    EXPECT_FALSE(test(Stream::phone));
    EXPECT_EQ(machine.left.mark, vbraid_left());
  }
  for (const Test test :
       {test_right_to_prev_sync, test_right_to_next_sync, test_right_to_run_start, test_right_to_run_end}) {
    machine.right = relative(m[2], 10);
    EXPECT_FALSE(test(Stream::inp));
  }
  EXPECT_EQ(reports(), "");

  machine.left = relative(m[0], 40);
  EXPECT_TRUE(test_left_to_prev_sync(Stream::inp)) << "a time inside a token is taken at its edge";
  EXPECT_EQ(machine.left.mark, m[0]);
  // A run move needs a mark at the very time: 40 ms is inside the token and fails, while 100 ms is
  // exactly m[1] and succeeds.
  machine.right = relative(m[0], 40);
  EXPECT_FALSE(test_right_to_run_end(Stream::inp));
  machine.right = relative(m[0], 100);
  EXPECT_TRUE(test_right_to_run_end(Stream::inp));
  EXPECT_EQ(machine.right.mark, m[1]);

  // The same time inside a token that merely fails a test unwinds the plain move. A time before
  // the braid, further down, gets a different report.
  machine.left = relative(m[0], 40);
  EXPECT_THROW(left_to_run_start(Stream::inp), RuleAbort);
  EXPECT_EQ(reports(), "Error: Move expression: Undefined time value.\n");
  machine.right = relative(m[0], -10);
  EXPECT_THROW(right_to_next_sync(Stream::inp), RuleAbort);
  EXPECT_EQ(reports(), "Error: Context expression: (1+-10) falls outside the braid.\n");
}

}  // namespace
}  // namespace narrex::test
