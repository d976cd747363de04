#include "runtime/inspect/chart.h"

#include <functional>
#include <sstream>
#include <tuple>

#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"
#include "support/allocation_limit.h"

namespace narrex::test {
namespace {

constexpr std::size_t kVoicing = 2;

class Charts : public IoTest {
 protected:
  Charts() { make_braid(); }

  // "she ", with [S] for "sh" and [i] for "e", and the [i] in two durations.
  void make_braid() {
    m = braid_of("she ");
    put_phones("S", m[0], m[2]);
    put_phones("i", m[2], m[3]);
    put_numbers(Stream::Ms, {110}, {m[0], m[2]});
    put_numbers(Stream::Ms, {30, 60}, {m[2], m[3]});
  }

  std::string printed(const Chart& chart) {
    chart.print(Lfile::sprout);
    return "\n" + output();
  }

  std::vector<Mark> m;
};

TEST_F(Charts, AMarkHasOneColumnInAllRows) {
  EXPECT_EQ(printed({{m[0], m[4]}, {{Stream::inp}, {Stream::phone, kVoicing}, {Stream::Ms}}}), R"(
inp:      | s | h | e       | ' ' |
phone:    | S     | i       |      
 voicing: | ~voic | voic    |      
Ms:       | 110   | 30 | 60 |      

)");
  EXPECT_EQ(printed({{m[1], m[3]}, {{Stream::phone}, {Stream::Ms}}, {.time_in_sums = true, .gap = 0}}), R"(
phone:  S  |i |
Ms:     110|90|

)");
}

TEST_F(Charts, NumbersAndNamesStandUnderARuler) {
  const ChartOptions options{.show_numbers = true, .names = {{"onset", m[0]}, {"vowel", m[2]}, {"elsewhere", m[1]}}};
  EXPECT_EQ(printed({{vbraid_left(), vbraid_right()}, {{Stream::phone}}, options}), R"(
phone: | | S | i | |
       +-+---+---+-+
       1 3   6   7 2
       +-+---+---+-+
         onset
             vowel

)");
  fresh_braid();
  EXPECT_TRUE(vprint_braid(Lfile::sprout, {vbraid_left(), vbraid_right()}, {}));
  const std::string all_fields = output();
  EXPECT_THAT(all_fields, testing::StartsWith("inp:              | |\n character_type:  | |\n"));
  EXPECT_EQ(std::ranges::count(all_fields, '\n'), 82 + 1);
  EXPECT_FALSE(vprint_braid(Lfile::sprout, {vbraid_right(), vbraid_left()}, {}));
}

TEST_F(Charts, BandsFitThePageAndCutNoTextOrNumber) {
  m = braid_of(std::string(60, 'a'));
  std::string expected;
  for (std::size_t i = 0; i < 60; i += 2) {
    const int value = 10000 + static_cast<int>(i);
    put_numbers(i % 4 ? Stream::F1 : Stream::F2, {value}, {m[i], m[std::min<std::size_t>(i + 3, 60)]});
    expected += concat(value, ' ');
  }
  for (const Mark mark : m) expected += concat(absolute_sync(mark), ' ');

  vprint_braid(Lfile::sprout, {m.front(), m.back()}, {{Stream::F1}, {Stream::F2}, {Stream::inp}}, true);
  const std::string chart = output();
  std::istringstream lines(chart);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 77U);
  EXPECT_EQ(std::ranges::count(chart, 'a'), 60);
  std::istringstream numbers(expected);
  for (std::string number; numbers >> number;) EXPECT_THAT(chart, testing::ContainsRegex(" " + number + "[ \n]"));
}

TEST_F(Charts, TheChartFindsItsMarksAndColumns) {
  Chart chart({m[0], m[3]}, {{Stream::phone}, {Stream::Ms}});
  const Mark inner = m[2].next(Stream::Ms);
  EXPECT_EQ(chart.column_of(inner), 11U);
  EXPECT_EQ(chart.column_of(m[1]), std::nullopt) << "no row has it";
  EXPECT_EQ(chart.sync_at(12), inner);
  EXPECT_EQ(chart.sync_at(99), m[3]);
  EXPECT_EQ(chart.sync_by_number(absolute_sync(inner)), inner);
  EXPECT_EQ(chart.sync_by_number(absolute_sync(m[1])), Mark());
}

// "she " with its phones and durations, the marks numbered under the ruler:
//   phone: | S   | i       |
//   Ms:    | 110 | 30 | 60 |
//          +-----+----+----+
//          3     6    8    7
// An edit keeps every column where it stands, and inserts columns only where a new text needs room.
TEST_F(Charts, EditsKeepTheColumnsInPlace) {
  constexpr std::size_t kPhones = 0, kTimes = 1;
  struct Case {
    std::string_view what;
    std::function<bool(Chart&)> edit;
    std::string_view braid;  // phone and Ms afterwards
    std::string_view chart;
  };
  const Case cases[] = {
      {"joining 30 and 60", [](Chart& chart) { return chart.erase(kTimes, 11, 11); }, "|S|i| ; |110|90|", R"(
phone: | S   | i       |
Ms:    | 110 | 90      |
       +-----+---------+
       3     6         7

)"},
      {"clearing the durations of i", [](Chart& chart) { return chart.erase(kTimes, 6, 16); }, "|S|i| ; |110||", R"(
phone: | S   | i       |
Ms:    | 110 |         |
       +-----+---------+
       3     6         7

)"},
      {"a bar after a text", [](Chart& chart) { return chart.insert_bar(kTimes, 10); }, "|S|i| ; |110|30||60|", R"(
phone: | S   | i       |
Ms:    | 110 | 30|| 60 |
       +-----+---++----+
       3     6    8    7
                 9

)"},
      {"a bar before a text", [](Chart& chart) { return chart.insert_bar(kTimes, 7); }, "|S|i| ; |110||30|60|", R"(
phone: | S   | i       |
Ms:    | 110 ||30 | 60 |
       +-----++---+----+
       3     6    8    7
              9

)"},
      {"a new phone", [](Chart& chart) { return chart.set_token_text(kPhones, 10, "u"); }, "|S|u| ; |110|30|60|", R"(
phone: | S   | u       |
Ms:    | 110 | 30 | 60 |
       +-----+----+----+
       3     6    8    7

)"},
      {"a duration that needs room", [](Chart& chart) { return chart.set_field(kTimes, 16, "12345"); },
       "|S|i| ; |110|30|12345|", R"(
phone: | S   | i          |
Ms:    | 110 | 30 | 12345 |
       +-----+----+-------+
       3     6    8       7

)"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    make_braid();
    Chart chart({m[0], m[3]}, {{Stream::phone}, {Stream::Ms}}, {.show_numbers = true});
    EXPECT_TRUE(each.edit(chart));
    EXPECT_EQ(show(Stream::phone) + " ; " + show(Stream::Ms), each.braid);
    EXPECT_EQ(printed(chart), each.chart);
  }
  EXPECT_EQ(reports(), "");
}

// A new token writes every field of its stream again. Its text pushes a bar that it meets on where nothing stands
// beyond the bar, as the 12345 pushes mark 6 into the empty cell after it, and opens columns elsewhere.
TEST_F(Charts, ANewTokenIsWrittenAgainInEveryRowOfItsStream) {
  Chart phones({m[0], m[3]}, {{Stream::phone, kVoicing}});
  EXPECT_TRUE(phones.set_token_text(0, 15, "s"));
  EXPECT_EQ(printed(phones), R"(
phone:    | S     | s     |
 voicing: | ~voic | ~voic |

)");

  Chart times({m[0], m[3]}, {{Stream::Ms}}, {.show_numbers = true});
  EXPECT_TRUE(times.erase(0, 6, 11));
  EXPECT_TRUE(times.set_token_text(0, 3, "12345"));
  EXPECT_EQ(show(Stream::Ms), "|12345||60|");
  EXPECT_EQ(printed(times), R"(
Ms: | 12345 |   | 60 |
    +-------+---+----+
    3       6   8    7

)");

  // A bar that is pushed on moves in the rows that hold it, and the text of the others stays: "~voic" ends where the
  // bar stood.
  m = braid_of("ab");
  put_phones("S", m[0], m[2]);
  put_numbers(Stream::Ms, {110, 5}, {m[0], m[2]});
  Chart pushed({m[0], m[2]}, {{Stream::phone, kVoicing}, {Stream::Ms}});
  EXPECT_TRUE(pushed.erase(2, 6, 10));
  EXPECT_TRUE(pushed.set_token_text(2, 3, "12345"));
  EXPECT_EQ(printed(pushed), R"(
phone:    | S        |
 voicing: | ~voic    |
Ms:       | 12345 |  |

)");
}

// The F1 row has no bar, and F2 none left of its 7: a new mark of theirs would join the braid beside a mark left of the
// chart.
//   phone: | S   | i       |
//   Ms:    | 110 | 30 | 60 |
//   F1:
//   F2:          | 7
TEST_F(Charts, AnEditThatCannotBeMadeChangesNothing) {
  constexpr std::size_t kPhones = 0, kTimes = 1, kF1 = 2, kF2 = 3;
  const std::pair<std::string_view, std::function<bool(Chart&)>> refused[] = {
      {"two phones cannot be joined", [](Chart& chart) { return chart.erase(kPhones, 6, 6); }},
      {"no bar in this row", [](Chart& chart) { return chart.erase(kPhones, 0, 11); }},
      {"the chart's ends stay", [](Chart& chart) { return chart.erase(kTimes, 16, 16); }},
      {"a bar inside a text", [](Chart& chart) { return chart.insert_bar(kTimes, 3); }},
      {"a bar on a bar", [](Chart& chart) { return chart.insert_bar(kTimes, 6); }},
      {"a bar in a row without one", [](Chart& chart) { return chart.insert_bar(kF1, 8); }},
      {"a bar left of a row's first", [](Chart& chart) { return chart.insert_bar(kF2, 3); }},
      {"no duration", [](Chart& chart) { return chart.set_field(kTimes, 16, "loud"); }},
      {"no cell ends at the first bar", [](Chart& chart) { return chart.set_token_text(kPhones, 0, "u"); }},
  };
  put_numbers(Stream::F2, {7}, {m[2], m[4]});
  Chart chart({m[0], m[3]}, {{Stream::phone}, {Stream::Ms}, {Stream::F1}, {Stream::F2}});
  const std::string before = printed(chart);
  for (const auto& [why, edit] : refused) {
    SCOPED_TRACE(why);
    EXPECT_FALSE(edit(chart));
    EXPECT_EQ(show(Stream::phone) + " ; " + show(Stream::Ms) + " ; " + show(Stream::F1) + " ; " + show(Stream::F2),
              "|S|i| ; |110|30|60| ;  ; |7|");
    EXPECT_EQ(printed(chart), before);
  }
  EXPECT_EQ(reports(), "");
}

// A bar goes into every row of its stream: where the name row has room for it and a field row has text, it would cut
// the text.
TEST_F(Charts, ABarCutsNoTextOfItsStream) {
  Chart chart({m[0], m[3]}, {{Stream::phone, kVoicing}});
  const std::string before = printed(chart);
  EXPECT_EQ(before, R"(
phone:    | S     | i    |
 voicing: | ~voic | voic |

)");
  EXPECT_FALSE(chart.insert_bar(0, 4)) << "within ~voic";
  EXPECT_EQ(show(Stream::phone), "|S|i|");
  EXPECT_EQ(printed(chart), before);
  EXPECT_TRUE(chart.insert_bar(0, 7)) << "after it";
  EXPECT_EQ(show(Stream::phone), "|S||i|");

  // Nor may it part the texts of a token, which stays on one side of it: a field written anew may stand apart from
  // the name.
  make_braid();
  Chart apart({m[0], m[3]}, {{Stream::phone, kVoicing}}, {.gap = 2, .widen = true});
  EXPECT_TRUE(apart.insert_bar(1, 2));
  EXPECT_TRUE(apart.set_field(1, 5, "~voic"));
  const std::string parted = printed(apart);
  EXPECT_EQ(parted, R"(
phone:    | |S         |   i     |
 voicing: | |   ~voic  |   voic  |

)");
  EXPECT_FALSE(apart.insert_bar(1, 4)) << "between S and ~voic";
  EXPECT_EQ(show(Stream::phone), "||S|i|");
  EXPECT_EQ(printed(apart), parted);
}

// An `inp` token may be a "|", which is text like any other, and no bar.
TEST_F(Charts, ATokenThatIsABarIsText) {
  constexpr std::string_view kUnchanged = "inp: | a | | | b |";
  const std::tuple<std::function<bool(Chart&)>, bool, std::string_view, std::string_view> cases[] = {
      {[](Chart& chart) { return chart.erase(0, 6, 6); }, false, "|a|||b|", kUnchanged},
      {[](Chart& chart) { return chart.erase(0, 4, 6); }, false, "|a|||b|", kUnchanged},
      {[](Chart& chart) { return chart.set_token_text(0, 7, "c"); }, true, "|a|c|b|", "inp: | a | c | b |"},
      {[](Chart& chart) { return chart.set_field(0, 5, "c"); }, true, "|a|c|b|", "inp: | a | c | b |"},
      {[](Chart& chart) { return chart.insert_bar(0, 5); }, true, "|a||||b|", "inp: | a ||| | b |"},
  };
  for (const auto& [edit, made, braid, chart] : cases) {
    SCOPED_TRACE(braid);
    m = braid_of("a|b");
    Chart bar({m[0], m[3]}, {{Stream::inp}});
    EXPECT_EQ(edit(bar), made);
    EXPECT_EQ(show(Stream::inp), braid);
    EXPECT_EQ(printed(bar), concat('\n', chart, "\n\n"));
  }
}

// In sums, a cell of Ms spans the durations between the marks of the other rows. An edit changes the last of them.
TEST_F(Charts, AnEditOfASumChangesTheTokenBeforeTheBar) {
  constexpr std::size_t kTimes = 1;
  const std::tuple<std::function<bool(Chart&)>, std::string_view, std::string_view> cases[] = {
      {[](Chart& chart) { return chart.set_field(kTimes, 11, "50"); }, "|110|30|50|", "Ms:    | 110 | 80 |"},
      {[](Chart& chart) { return chart.set_token_text(kTimes, 9, "20"); }, "|110|30|20|", "Ms:    | 110 | 50 |"},
  };
  for (const auto& [edit, braid, sums] : cases) {
    SCOPED_TRACE(braid);
    make_braid();
    Chart chart({m[0], m[3]}, {{Stream::phone}, {Stream::Ms}}, {.time_in_sums = true});
    EXPECT_TRUE(edit(chart));
    EXPECT_EQ(show(Stream::Ms), braid);
    EXPECT_THAT(printed(chart), testing::HasSubstr(concat(sums, '\n')));
  }
}

// 400 letters, each two of them one phone with two durations. An edit that runs out of memory, as it copies the chart,
// makes a table entry, or when a new column makes every row grow, gives false with the braid and the chart as they
// were. Clearing cells takes no memory.
TEST_F(Charts, AnEditWithoutMemoryChangesNothing) {
  constexpr std::size_t kPhones = 1, kTimes = 2;
  const auto make_long_braid = [&] {
    m = braid_of(std::string(400, 'a'));
    for (std::size_t i = 0; i < 400; i += 2) {
      put_phones("S", m[i], m[i + 2]);
      put_numbers(Stream::Ms, {30, 60}, {m[i], m[i + 2]});
    }
  };
  const auto long_chart = [&] {
    return Chart({m.front(), m.back()}, {{Stream::inp}, {Stream::phone}, {Stream::Ms}}, {.show_numbers = true});
  };
  // The column of the first mark between two durations, and of the second phone's.
  const auto inner = [&](const Chart& chart) { return *chart.column_of(m[0].next(Stream::Ms)); };
  const auto second = [&](const Chart& chart) { return *chart.column_of(m[2]); };
  struct Case {
    std::string_view what;
    std::function<bool(Chart&)> edit;
    bool takes_memory;
  };
  const Case cases[] = {
      {"a new token", [&](Chart& chart) { return chart.set_token_text(kTimes, inner(chart), "-12345"); }, true},
      {"a new value", [&](Chart& chart) { return chart.set_field(kTimes, inner(chart), "-12345"); }, true},
      {"a new bar on the column of another", [&](Chart& chart) { return chart.insert_bar(kPhones, inner(chart)); },
       true},
      {"a join", [&](Chart& chart) { return chart.erase(kTimes, inner(chart), inner(chart)); }, true},
      {"a clearing", [&](Chart& chart) { return chart.erase(kTimes, 0, second(chart)); }, false},
  };
  const auto state = [&](const Chart& chart) {
    return printed(chart) + show(Stream::phone) + show(Stream::Ms) + show(Stream::inp);
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    make_long_braid();
    Chart reference = long_chart();
    ASSERT_TRUE(each.edit(reference));
    const std::string edited = state(reference);

    make_long_braid();
    Chart chart = long_chart();
    const std::string before = state(chart);
    std::size_t refusals = 0;
    for (std::size_t limit = 0; !with_allocations_up_to(limit, [&] { return each.edit(chart); });
         limit = 2 * limit + 1) {
      ++refusals;
      ASSERT_EQ(state(chart), before) << "with allocations up to " << limit << " bytes";
    }
    EXPECT_EQ(state(chart), edited);
    EXPECT_EQ(refusals > 0, each.takes_memory);
  }
  EXPECT_EQ(reports(), "");
}

TEST_F(Charts, AChartWithoutMemoryPrintsNothing) {
  const bool printed = with_allocations_up_to(1024, [&] { return chart_print(Lfile::sprout, {m[0], m[3]}, {}); });
  EXPECT_FALSE(printed);
  EXPECT_EQ(output(), "");
  const Chart chart({m[0], m[3]}, {});
  EXPECT_FALSE(with_allocations_up_to(0, [&] { return chart.print(Lfile::sprout); }));
  EXPECT_EQ(output(), "");
  EXPECT_EQ(reports(), "");
}

}  // namespace
}  // namespace narrex::test
