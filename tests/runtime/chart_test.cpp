#include "runtime/inspect/chart.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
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

  // Once the [S] has lost its first bar, the phone row has no break before the band's width, where the first band
  // would cut the number under the column of that bar: the band ends before the number, and the rows are cut there or
  // at the width.
  m = braid_of("aaaaaaaa");
  put_phones("S", m[6], m[8]);
  Chart joined({m[0], m[8]}, {{Stream::inp, 1}, {Stream::phone}}, {.show_numbers = true, .gap = 1, .widen = true});
  const std::size_t column = *joined.column_of(m[6]);
  ASSERT_TRUE(joined.erase(2, column, column));
  const std::string cut = printed(joined);
  for (const Mark mark : m) EXPECT_THAT(cut, testing::ContainsRegex(concat(" ", absolute_sync(mark), "[ \n]")));
  EXPECT_THAT(cut, testing::HasSubstr(concat("\n", std::string(17, ' '), "+---------+---------+\n")))
      << "the second band starts at the number's column";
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

  // Nor does a bar that a new text pushes on take the blank before a "|" after it.
  m = braid_of("a|");
  put_numbers(Stream::Ms, {5}, {m[0], m[1]});
  Chart pushed({m[0], m[2]}, {{Stream::inp}, {Stream::Ms}});
  EXPECT_TRUE(pushed.set_token_text(1, 3, "600"));
  EXPECT_EQ(printed(pushed), "\ninp: | a   | | |\nMs:  | 600 |    \n\n");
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

// For the random edits below: the braid as a comparison needs it. It holds the marks along the spine, each by its
// generation, which no other mark ever has, with whether its place there is nonsequential, and in each of its streams
// its right neighbour and the token between.
std::string braid_state() {
  std::string state;
  const auto append = [&](const auto& value) { state.append(reinterpret_cast<const char*>(&value), sizeof value); };
  for (SyncMark* mark = &braid.left; mark; mark = mark->spine[Direction::right]) {
    append(mark->generation);
    append(mark->nonsequential);
    for (const Stream stream : mark->present) {
      const SyncMark* const next = mark->right(stream);
      append(next ? next->generation : 0);
      if (!mark->token_follows.contains(stream)) continue;
      Token token = Mark(mark).token(stream);
      for (const std::byte byte : token.bytes()) append(byte);
    }
  }
  return state;
}

using Columns = std::vector<std::pair<Mark, std::size_t>>;

// The marks that have columns, in the order of their columns.
Columns columns_of(const Chart& chart) {
  Columns columns;
  for (SyncMark* mark = &braid.left; mark; mark = mark->spine[Direction::right]) {
    if (const std::optional<std::size_t> column = chart.column_of(Mark(mark))) {
      columns.emplace_back(Mark(mark), *column);
    }
  }
  std::ranges::sort(columns, {}, &Columns::value_type::second);
  return columns;
}

// Which columns hold bars of the stream's rows, by the chart's table: a "|" elsewhere is the text of a token.
std::vector<bool> bars_of(const Columns& columns, Stream stream) {
  std::vector<bool> bars(columns.back().second + 1);
  for (const auto& [mark, column] : columns) bars[column] = mark.in(stream);
  return bars;
}

struct Word {
  std::size_t column;
  std::string text;
  auto operator<=>(const Word&) const = default;
};

// A printed chart read back column for column, its bands side by side again: the rows without their labels, the ruler
// where it is printed, and the words under it with their columns.
struct Drawing {
  std::vector<std::string> rows;
  std::string ruler;
  std::vector<Word> numbers;
  std::vector<Word> names;
  bool overlaps = false;  // two bands that show different things in one column
};

