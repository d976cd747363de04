#include "runtime/inspect/chart.h"

#include <sstream>

#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"

namespace narrex::test {
namespace {

constexpr std::size_t kVoicing = 2;

class Charts : public IoTest {
 protected:
  Charts() : m(braid_of("she ")) {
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

TEST_F(Charts, EditingChangesTheBraidAndKeepsTheChartInStep) {
  Chart chart({m[0], m[3]}, {{Stream::phone, kVoicing}, {Stream::Ms}});
  const auto column = [&](Mark mark) { return chart.column_of(mark).value(); };
  constexpr std::size_t kPhones = 0, kVoicings = 1, kTime = 2;
  const Mark inner = m[2].next(Stream::Ms);
  EXPECT_EQ(chart.sync_at(column(inner) + 1), inner);
  EXPECT_EQ(chart.sync_by_number(absolute_sync(inner)), inner);

  EXPECT_FALSE(chart.erase(kPhones, column(m[2]), column(m[2]))) << "two phones cannot be joined";
  EXPECT_FALSE(chart.erase(kPhones, 0, column(inner))) << "no bar in this row";
  EXPECT_FALSE(chart.insert_bar(kTime, 3)) << "inside a text";
  EXPECT_FALSE(chart.set_field(kVoicings, 2, "loud"));

  EXPECT_TRUE(chart.erase(kTime, column(inner), column(inner)));
  EXPECT_TRUE(chart.erase(kTime, 0, column(m[2])));
  EXPECT_TRUE(chart.set_token_text(kPhones, column(m[3]), "u"));
  EXPECT_TRUE(chart.set_field(kVoicings, 2, "v"));
  EXPECT_TRUE(chart.insert_bar(kTime, column(m[3]) - 1));
  EXPECT_EQ(printed(chart), R"(
phone:    | S    | u    |
 voicing: | voic | voic |
Ms:       |      | 90 | |

)");
  EXPECT_EQ(reports(), "");
}

}  // namespace
}  // namespace narrex::test
