/*
 * Checks how the value of a track is worked out at a point in time, from the marks around the
 * point up to tables printed frame by frame. Each test starts from the small braid drawn below,
 * where Ms carries the time and the other streams carry targets. The first tests ask for single
 * values, marks and durations; the later ones run tables and read them back through the fixture.
 * The last one works on the global settings and the machine, which it clears before use.
 */
#include "runtime/inspect/generation.h"

#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"
#include "runtime/machine/rule_globals.h"

namespace narrex::test {
namespace {

using testing::HasSubstr;

class Generation : public IoTest {
 protected:
  //  ms  0     20      60     80    93
  //  F1  | 100 |       | 200  | 301 |
  //  AV  |      60            |  0  |
  //  F2        | 900   |
  Generation() : m(braid_of("abcd")) {
    const int durations[] = {20, 40, 20, 13};
    for (std::size_t i = 0; i < std::size(durations); ++i) put_numbers(Stream::Ms, {durations[i]}, {m[i], m[i + 1]});
    put_numbers(Stream::F1, {100}, {m[0], m[1]});
    put_numbers(Stream::F1, {200}, {m[2], m[3]});
    put_numbers(Stream::F1, {301}, {m[3], m[4]});
    put_numbers(Stream::AV, {60}, {m[0], m[3]});
    put_numbers(Stream::AV, {0}, {m[3], m[4]});
    put_numbers(Stream::F2, {900}, {m[1], m[2]});
  }