// A band ends where its ruler does, or else its rows, and the next one starts at the first sync column from there, or
// at the width that the band had room for.
Drawing drawing_of(std::string_view printed, std::size_t rows, const Columns& columns, bool show_numbers) {
  constexpr std::size_t kBandWidth = 77;
  Drawing drawing{std::vector<std::string>(rows)};
  const auto put = [&](std::string& line, std::size_t start, std::string_view text) {
    line.resize(std::max(line.size(), start + text.size()), ' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      drawing.overlaps = drawing.overlaps || (line[start + i] != ' ' && line[start + i] != text[i]);
      line[start + i] = text[i];
    }
  };
  std::size_t start = 0;
  std::vector<std::string> band;
  const auto read_band = [&] {
    if (band.size() < rows) return;
    std::size_t label = 0;
    for (std::size_t row = 0; row < rows; ++row) label = std::max(label, band[row].find(':') + 2);
    std::size_t end = start;
    std::vector<Word>* notes = nullptr;
    for (std::size_t each = 0; each < band.size(); ++each) {
      const std::string_view text = std::string_view(band[each]).substr(std::min(label, band[each].size()));
      if (each < rows) {
        put(drawing.rows[each], start, text);
        end = start + text.size();
      } else if (text.find_first_not_of("+-") == std::string_view::npos) {
        put(drawing.ruler, start, text);
        end = start + text.size();
        notes = notes || !show_numbers ? &drawing.names : &drawing.numbers;
      } else {
        for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;) {
          const std::size_t word_end = std::min(text.find(' ', at), text.size());
          notes->push_back({start + at, std::string(text.substr(at, word_end - at))});
          at = text.find_first_not_of(' ', word_end);
        }
      }
    }
    const auto next = std::ranges::find_if(columns, [&](const auto& each) { return each.second >= end; });
    start = std::min(next == columns.end() ? end : next->second, start + kBandWidth - label);
    band.clear();
  };
  std::istringstream lines{std::string(printed)};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      read_band();
    } else {
      band.push_back(line);
    }
  }
  std::ranges::sort(drawing.numbers);
  std::ranges::sort(drawing.names);
  return drawing;
}

// A bar or a text of a row, over the columns [from, to).
struct Piece {
  bool bar;
  std::size_t from;
  std::size_t to;
};

// A quoted blank, "' '", is text.
std::vector<Piece> pieces_of(std::string_view row, const std::vector<bool>& bars) {
  std::vector<Piece> pieces;
  for (std::size_t at = 0; at < row.size(); ++at) {
    const bool bar = at < bars.size() && bars[at] && row[at] == '|';
    const bool quoted = at > 0 && at + 1 < row.size() && row.substr(at - 1, 3) == "' '";
    if (!bar && row[at] == ' ' && !quoted) continue;
    if (!bar && !pieces.empty() && !pieces.back().bar && pieces.back().to == at) {
      ++pieces.back().to;
    } else {
      pieces.push_back({bar, at, at + 1});
    }
  }
  return pieces;
}

// The bars and texts of a row, blanks aside: a run of them counts, as one, only between two texts.
std::string shown_in(std::string_view row, const std::vector<Piece>& pieces) {
  std::string shown;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0 && !pieces[i].bar && !pieces[i - 1].bar) shown += ' ';
    shown += row.substr(pieces[i].from, pieces[i].to - pieces[i].from);
  }
  return shown;
}

// The blanks that the layout keeps in a row, the chart's edges counting as bars: after a bar before a text one, or none
// where the lead is none, since a bar that a push has moved on keeps that one; after a text before a bar, the gap.
// Only a bar put in by an edit may stand right beside a text, as it goes into a blank column wherever that is.
enum class Blanks : std::uint8_t { after_a_bar, after_a_text };

bool blanks_hold(Blanks which, std::vector<Piece> pieces, std::size_t width, const ChartOptions& options,
                 const std::function<bool(std::size_t)>& put_in) {
  if (pieces.empty() || !pieces.front().bar || pieces.front().from > 0) pieces.insert(pieces.begin(), {true, 0, 1});
  if (!pieces.back().bar || pieces.back().to < width) pieces.push_back({true, width - 1, width});
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const Piece& left = pieces[i - 1];
    const Piece& right = pieces[i];
    std::size_t blanks = 0;
    if (which == Blanks::after_a_bar && left.bar && !right.bar && !put_in(left.from)) {
      blanks = std::min<std::size_t>(1, options.gap + (options.widen && left.from > 0));
    } else if (which == Blanks::after_a_text && !left.bar && right.bar && !put_in(right.from)) {
      blanks = options.gap;
    }
    if (right.from < left.to + blanks) return false;
  }
  return true;
}

