#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"
#include "runtime/machine/scanning.h"
#include "runtime/machine/value.h"

namespace narrex::test {
namespace {

TEST(Loops, LandOnMarksTokensOrRuns) {
  const auto m = braid_with_runs("a..b.cd");
  struct Case {
    std::size_t from;
    Direction direction;
    LoopStep step;
    Mark bound;
    const char* visited;  // indices of m; 8 for a sentinel
  };
  for (const Case& c : {Case{4, Direction::right, LoopStep::mark, {}, "5678"},
                        {0, Direction::right, LoopStep::mark, m[3], "12"},
                        {0, Direction::right, LoopStep::token, {}, "1467"},
                        {0, Direction::right, LoopStep::token, m[5], "14"},
                        {0, Direction::right, LoopStep::run, {}, "356"},
                        {0, Direction::right, LoopStep::run, m[4], "3"},
                        {7, Direction::left, LoopStep::token, {}, "6530"},
                        {7, Direction::left, LoopStep::run, {}, "641"}}) {
    std::string visited;
    Mark at = m[c.from];
    while ((at = vloop(at, Stream::inp, c.direction, c.step, c.bound))) {
      visited += std::to_string(std::ranges::find(m, at) - m.begin());
    }
    EXPECT_EQ(visited, c.visited);
  }
  EXPECT_FALSE(vloop(m[0], Stream::phone, Direction::right, LoopStep::mark));
}

TEST(OldScans, TheMarkBitFencesAScanUnlessItIsExcused) {
  const auto m = braid_with_runs("...a");
  vmark_sync(Stream::word, m[1]);
  ScanCursor fenced{.mark = m[0]};
  ContextStreams context{.streams = Stream::word};
  EXPECT_FALSE(vstep_token(fenced, context));
  EXPECT_EQ(fenced.mark, m[1]);
  EXPECT_TRUE(vscan_marked(fenced, context, Stream::word));
  EXPECT_TRUE(vstep_token(fenced, context));

  vmark_sync(Stream::morph, m[2]);
  ScanCursor seeking{.mark = m[0]};
  ContextStreams none;
  EXPECT_TRUE(vscan_marked(seeking, none, Stream::morph));
  EXPECT_EQ(seeking.mark, m[2]);
  vunmark_sync(Stream::morph, m[2]);
  EXPECT_FALSE(vscan_marked(seeking, none, Stream::morph));
}

TEST(OldScans, SeekATime) {
  const auto m = braid_with_runs("..ab");
  put_numbers(Stream::Ms, {40}, {m[0], m[2]});
  put_numbers(Stream::Ms, {60}, {m[2], m[3]});
  ScanCursor cursor{.mark = m[0]};
  ContextStreams context;
  EXPECT_FALSE(vscan_to_time(cursor, context, {m[0], 30}));
  EXPECT_TRUE(vscan_to_time(cursor, context, {m[0], 40}));
  EXPECT_EQ(cursor.mark, m[2]);
  EXPECT_FALSE(vscan_to_time(cursor, context, {m[0], 100}));
}

}  // namespace
}  // namespace narrex::test