  std::vector<Mark> m;
  // With extra_column 1 the duration of the frame is printed after the first parameter: F1,
  // duration, AV.
  GenerationSettings settings{.frame_ms = 10,
                              .time_stream = Stream::Ms,
                              .parameters = Selection{{Stream::F1}, {Stream::AV}},
                              .extra_column = 1};
};

TEST_F(Generation, AValueHoldsOnATargetAndMovesBetweenTwo) {
  EXPECT_EQ(val_span({m[0], 5}, {Stream::F1}), 100);
  // 30 ms is a quarter of the way from m1 at 20 to m2 at 60, so 100 + 100 * 10 / 40 = 125. One
  // millisecond before m2 the ramp stands at 197.5, and the fraction is dropped.
  EXPECT_EQ(val_span({m[0], 30}, {Stream::F1}), 125);
  EXPECT_EQ(val_span({m[2], -1}, {Stream::F1}), 197);
  EXPECT_EQ(val_span(m[2], {Stream::F1}), 200);
  EXPECT_EQ(val_span(m[2], {Stream::F2}), 900) << "the very end of the last target";

  // F1 steps from 200 to 301 at m3, and the mean 250.5 gives 250. AV steps from 60 to 0 there and
  // gives 0, not the mean of 30.
  EXPECT_EQ(val_span(m[3], {Stream::F1}), 250);
  EXPECT_EQ(val_span(m[3], {Stream::F1}, AtStep::earlier), 200);
  EXPECT_EQ(val_span(m[3], {Stream::AV}), 0);

  // A target at 40 ms splits the ramp: 30 ms is now halfway from 100 at m1 to 700 at 40, which
  // gives 400.
  put_numbers(Stream::F1, {700}, range_at({m[1], 20}, Stream::F1, AtRange::whole_run));
  EXPECT_EQ(val_span({m[1], 10}, {Stream::F1}), 400);
  EXPECT_EQ(val_span({m[1], 20}, {Stream::F1}), 700) << "a target of no duration";
  EXPECT_EQ(reports(), "");
}

TEST_F(Generation, WhatHasNoValueIsReported) {
  put_numbers(Stream::F3, {1, 2}, {m[0], m[1]});
  vinsert_value(Stream::F3, range_2pt({m[1], m[2]}, Stream::F3), kUndefinedInt);
  struct Case {
    TimeValue point;
    Stream track;
    const char* report;
  };
  // The first two points lie after and before the only target of F2. m4 is the right end of the
  // braid, whose number is 2, and an unset mark has the number -1; hence the texts of the last two
  // reports.
  for (const Case& c : {Case{{m[2], 1}, Stream::F2, "The value of F2 at (Ms "},
                        {m[0], Stream::F2, "+0) is undefined"},
                        {{m[0], 1}, Stream::F4, "The value of F4 is undefined--there are no targets"},
                        {{m[0], 1}, Stream::F3, "There are inconsistent targets (1 ~= 2) in stream F3"},
                        {{m[1], 1}, Stream::F3, "Stream F3 contains a GAP"},
                        {{m[4], 1}, Stream::F1, "The time expression (2+1) falls outside the braid"},
                        {Mark(), Stream::F1, "The base time expression (-1+0) is invalid"}}) {
    EXPECT_EQ(val_span(c.point, {c.track}), std::nullopt);
    EXPECT_THAT(reports(), HasSubstr(c.report));
  }
  EXPECT_THROW(val_v(m[0], {Stream::F4}), RuleAbort);
}

TEST_F(Generation, ARampSaysSoAndATableCanGiveTheMarksAroundThePoint) {
  struct Case {
    TimeValue point;
    int value;
    bool interpolated;
  };
  for (const Case& c : {Case{{m[0], 30}, 125, true}, {{m[0], 5}, 100, false}, {m[3], 250, false}}) {
    TimeValue point = c.point;
    const Evaluation result = veval_tv(point);
    TrackState alone{.bracket = bracket_around(point, result, Stream::F1), .direct = true};
    const TrackValue found = val(point, {Stream::F1}, AtStep::mean, alone);
    EXPECT_EQ(found.value, c.value);
    EXPECT_EQ(found.interpolated, c.interpolated);
    EXPECT_EQ(val_span(c.point, {Stream::F1}), c.value);
  }

  // One state serves both calls, as it would in a table. Its bracket decides which targets count:
  // m2 + 5 has 200 of its own, but from m0 to m1 the answer is 100.
  TrackState table;
  table.bracket = {m[0], m[1]};
  EXPECT_EQ(val({m[2], 5}, {Stream::F1}, AtStep::mean, table).value, 100) << "the table's marks, not the point's";
  table.bracket = {m[1], m[2]};
  EXPECT_EQ(val({m[1], 10}, {Stream::F1}, AtStep::mean, table).value, 125);
  EXPECT_EQ(table.between_targets.left, m[1]);
  EXPECT_EQ(table.between_targets.right, m[2]);
  EXPECT_EQ(table.between_targets.ms, 40);
  EXPECT_EQ(table.since_left.ms, 0) << "from a mark to the same mark";
  EXPECT_EQ(reports(), "");
}

TEST_F(Generation, TheMarksOfATrackAreFoundAlongTheTimeStream) {
  vinsert_value(Stream::Ms, {m[2], m[3]}, 0);  // m2 and m3 now share a time
  // AV has only the marks m0, m3 and m4, so the search from m2 passes m1 and ends at m0. With m1
  // as the floor it ends there, although m1 is not in AV.
  EXPECT_EQ(vleft_sync_in(m[2], Stream::AV, Stream::Ms), m[0]);
  EXPECT_EQ(vleft_sync_in(m[3], Stream::AV, Stream::Ms), m[3]) << "the mark itself first";
  EXPECT_EQ(vleft_sync_in(m[2], Stream::AV, Stream::Ms, m[1]), m[1]) << "no further than the floor";
  EXPECT_EQ(vright_sync_in(m[1], Stream::AV, Stream::Ms), m[3]);
  EXPECT_EQ(vright_sync_in(m[1], Stream::F2, Stream::Ms), m[1]);

  struct Case {
    Mark start;
    Stream track;
    Direction side;
    Mark found;
  };
  // Only marks at the same time count. m2 and m3 are 0 ms apart, so one can stand in for the
  // other; where no such mark is in the track, the start itself comes back.
  for (const Case& c : {Case{m[2], Stream::AV, Direction::right, m[3]},
                        {m[3], Stream::F2, Direction::left, m[2]},
                        {m[2], Stream::F3, Direction::right, m[2]},
                        {m[1], Stream::AV, Direction::right, m[1]},
                        {m[3], Stream::AV, Direction::left, m[3]}}) {
    EXPECT_EQ(vtime_sync_in(c.start, c.track, c.side), c.found) << absolute_sync(c.start) << vstream_name(c.track);
  }
}

TEST_F(Generation, TheMarksAroundAPointAreFoundAlongTheTimeStreamOrFollowedByATable) {
  const Mark untimed = vinsert_sync(Stream::F1, m[1], Direction::right);  // in F1 alone, between m1 and m2
  struct Case {
    TimeValue point;
    Stream track;
    Span known;
    Mark floor;
    Span found;
  };
  // The first five cases know no bracket and search along Ms, so F1 at 30 ms gets m2 and passes
  // over the untimed mark. The last three hand over the bracket of an earlier point: it is kept
  // while its right mark is still ahead, as with m4, and otherwise moves on to the next mark of
  // the track itself, timed or not.
  for (const Case& c : {Case{{m[0], 30}, Stream::AV, {}, {}, {m[0], m[3]}},
                        {{m[0], 30}, Stream::F1, {}, {}, {m[1], m[2]}},
                        {{m[2], -5}, Stream::F2, {}, {}, {m[1], m[2]}},
                        {m[3], Stream::AV, {}, {}, {m[3], m[3]}},
                        {m[2], Stream::AV, {}, {}, {m[0], m[3]}},
                        {{m[1], 10}, Stream::F1, {m[0], m[1]}, m[1], {m[1], untimed}},
                        {{m[1], 10}, Stream::AV, {m[0], m[4]}, m[1], {m[0], m[4]}},
                        {{m[2], 5}, Stream::F2, {m[1], m[2]}, m[1], {m[2], vbraid_right()}}}) {
    TimeValue point = c.point;
    const Evaluation result = veval_tv(point);
    EXPECT_EQ(bracket_around(point, result, c.track, c.known, c.floor), c.found)
        << vstream_name(c.track) << " at " << absolute_sync(c.point.mark) << "+" << c.point.offset;
  }
}

TEST_F(Generation, ACachedDurationIsMeasuredOverWhatTheEndsHaveMoved) {
  const Mark beside = vinsert_sync(Stream::Ms, m[1], Direction::right);  // no token between it and m1
  ASSERT_EQ(beside.next(Stream::Ms), m[2]);
  DurationCache cache;
  struct Case {
    Range range;
    std::optional<int> ms;
  };
  // The order of the cases matters, since the shared cache comes to each with the range before it.
  // Offsets are added to the time between the marks, so m1 to m2 + 5 is 40 + 5 = 45, and a range
  // that runs backwards is negative.
  for (const Case& c : {Case{{m[0], m[4]}, 93},
                        {{m[1], {m[2], 5}}, 45},
                        {{{m[1], 10}, m[3]}, 50},
                        {{m[0], m[1]}, 20},
                        {{m[3], m[1]}, -60},
                        {{m[0], beside}, 20},
                        {{beside, m[1]}, std::nullopt},
                        {{beside, {m[2], -4}}, 36}}) {
    DurationCache unused;
    EXPECT_EQ(vdur_cached(c.range, unused, true), c.ms) << absolute_sync(c.range.left.mark);
    EXPECT_EQ(vdur_cached(c.range, cache).value_or(0), c.ms.value_or(0)) << absolute_sync(c.range.left.mark);
  }
  EXPECT_EQ(cache.left, beside);
  EXPECT_EQ(cache.right, m[2]);
  EXPECT_EQ(cache.ms, 40) << "from mark to mark";

  ASSERT_EQ(vdur_cached({m[0], m[2]}, cache), 60);
  // Moving the left end from m0 to m1 now crosses a token without a value. Both spans come to 60,
  // as 20 + 40 and 40 + 20, so it is the report that shows the gap was met.
  vinsert_value(Stream::Ms, {m[0], m[1]}, kUndefinedInt);
  EXPECT_EQ(vdur_cached({m[1], m[3]}, cache), 60) << "measured afresh past a GAP";
  EXPECT_THAT(reports(), HasSubstr("A duration range contained a GAP"));
}

TEST_F(Generation, ATableHasALineForEachFrame) {
  // Frames start every 10 ms, so 93 ms give ten lines, the last of only 3 ms. F1 stays at 100 up
  // to 20 ms, climbs by 25 a frame to 200 at 60, and has the mean 250 at its step at 80.
  EXPECT_TRUE(gener_run({m[0], m[4]}, settings, Lfile::sprout));
  EXPECT_EQ(output(),
            "100 10 60 \n100 10 60 \n100 10 60 \n125 10 60 \n150 10 60 \n175 10 60 \n200 10 60 \n200 10 60 \n"
            "250 10 0 \n301 3 0 \n");

  settings.extra_column = 2;
  EXPECT_TRUE(gener_run({m[3], m[4]}, settings, Lfile::sprout));
  EXPECT_EQ(output(), "301 0 10 \n301 0 3 \n") << "the first frame takes the later target";

  // A table ended by the stop flag still counts as run, though it prints nothing.
  set_stop_flag(true);
  EXPECT_TRUE(gener_run({m[0], m[4]}, settings, Lfile::sprout));
  EXPECT_EQ(output(), "");
}

TEST_F(Generation, ATableRunsToATimeInsideAToken) {
  EXPECT_TRUE(Generate({m[2], m[4]}, settings, Lfile::sprout));
  EXPECT_EQ(output(), "200 10 60 \n200 10 60 \n250 10 0 \n301 3 0 \n");
  EXPECT_TRUE(Generate({m[3], {m[3], 5}}, settings, Lfile::sprout));
  EXPECT_EQ(output(), "301 5 0 \n");
  EXPECT_TRUE(gener_run({m[3], {m[3], 5}}, settings, Lfile::sprout));
  EXPECT_EQ(output(), "") << "the statement takes whole tokens";
}

TEST_F(Generation, NeedsItsSettingsAndATimeForEveryMark) {
  GenerationSettings current;
  EXPECT_FALSE(gener_copy({.frame_ms = 5}, current));
  EXPECT_FALSE(gener_run({m[0], m[4]}, current));
  EXPECT_EQ(reports(),
            "Error: GENER: The default time stream is uninitialized.\n"
            "Error: Generate: The frame duration is not initialized.\n");

  GenerationSettings backwards = settings;
  backwards.frame_ms = -10;
  ASSERT_TRUE(gener_copy(backwards, current)) << "a frame of any length is a setting";
  EXPECT_FALSE(gener_run({m[0], m[4]}, current));
  EXPECT_EQ(reports(), "Error: Generate: The frame duration is not initialized.\n") << "a table that never ended";

  ASSERT_TRUE(gener_copy(settings, current));
  // Three tokens between m3 and m4 need two new marks, which AV has and Ms lacks. The run is given
  // up before its first line is written.
  put_numbers(Stream::AV, {1, 2, 3}, {m[3], m[4]});
  EXPECT_THROW(gener_run_to(Lfile::sprout, {m[0], m[4]}, current), RuleAbort);
  EXPECT_THAT(reports(), HasSubstr("2 parameter sync marks are not defined in the time stream; can't generate"));
  EXPECT_EQ(output(), "");
}

TEST_F(Generation, TheStatementsFillTheDefaultsOrTheCurrentSettings) {
  generation_settings = {};
  machine = Machine{};
  ValueCell ten = {.tag = ValueCell::Tag::real, .real = 10.7};
  const std::vector<Stream> tracks = {Stream::F1, Stream::AV};
  // Each refusal names the first default still lacking, in the order slice, stream, parameters.
  EXPECT_FALSE(gener_copy());
  gener_default_slice(ten);
  EXPECT_FALSE(gener());
  gener_default_stream(Stream::Ms);
  EXPECT_FALSE(gener_copy());
  EXPECT_EQ(reports(),
            "Error: GENER: The default timeslice duration is uninitialized.\n"
            "Error: GENER: The default time stream is uninitialized.\n"
            "Error: GENER: The default parameter list is not initialized.\n");
  gener_set_params(192, 1, tracks);
  ASSERT_TRUE(gener_copy());
  EXPECT_EQ(generation_settings.current.frame_ms, 10);

  machine.left = m[3];
  machine.right = m[4];
  EXPECT_TRUE(gener_run());
  EXPECT_EQ(complaints(), "301 10 0 \n301 3 0 \n") << "on pgmout";
  gener_cur_params(1, std::vector{Stream::F1});
  ValueCell five = {.tag = ValueCell::Tag::integer, .integer = 5};
  // With 191 the slice goes to the current settings, so the 13 ms after m3 split into 5, 5 and 3.
  // With 190, further down, it goes to the defaults.
  gener_set_slice(191, five);
  EXPECT_TRUE(gener_run_to(Lfile::sprout));
  EXPECT_EQ(output(), "301 5 \n301 5 \n301 3 \n");
  gener_cur_stream(Stream::F1);
  EXPECT_FALSE(gener_run());
  gener_cur_slice(five);
  gener_set_slice(190, five);
  gener_default_params(0, tracks);
  EXPECT_EQ(generation_settings.defaults.frame_ms, 5);
  EXPECT_EQ(generation_settings.defaults.extra_column, 0u);
  EXPECT_EQ(reports(), "Error: Generate: The time stream is not initialized.\n");

  // This form of val_v takes its point from machine.left and leaves the value in the cell.
  machine.left = {m[0], 30};
  ValueCell value = {.tag = ValueCell::Tag::real};
  val_v(value, Stream::F1, kNameField);
  EXPECT_EQ(value.real, 125);
  machine.left = m[0];
  EXPECT_THROW(val_v(value, Stream::F4, kNameField), RuleAbort);
  abort_clear();
  reports();

  // Succeeds because the defaults are complete, so the refusal after rule_init is due to rule_init
  // alone.
  ASSERT_TRUE(gener_copy());
  rule_init();
  EXPECT_FALSE(gener_copy()) << "the rules start without settings";
  EXPECT_EQ(reports(), "Error: GENER: The default timeslice duration is uninitialized.\n");
}

}  // namespace
}  // namespace narrex::test