// The columns of a row where what it shows begins or ends, and those beside them.
std::vector<std::size_t> edges_of(std::string_view line) {
  std::vector<std::size_t> edges;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const bool blank_beside = at == 0 || line[at - 1] == ' ' || at + 1 == line.size() || line[at + 1] == ' ';
    if (line[at] == ' ' || !blank_beside) continue;
    if (at > 0) edges.push_back(at - 1);
    edges.push_back(at);
    edges.push_back(at + 1);
  }
  return edges;
}

// Whether the texts of a row stand where they stood, but for at most `opened` blank columns put in. Its bars may move:
// a mark that another stream shares can be pushed on.
bool texts_stay(std::string_view row_before, std::string_view row_after, std::size_t opened) {
  std::string before(row_before);
  std::string after(row_after);
  std::ranges::replace(before, '|', ' ');
  std::ranges::replace(after, '|', ' ');
  std::size_t at = 0;
  for (const char c : before) {
    while (at < after.size() && after[at] != c && after[at] == ' ' && opened > 0) {
      ++at;
      --opened;
    }
    if (at == after.size() || after[at] != c) return false;
    ++at;
  }
  return after.find_first_not_of(' ', at) == std::string_view::npos;
}

struct Random {
  std::size_t pick(std::size_t n) { return engine() % n; }
  auto any(const auto& items) { return items[pick(std::size(items))]; }
  std::mt19937_64 engine;
};

// A chart of two or three letters with phones over runs of them, one to three durations in each run and some F1
// values: its rows of names and fields, gap, widening, numbers, names and sums chosen at random.
struct RandomChart {
  explicit RandomChart(Random& random) {
    const std::size_t length = 2 + random.pick(2);
    std::string letters;
    for (std::size_t i = 0; i < length; ++i) letters += random.any(std::string_view("abc"));
    const std::vector<Mark> m = braid_of(letters);
    const auto duration = [&] {
      return static_cast<int>(random.pick(random.any(std::array<std::size_t, 3>{10, 100, 1000})));
    };
    for (std::size_t i = 0; i < length;) {
      const std::size_t run = std::min(length - i, 1 + random.pick(2));
      if (random.pick(4) > 0) put_phones(random.any(std::array<std::string_view, 3>{"S", "i", "t"}), m[i], m[i + run]);
      std::vector<int> durations{random.pick(6) == 0 ? kUndefinedInt : duration()};
      for (std::size_t more = random.pick(3); more > 0; --more) durations.push_back(duration());
      put_numbers(Stream::Ms, durations, {m[i], m[i + run]});
      i += run;
    }
    for (std::size_t values = random.pick(4); values > 0; --values) {
      const std::size_t from = random.pick(length);
      put_numbers(Stream::F1, {duration()}, {m[from], m[from + 1 + random.pick(length - from)]});
    }

    if (random.pick(2) == 0) selection.push_back({Stream::inp});
    if (random.pick(3) == 0) selection.push_back({Stream::inp, 1});
    if (random.pick(6) > 0) selection.push_back({Stream::phone});
    if (random.pick(4) > 0) selection.push_back({Stream::phone, kVoicing});
    if (random.pick(6) > 0) selection.push_back({Stream::Ms});
    if (random.pick(3) == 0) selection.push_back({Stream::F1});
    if (selection.empty()) selection.push_back({Stream::phone});
    for (const StreamField each : selection) {  // a stream's name row comes first, whether it is chosen or not
      if (rows.empty() || rows.back().stream != each.stream) rows.push_back({each.stream});
      if (each.field != kNameField) rows.push_back(each);
    }
    options.show_numbers = random.pick(2) == 0;
    options.time_in_sums = random.pick(3) == 0;
    options.gap = random.any(std::array<std::size_t, 4>{0, 1, 2, 2});
    options.widen = random.pick(4) > 0;
    if (random.pick(3) == 0) options.names = {{"onset", random.any(m)}, {"coda", random.any(m)}};
    std::vector<Mark> ends{vbraid_left()};
    ends.insert(ends.end(), m.begin(), m.end());
    ends.push_back(vbraid_right());
    const std::size_t first = random.pick(3) == 0 ? 1 : random.pick(ends.size() - 1);
    span = {ends[first], ends[first + 1 + random.pick(ends.size() - first - 1)]};
  }

