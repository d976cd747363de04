#include <functional>
#include "runtime/braid_changes.h"

#include "runtime/machine/backtracking.h"
#include "runtime/machine/rule_frame.h"
#include "runtime/machine/scanning.h"
#include "runtime/machine_fixture.h"

namespace narrex::test {
namespace {

class Scans : public MachineTest {
 protected:
  // The index in `marks` of where the cursor stands.
  static std::ptrdiff_t at(const std::vector<Mark>& marks) { return index_in(marks, machine.cursor.mark); }

  // Where the cursor stands after each run of a generator with the label 5 in a rule whose way out is label 9, the
  // rule failing at once each time, until it is taken out.
  static std::string generated(const std::vector<Mark>& marks, const std::function<bool()>& generator) {
    std::string places;
    const RuleFrame frame;
    cut_push_choice(9);
    for (Label label = 5; label == 5 && generator(); label = backtrack(0)) places += std::to_string(at(marks));
    return places;
  }
};

TEST_F(Scans, AStartNeedsTheLeftPointerToBeAMarkOfTheStream) {
  const auto m = braid_with_runs("a..b");
  put_numbers(Stream::Ms, {10}, {m[0], m[1]});
  put_numbers(Stream::Ms, {5}, {m[1], m[3]});
  const ScanCursor before{.mark = m[4], .stream = Stream::Ms, .direction = Direction::left, .first_step = false};
  struct Case {
    TimeValue left;
    Stream stream;
    bool (*start)(Stream);
    bool started;
    std::size_t mark;
    Direction direction;
    bool first_step;
  };
  for (const Case& c : {Case{m[1], Stream::inp, vscan_right, true, 1, Direction::right, true},
                        {m[1], Stream::inp, vscan_left, true, 1, Direction::left, true},
                        {m[2], Stream::inp, vscan_right_ctx, true, 2, Direction::right, false},
                        {m[2], Stream::inp, vscan_left_ctx, true, 2, Direction::left, false},
                        {m[2], Stream::Ms, vscan_right, false},
                        {TimeValue(m[0], 10), Stream::inp, vscan_right, true, 1, Direction::right, true},
                        {TimeValue(m[0], 5), Stream::inp, vscan_right, false}}) {
    machine.cursor = before;
    machine.left = c.left;
    EXPECT_EQ(c.start(c.stream), c.started);
    const ScanCursor& cursor = machine.cursor;
    if (!c.started) {
      EXPECT_EQ(cursor.mark, before.mark) << "the cursor stays where it was";
      continue;
    }
    EXPECT_EQ(at(m), c.mark);
    EXPECT_EQ(cursor.stream, c.stream);
    EXPECT_EQ(cursor.direction, c.direction);
    EXPECT_EQ(cursor.first_step, c.first_step);
  }
  EXPECT_EQ(reports(), "");
}

TEST_F(Scans, TheFirstStepOfAScanIsExemptFromTheContextUnlessItStartsStrictly) {
  const auto m = braid_with_runs("a...b");
  vensure_present(m[2], Stream::word);
  machine.context.streams = Stream::word;
  machine.left = m[2];
  ASSERT_TRUE(vscan_right(Stream::inp));
  EXPECT_TRUE(vstep_sync()) << "the first step may leave a mark of word";
  EXPECT_EQ(machine.cursor.mark, m[3]);
  machine.cursor.mark = m[2];
  EXPECT_FALSE(vstep_sync()) << "a later one may not";

  ASSERT_TRUE(vscan_left_ctx(Stream::inp));
  EXPECT_FALSE(vstep_sync());
  EXPECT_FALSE(vstep_token());
  EXPECT_EQ(machine.cursor.mark, m[2]);
}

// Streams word and syllable fence the scan; the flags of both are set before the step from the mark.
// The context streams are word and syllable, asked in that order. A stream that agrees to a step lets go of its flag;
// a step that moves clears them all.
TEST_F(Scans, AFlagLetsOneStepPassTheMarkBitOfItsStream) {
  struct Case {
    StreamSet present;  // of the mark that the step leaves, besides inp
    StreamSet marked;
    StreamSet flags;
    bool steps;
    StreamSet flags_after;
  };
  const StreamSet both{Stream::word, Stream::syllable};
  for (const Case& c : {Case{{}, {}, both, true, {}},
                        {{}, both, both, true, {}},
                        {Stream::morph, Stream::morph, {}, true, {}},
                        {Stream::syllable, {}, both, false, Stream::syllable},
                        {Stream::word, {}, both, false, both},
                        {{}, Stream::word, Stream::syllable, false, Stream::syllable},
                        {{}, Stream::syllable, Stream::word, false, {}}}) {
    const auto m = braid_with_runs("....");
    for (const Stream stream : c.present) vensure_present(m[1], stream);
    m[1].node()->marked = c.marked;
    machine.context = {.streams = both, .flags = c.flags};
    machine.cursor = {.mark = m[1], .first_step = false};
    EXPECT_EQ(vstep_sync(), c.steps);
    EXPECT_EQ(machine.cursor.mark, c.steps ? m[2] : m[1]);
    EXPECT_EQ(machine.context.flags, c.flags_after);
  }

  const auto before_a_token = braid_with_runs(".a");
  machine.context = {.streams = both, .flags = both};
  machine.cursor = {.mark = before_a_token[1], .first_step = false};
  EXPECT_FALSE(vstep_sync());
  EXPECT_EQ(machine.context.flags, StreamSet()) << "the streams agreed, though a token kept the cursor back";
  before_a_token[1].node()->marked = Stream::word;
  machine.context.flags = Stream::word;
  EXPECT_TRUE(vstep_token()) << "the mark before the token is asked once";
  EXPECT_EQ(machine.cursor.mark, before_a_token[2]);

  const auto fresh = braid_with_runs("....");
  fresh[1].node()->marked = Stream::word;
  fresh[2].node()->marked = Stream::word;
  machine.context = {.streams = Stream::word, .flags = Stream::word};
  machine.cursor = {.mark = fresh[1], .first_step = false};
  EXPECT_TRUE(vstep_sync());
  EXPECT_FALSE(vstep_sync()) << "a flag serves one step";
}

TEST_F(Scans, ToTheLeftPointerOverMarksOnly) {
  const auto m = braid_with_runs("a..b");
  put_numbers(Stream::Ms, {10}, {m[0], m[1]});
  put_numbers(Stream::Ms, {10}, {m[3], m[4]});
  struct Case {
    std::size_t from;
    TimeValue left;
    bool reached;
    std::size_t stop;
  };
  for (const Case& c : {Case{1, m[3], true, 3},
                        {1, m[1], true, 1},
                        {1, TimeValue(m[0], 10), true, 3},
                        {1, m[4], false, 3},
                        {0, m[1], false, 0}}) {
    machine.cursor = {.mark = m[c.from]};
    machine.left = c.left;
    EXPECT_EQ(vscan_to_left(), c.reached) << c.from;
    EXPECT_EQ(at(m), c.stop) << c.from;
  }
}

TEST_F(Scans, AtAPointerWithOnlyMarksBetween) {
  const auto m = braid_with_runs("a..b");
  struct Case {
    std::size_t cursor;
    Direction direction;
    std::size_t pointer;
    bool holds;
    std::size_t pointer_after;
  };
  for (const Case& c : {Case{2, Direction::right, 3, true, 3},
                        {2, Direction::right, 1, true, 2},
                        {2, Direction::left, 3, true, 2},
                        {2, Direction::left, 1, true, 1},
                        {2, Direction::right, 2, true, 2},
                        {2, Direction::right, 4, false, 4},
                        {1, Direction::left, 0, false, 0}}) {
    machine.cursor = {.mark = m[c.cursor], .direction = c.direction};
    ValueCell pointer = pointer_cell(m[c.pointer]);
    EXPECT_EQ(vscan_at_ptr(pointer), c.holds) << c.cursor << " " << c.pointer;
    EXPECT_EQ(pointer.pointer, m[c.pointer_after]) << c.cursor << " " << c.pointer;
    EXPECT_EQ(machine.cursor.mark, m[c.cursor]);
  }
}

// On inp, a run of five marks between two letters. Of them, m2, m3 and m4 are in phone, m3 also in word; m2 has the
// mark bit of morph, m4 that of morph and syllable.
TEST_F(Scans, GeneratorsFindEachMarkThatTheyLookForInTurn) {
  struct Case {
    std::function<bool()> generator;
    std::string_view places;
    StreamSet flags;
    Stream stream = Stream::inp;
  };
  for (const Case& c : {Case{[] { return vscan_switch(5, Stream::phone); }, "234", Stream::phone, Stream::phone},
                        {[] {
                           return vscan_sync_all(5, {Stream::phone, Stream::word});
                         },
                         "3",
                         {Stream::phone, Stream::word}},
                        {[] { return vscan_sync_all(5, Stream::inp); }, "12345", Stream::inp},
                        {[] { return vscan_marked(5, Stream::morph); }, "24", Stream::morph},
                        {[] {
                           return vscan_marked(5, {Stream::morph, Stream::syllable});
                         },
                         "4",
                         {Stream::morph, Stream::syllable}},
                        {[] { return vscan_marked(5, Stream::klatt); }, "", {}}}) {
    const auto m = braid_with_runs("a....b");
    for (const Mark at : {m[2], m[3], m[4]}) vensure_present(at, Stream::phone);
    vensure_present(m[3], Stream::word);
    m[2].node()->marked = Stream::morph;
    m[4].node()->marked = {Stream::morph, Stream::syllable};
    machine.cursor = {.mark = m[1], .first_step = false};
    std::string places;
    StreamSet flags;
    {
      const RuleFrame frame;
      cut_push_choice(9);
      for (Label label = 5; label == 5 && c.generator(); label = backtrack(0)) {
        places += std::to_string(at(m));
        EXPECT_EQ(machine.cursor.stream, c.stream);
        flags = machine.context.flags;
        machine.context.flags = {};
      }
    }
    EXPECT_EQ(places, c.places);
    EXPECT_EQ(flags, c.flags) << c.places;
  }
}

TEST_F(Scans, AMarkedScanOfAllStreamsPassesOverTheContextAndFreesTheNextStep) {
  const auto m = braid_with_runs("...");
  const auto context = [] { vset_streams(kAllStreams - Stream::inp); };
  machine.cursor = {.mark = m[1], .first_step = false};
  EXPECT_EQ(generated(m, [&] { return vscan_marked(5, {}); }), "") << "no mark has the mark bit of every stream";
  machine.cursor = {.mark = m[1], .first_step = false};
  EXPECT_EQ(generated(m, [&] { return context(), vscan_marked(5, {}); }), "1234") << "4 is ^right";

  machine.cursor = {.mark = m[1], .first_step = false};
  const RuleFrame frame;
  context();
  ASSERT_TRUE(vscan_marked(5, {}));
  EXPECT_TRUE(machine.cursor.first_step);
  EXPECT_EQ(machine.context.flags, StreamSet());
}

TEST_F(Scans, ABoundPointerTakesEachAdjacentMarkInTurnAndThenItsOldValue) {
  const auto m = braid_with_runs("a...b");
  ValueCell pointer = pointer_cell(m[0]);
  std::string bound;
  machine.cursor = {.mark = m[2]};
  {
    const RuleFrame frame;
    cut_push_choice(9);
    Label label = 5;
    for (; label == 5; label = backtrack(0)) {
      vbind_ptr(5, pointer);
      bound += std::to_string(index_in(m, pointer.pointer));
      EXPECT_EQ(machine.cursor.mark, pointer.pointer) << "the cursor stays";
    }
    EXPECT_EQ(label, 9);
  }
  EXPECT_EQ(bound, "234");
  EXPECT_EQ(pointer.pointer, m[0]);
}

TEST_F(Scans, ToTheTimeOfTheLeftPointerWithTheRightOneFollowing) {
  const auto m = braid_with_runs("..ab");
  put_numbers(Stream::Ms, {40}, {m[0], m[2]});
  put_numbers(Stream::Ms, {60}, {m[2], m[3]});
  struct Case {
    TimeValue left;
    std::string_view places;
    std::size_t right;
  };
  for (const Case& c : {Case{{m[0], 40}, "2", 2}, {{m[0], 30}, "", 4}, {{m[0], 100}, "", 2}, {m[1], "1", 2}}) {
    machine.left = c.left;
    machine.right = m[4];
    machine.cursor = {.mark = m[0]};
    Mark right;
    StreamSet flags;
    EXPECT_EQ(generated(m,
                        [&] {
                          const bool found = vscan_to_time(5);
                          right = machine.right.mark;
                          if (found) flags = machine.context.flags;
                          return found;
                        }),
              c.places);
    EXPECT_EQ(right, m[c.right]) << c.places;
    EXPECT_EQ(flags, c.places.empty() ? StreamSet() : Stream::Ms) << c.places;
  }
}

std::vector<std::uint8_t> letters(std::string_view text) {
  std::vector<std::uint8_t> names;
  for (const char letter : text) names.push_back(inp_index(letter));
  return names;
}

std::vector<std::uint8_t> text_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(Scans, MatchTheNamesOfTheTokensInOrderOverTheMarksBetweenThem) {
  const auto m = braid_with_runs("ab..c");
  put_numbers(Stream::F1, {-300, 7}, {m[1], m[4]});
  put_numbers(Stream::Ms, {60}, {m[0], m[5]});
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    bool (*match)(Stream, std::span<const std::uint8_t>);
    Stream stream;
    std::size_t from;
    Direction direction;
    Bytes values;
    bool matched;
    std::size_t stop;
  };
  const Bytes typed_letters = [] {
    Bytes list = letters("bc");
    list.insert(list.begin(), 199);
    return list;
  }();
  for (const Case& c : {Case{vmatch_names, Stream::inp, 0, Direction::right, letters("abc"), true, 5},
                        {vmatch_names, Stream::inp, 0, Direction::right, letters("ac"), false, 1},
                        {vmatch_names, Stream::inp, 5, Direction::left, letters("cb"), true, 1},
                        {vmatch_names, Stream::inp, 2, Direction::right, {}, true, 2},
                        {vmatch_names, Stream::inp, 2, Direction::right, letters("b"), false, 4},
                        {vmatch_ints, Stream::F1, 1, Direction::right, {0x81, 0x2c, 0x00, 0x07}, true, 4},
                        {vmatch_ints, Stream::F1, 1, Direction::right, {0x01, 0x2c}, false, 1},
                        {vmatch_ints, Stream::F1, 1, Direction::right, {0x81}, false, 1},
                        {vmatch_enum16, Stream::F1, 4, Direction::left, {0x00, 0x07, 0x81, 0x2c}, true, 1},
                        {vmatch_floats, Stream::Ms, 0, Direction::right,
                         text_of("\x04"
                                 "60.0"),
                         true, 5},
                        {vmatch_floats, Stream::Ms, 0, Direction::right,
                         text_of("\x04"
                                 "60.5"),
                         false, 0},
                        {vmatch_typed, Stream::inp, 1, Direction::right, typed_letters, true, 5},
                        {vmatch_typed, Stream::F1, 1, Direction::right, {201, 0x81, 0x2c, 0x00, 0x07}, true, 4},
                        {vmatch_typed, Stream::inp, 2, Direction::right, {}, true, 5},
                        {vmatch_typed, Stream::inp, 2, Direction::right, {199}, true, 2},
                        {vmatch_typed, Stream::inp, 0, Direction::right, {198, 1}, false, 0}}) {
    machine.cursor = {.mark = m[c.from], .stream = c.stream, .direction = c.direction};
    EXPECT_EQ(c.match(c.stream, c.values), c.matched) << c.from << " " << c.values.size();
    EXPECT_EQ(at(m), c.stop) << c.from << " " << c.values.size();
  }

  vensure_present(m[3], Stream::word);
  machine.context.streams = Stream::word;
  machine.cursor = {.mark = m[0], .first_step = false};
  EXPECT_FALSE(vmatch_names(Stream::inp, letters("abc"))) << "a mark of a context stream lies between";
  EXPECT_EQ(machine.cursor.mark, m[3]);
}

}  // namespace
}  // namespace narrex::test