  Chart chart() const { return Chart(span, selection, options); }

  // In sums a chart laid out afresh gives an `Ms` mark a column only where another row has the mark or a GAP borders
  // it, while an edit keeps the column of a mark that has left the other rows, and draws a bar put into `Ms`.
  bool shows_a_mark_of_ms_alone(const Columns& columns) const {
    StreamSet others;
    for (const StreamField each : rows) others |= StreamSet(each.stream) - Stream::Ms;
    return options.time_in_sums && std::ranges::any_of(columns, [&](const auto& shown) {
             const Mark mark = shown.first;
             return mark.in(Stream::Ms) && !mark.streams().meets(others) && !mark.gap_follows(Stream::Ms) &&
                    !mark.prev(Stream::Ms).gap_follows(Stream::Ms) && mark != span.left && mark != span.right;
           });
  }

  Span span;
  Selection selection;
  std::vector<StreamField> rows;  // as the chart shows them
  ChartOptions options;
};

struct Edit {
  enum Kind : std::uint8_t { join, clear, bar, token, field };

  bool apply(Chart& chart) const {
    switch (kind) {
      case join: return chart.erase(row, from, from);
      case clear: return chart.erase(row, from, to);
      case bar: return chart.insert_bar(row, from);
      case token: return chart.set_token_text(row, from, text);
      case field: return chart.set_field(row, from, text);
    }
    return false;
  }

  friend std::ostream& operator<<(std::ostream& out, const Edit& edit) {
    out << std::array{"erase", "erase", "insert_bar", "set_token_text", "set_field"}[edit.kind] << '(' << edit.row
        << ", " << edit.from;
    if (edit.kind == join || edit.kind == clear) out << ", " << (edit.kind == join ? edit.from : edit.to);
    if (edit.kind == token || edit.kind == field) out << ", \"" << edit.text << '"';
    return out << ')';
  }

  Kind kind;
  std::size_t row;
  std::size_t from;
  std::size_t to;
  std::string text;
};

// Texts that a field may take or not.
std::string_view text_for(Random& random, StreamField shows) {
  constexpr std::string_view kLetters[] = {"a", "b", "|", " ", "bc"};
  constexpr std::string_view kTypes[] = {"letter", "punct", "x"};
  constexpr std::string_view kPhones[] = {"S", "i", "t", "%"};
  constexpr std::string_view kVoicings[] = {"voic", "~voic", "x"};
  constexpr std::string_view kNumbers[] = {"7", "90", "600", "-1234", "12345", "loud"};
  if (shows.stream == Stream::inp) return shows.field == kNameField ? random.any(kLetters) : random.any(kTypes);
  if (shows.stream == Stream::phone) return shows.field == kNameField ? random.any(kPhones) : random.any(kVoicings);
  return random.any(kNumbers);
}

// Most edits follow on from the last one that was made, as when a cell is worked on: in a row of its stream, in the
// cell around its column or either cell beside it where that is a bar, often where something that the row shows begins
// or ends, and half of them fill a cell that the last one opened or open one in a cell that it filled. The others go
// anywhere: to the ruler or past it, to the last column or past it, to such an edge of a row, or to any column. A join
// names a bar, and a clearing runs to a later one, most of the time.
class RandomEdits {
 public:
  RandomEdits(Random& random, const RandomChart& chart) : random_(random), chart_(chart) {}

  Edit next(const Columns& columns, const Drawing& drawing) {
    const std::vector<StreamField>& rows = chart_.rows;
    const bool follows = last_ && random_.pick(10) > 0;
    Edit edit{random_.any(std::array{Edit::join, Edit::clear, Edit::bar, Edit::bar, Edit::bar, Edit::token, Edit::token,
                                     Edit::field, Edit::field, Edit::field})};
    if (follows && random_.pick(2) == 0) {
      edit.kind = last_->kind == Edit::bar ? random_.any(std::array{Edit::token, Edit::field, Edit::field})
                  : last_->kind == Edit::token || last_->kind == Edit::field ? Edit::bar
                                                                             : Edit::token;
    }
    edit.row = random_.pick(10) == 0 ? rows.size() + random_.pick(2) : random_.pick(rows.size());
    if (follows) {
      std::size_t first = last_->row;
      while (first > 0 && rows[first - 1].stream == rows[last_->row].stream) --first;
      std::size_t end = last_->row + 1;
      while (end < rows.size() && rows[end].stream == rows[last_->row].stream) ++end;
      edit.row = first + random_.pick(end - first);
    }
    const StreamField shows = edit.row < rows.size() ? rows[edit.row] : StreamField{Stream::Ms};
    const std::size_t width = columns.back().second + 1;
    std::vector<std::size_t> bars;
    for (const auto& [mark, column] : columns) {
      if (mark.in(shows.stream)) bars.push_back(column);
    }
    std::vector<std::size_t> edges =
        edit.row < rows.size() ? edges_of(drawing.rows[edit.row]) : std::vector<std::size_t>{};
    if (follows) {
      std::size_t left = 0;
      std::size_t right = width - 1;
      for (const std::size_t bar : bars) {
        if (bar < last_->from) left = bar;
        if (bar > last_->from && bar < right) right = bar;
      }
      std::erase_if(edges, [&](std::size_t edge) { return edge < left || edge > right; });
      edit.from = edges.empty() || random_.pick(2) == 0 ? left + random_.pick(right - left + 1) : random_.any(edges);
    } else {
      const std::size_t choice = random_.pick(10);
      edit.from = choice == 0   ? width - 1
                  : choice == 1 ? width + random_.pick(3)
                  : choice < 7  ? (edges.empty() ? 0 : random_.any(edges))
                                : random_.pick(width);
    }
    if (edit.kind == Edit::join && !bars.empty() && random_.pick(4) > 0) edit.from = random_.any(bars);
    edit.to = bars.empty() || random_.pick(4) == 0 ? random_.pick(width + 1) : random_.any(bars);
    if (edit.kind == Edit::clear && !bars.empty() && random_.pick(4) > 0) {
      edit.from = random_.any(bars);
      if (edit.from > edit.to) std::swap(edit.from, edit.to);
    }
    edit.text = text_for(random_, shows);
    return edit;
  }

  void made(const Edit& edit) { last_ = edit; }

 private:
  Random& random_;
  const RandomChart& chart_;
  std::optional<Edit> last_;
};

// Random edits on random charts, with hostile rows and columns among them. After each edit every invariant of the
// table holds. While a chart of sums shows an `Ms` mark that one laid out afresh leaves out (see above), its `Ms` row
// is not compared with that one's.
TEST_F(Charts, RandomEditsKeepTheChartInStepWithTheBraid) {
  const auto random_edits = [&](std::uint64_t seed, std::size_t charts, std::size_t edits_a_chart) {
    Random random{std::mt19937_64(seed)};
    // What an edit may change, and what the invariants read.
    struct Seen {
      std::string braid;
      std::string printed;
      Columns columns;
      Drawing drawing;
      std::size_t width() const { return columns.back().second + 1; }
    };
    for (std::size_t trial = 0; trial < charts; ++trial) {
      const RandomChart making(random);
      Chart chart = making.chart();
      const std::vector<StreamField>& rows = making.rows;
      const ChartOptions& options = making.options;
      const auto seen = [&](const Chart& shown) {
        std::string text = printed(shown);
        Columns columns = columns_of(shown);
        Drawing drawing = drawing_of(text, rows.size(), columns, options.show_numbers);
        return Seen{braid_state(), std::move(text), std::move(columns), std::move(drawing)};
      };
      const auto lead = [&](std::size_t bar) { return options.gap + (options.widen && bar > 0); };
      if (!vcheck_braid()) return false;
      RandomEdits edits(random, making);
      std::vector<std::uint64_t> put_in;  // the generations of the marks that edits have made
      Seen before = seen(chart);
      for (std::size_t count = 0; count < edits_a_chart; ++count) {
        const Edit edit = edits.next(before.columns, before.drawing);
        const Stream stream = edit.row < rows.size() ? rows[edit.row].stream : Stream::Ms;
        // The cell that the edit names: its bars before it, where the row's edges count as bars, and the mark of its
        // left one, up to which every column stays as it is.
        const std::vector<bool> bars_before =
            edit.row < rows.size() ? bars_of(before.columns, stream) : std::vector<bool>(before.width());
        const std::size_t leftmost = std::min(edit.from, edit.kind == Edit::clear ? edit.to : edit.from);
        std::size_t left_bar = 0;
        for (std::size_t column = 0; column < std::min(leftmost, before.width()); ++column) {
          if (bars_before[column]) left_bar = column;
        }
        Mark left_mark;
        for (const auto& [mark, column] : before.columns) {
          if (column == left_bar && bars_before[column]) left_mark = mark;
        }

        const bool made = edit.apply(chart);
        const Seen after = seen(chart);
        if (made) {
          edits.made(edit);
          for (const auto& [mark, column] : after.columns) {
            if (std::ranges::find(before.columns, mark, &Columns::value_type::first) == before.columns.end()) {
              put_in.push_back(mark.node()->generation);
            }
          }
        }
        // A refused edit leaves the chart as the last comparison found it.
        std::string afresh_printed;
        Drawing afresh;
        Columns afresh_columns;
        if (made) {
          const Chart laid_out = making.chart();
          afresh_printed = printed(laid_out);
          afresh_columns = columns_of(laid_out);
          afresh = drawing_of(afresh_printed, rows.size(), afresh_columns, options.show_numbers);
        }
        const bool ms_differs = making.shows_a_mark_of_ms_alone(after.columns);
        const auto put_in_at = [&](std::size_t column) {
          return std::ranges::any_of(after.columns, [&](const auto& each) {
            return each.second == column && std::ranges::find(put_in, each.first.node()->generation) != put_in.end();
          });
        };
        // The rows that the edit wrote a text in anew, whose text stands the lead after the cell's left bar: every row
        // of the stream for a new token, the row for a new value, and after a join those that show neither of the two
        // texts.
        const auto rewritten = [&](std::size_t row, std::string_view text) {
          if (!made || edit.row >= rows.size() || rows[row].stream != stream) return false;
          if (edit.kind == Edit::token) return true;
          if (edit.kind == Edit::field) return row == edit.row;
          if (edit.kind != Edit::join) return false;
          const std::string& old = before.drawing.rows[row];
          std::size_t joined_end = edit.from + 1;
          while (joined_end + 1 < before.width() && !bars_before[joined_end]) ++joined_end;
          return std::ranges::none_of(pieces_of(old, bars_before), [&](const Piece& piece) {
            return !piece.bar && piece.from > left_bar && piece.to <= joined_end &&
                   std::string_view(old).substr(piece.from, piece.to - piece.from) == text;
          });
        };

        const auto blanks_in_rows = [&](Blanks which) {
          for (std::size_t each = 0; each < rows.size(); ++each) {
            const std::vector<Piece> pieces =
                pieces_of(after.drawing.rows[each], bars_of(after.columns, rows[each].stream));
            if (!blanks_hold(which, pieces, after.width(), options, put_in_at)) return false;
          }
          return true;
        };

        const std::pair<std::string_view, std::function<bool()>> invariants[] = {
            {"the braid holds together, as it did before an edit that left it as it was",
             [&] { return after.braid == before.braid || vcheck_braid(); }},
            {"nothing is reported", [&] { return reports().empty(); }},
            {"a refused edit changes neither the braid nor the chart",
             [&] {
               return made || (after.braid == before.braid && after.printed == before.printed &&
                               after.columns == before.columns);
             }},
            {"the bands read as one chart, with rows as wide as it",
             [&] {
               return !after.drawing.overlaps && std::ranges::all_of(after.drawing.rows, [&](const std::string& row) {
                 return row.size() == after.width();
               });
             }},
            {"every mark keeps its column up to the cell edited, and its place among the others after it",
             [&] {
               std::optional<std::size_t> last;
               for (const auto& [mark, old] : before.columns) {
                 const std::optional<std::size_t> column = chart.column_of(mark);
                 if (!column) continue;  // the edit took it out
                 if (*column < old || (old <= left_bar && *column != old) || (last && *column <= *last)) return false;
                 last = column;
               }
               return true;
             }},
            {"each row has a bar at the column of each mark of its stream, and the ruler a plus sign at every column",
             [&] {
               for (std::size_t each = 0; each < rows.size(); ++each) {
                 const std::vector<bool> bars = bars_of(after.columns, rows[each].stream);
                 for (std::size_t column = 0; column < bars.size(); ++column) {
                   if (bars[column] && after.drawing.rows[each][column] != '|') return false;
                 }
               }
               // Names whose marks have lost their columns may leave a ruler over nothing.
               const bool notes =
                   options.show_numbers || std::ranges::any_of(options.names, [&](const NamedMark& each) {
                     return chart.column_of(each.mark).has_value();
                   });
               if (after.drawing.ruler.empty()) return !notes;
               std::string ruler(after.width(), '-');
               for (const auto& [mark, column] : after.columns) ruler[column] = '+';
               return after.drawing.ruler == ruler;
             }},
            {"the texts of other streams stand where they stood, but for the columns that the edit opens",
             [&] {
               for (std::size_t each = 0; each < rows.size(); ++each) {
                 if (edit.row < rows.size() && rows[each].stream == stream) continue;
                 if (!texts_stay(before.drawing.rows[each], after.drawing.rows[each], after.width() - before.width())) {
                   return false;
                 }
               }
               return true;
             }},
            {"each row shows the bars and texts of a chart laid out afresh",
             [&] {
               for (std::size_t each = 0; made && each < rows.size(); ++each) {
                 if (ms_differs && rows[each].stream == Stream::Ms) continue;
                 const std::string& now = after.drawing.rows[each];
                 const std::string& fresh = afresh.rows[each];
                 if (shown_in(now, pieces_of(now, bars_of(after.columns, rows[each].stream))) !=
                     shown_in(fresh, pieces_of(fresh, bars_of(afresh_columns, rows[each].stream)))) {
                   return false;
                 }
               }
               return true;
             }},
            {"a bar keeps a blank before the text after it", [&] { return blanks_in_rows(Blanks::after_a_bar); }},
            {"a text keeps the gap before the bar after it", [&] { return blanks_in_rows(Blanks::after_a_text); }},
            {"a text written anew stands the lead after the bar of its cell",
             [&] {
               const std::size_t bar = left_mark ? chart.column_of(left_mark).value_or(0) : 0;
               for (std::size_t each = 0; each < rows.size(); ++each) {
                 const std::string& row = after.drawing.rows[each];
                 const std::vector<Piece> pieces = pieces_of(row, bars_of(after.columns, rows[each].stream));
                 const auto first = std::ranges::find_if(pieces, [&](const Piece& piece) { return piece.from > bar; });
                 if (first == pieces.end() || first->bar) continue;
                 const std::string_view text = std::string_view(row).substr(first->from, first->to - first->from);
                 if (rewritten(each, text) && first->from != bar + 1 + lead(bar)) return false;
               }
               return true;
             }},
            {"the numbers and names stand under the columns of their marks",
             [&] {
               std::vector<Word> numbers;
               for (const auto& [mark, column] : after.columns) {
                 if (options.show_numbers) numbers.push_back({column, concat(absolute_sync(mark))});
               }
               std::vector<Word> names;
               for (const auto& [name, mark] : options.names) {
                 if (const std::optional<std::size_t> column = chart.column_of(mark)) names.push_back({*column, name});
               }
               std::ranges::sort(numbers);
               std::ranges::sort(names);
               return after.drawing.numbers == numbers && after.drawing.names == names;
             }},
        };
        for (const auto& [invariant, holds] : invariants) {
          if (holds()) continue;
          ADD_FAILURE() << invariant << ": " << edit << " on chart " << trial << " of seed " << seed << ", which gave "
                        << made << "\nbefore" << before.printed << "after" << after.printed << "laid out afresh"
                        << afresh_printed;
          return false;
        }
        before = after;
      }
    }
    return true;
  };
  // Most charts take a few dozen edits; a few take so many that they span several bands.
  EXPECT_TRUE(random_edits(13, 80, 30));
  EXPECT_TRUE(random_edits(14, 6, 100));
  EXPECT_TRUE(random_edits(15, 1, 500));
}

}  // namespace
}  // namespace narrex::test
