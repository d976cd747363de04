/*
 * Exercises the braid, in which marks are tied together by streams of tokens and ordered by those
 * streams and by a common spine. Most tests build a braid from letters, where m[i] is the mark
 * before letter i, change it through the run-time calls, and compare the text of a stream, in
 * which a bar is a mark. The braid is one global object: braid_of replaces it, and handles from
 * the one before read as unset. Refusals show up as a false result, as an abort flag that stays
 * set until it is cleared, or as a thrown RuleAbort. The random test at the end relies on two
 * helpers that check order and neighbour searches against plain walks along the links.
 */
#include <gmock/gmock.h>

#include <map>
#include <vector>

#include "runtime/braid/kept_place.h"
#include "runtime/braid/linking.h"
#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"

namespace narrex::test {
namespace {

// m[1] is not yet in the phone stream, so placing it there splits [k] into two copies. The second
// copy and [w] then give way to [U], which leaves one [k] before it.
TEST(Braid, ProjectingIntoATokenSplitsIt) {
  const auto m = braid_of("qu");
  put_phones("kw", m[0], m[2]);
  put_phones("U", m[1], m[2]);
  EXPECT_EQ(show(Stream::phone), "|k|U|");
}

TEST(Braid, ProjectingBesideAMarkMakesThatMarkPresentFirst) {
  for (const Direction side : {Direction::left, Direction::right}) {
    const auto m = braid_of("abc");
    put_phones("pt", m[0], m[3]);
    const bool leftward = side == Direction::left;
    // Neither mark is in the phone stream yet. One of them enters it by splitting [p], and the
    // other goes directly beside it, so both directions give the same empty "||" between two
    // copies of [p].
    leftward ? proj_l(Stream::phone, m[2], m[1]) : proj_r(Stream::phone, m[1], m[2]);
    EXPECT_EQ(show(Stream::phone), "|p||p|t|") << "the copy of [p] that the point split off stays right of the pair";
    EXPECT_EQ(m[1].next(Stream::phone), m[2]);
    EXPECT_TRUE(vcheck_braid());
  }
}

// A mark is nonsequential when it has given up its place on the spine; its order is then known
// only through the streams it is in. The inp stream still puts m[1] before m[2], but a phone
// search from either passes over the inner phone marks, whose order against the letters is
// unknown, and reaches the ends of the group.
TEST(Braid, MarksGiveUpTheirOrderWhereNoStreamFixesIt) {
  const auto m = braid_of("axe");
  put_phones("Aks", m[0], m[3]);
  EXPECT_TRUE(m[1].node()->nonsequential) << "a letter boundary under a group of phones";
  EXPECT_FALSE(m[0].next(Stream::phone).node()->nonsequential);
  EXPECT_TRUE(vsync_left_of(m[1], m[2]));
  EXPECT_FALSE(vsync_left_of(m[2], m[1]));
  EXPECT_EQ(vneighbour(Direction::left, m[2], Stream::phone), m[0]);
  EXPECT_EQ(vneighbour(Direction::right, m[1], Stream::phone), m[3]);

  // With m[1] in morph as well as inp before the phones arrive, the roles change: it keeps its
  // place, and the inner phone mark gives up its own.
  const auto n = braid_of("axe");
  vensure_syncs(Stream::morph, n[1]);
  put_phones("Aks", n[0], n[3]);
  EXPECT_FALSE(n[1].node()->nonsequential) << "it ties two streams";
  EXPECT_TRUE(n[0].next(Stream::phone).node()->nonsequential);

  const Mark beside = vinsert_sync(Stream::phone, n[0].next(Stream::phone), Direction::right);
  EXPECT_TRUE(beside.node()->nonsequential) << "its neighbour's place gives it none";
  // Neither call may claim an order here: two false answers mean that the order is unknown, not
  // that the marks are equal.
  EXPECT_FALSE(vsync_left_of(beside, n[1]) || vsync_left_of(n[1], beside));
  EXPECT_TRUE(vsync_left_of(beside, beside.next(Stream::phone)));
}

TEST(Braid, ANewBraidKnowsNothingOfTheSearchesInTheLast) {
  const auto m = braid_of("abc");
  put_numbers(Stream::F1, {500}, {m[1], m[2]});
  EXPECT_EQ(vneighbour(Direction::right, m[0], Stream::F1), m[1]);
  const auto n = braid_of("abc");  // of the same marks, freed and taken again
  // F1 holds nothing but its end marks in the new braid, so an answer of m[1] could only be left
  // over from the search above.
  EXPECT_EQ(vneighbour(Direction::right, n[0], Stream::F1), vbraid_right());
}

TEST(Braid, ANewBraidKeepsNoPlaceOfTheLast) {
  const auto m = braid_of("ab");
  const KeptPlace inside(Stream::inp, m[1]);
  // The end mark is part of the global braid and keeps its address, so a new braid has to reset
  // its `kept` itself. Both places are also destroyed only after their braid has gone.
  const KeptPlace at_end(Stream::inp, vbraid_right());
  braid_of("ab");  // of the same marks, freed and taken again
  EXPECT_FALSE(inside.mark());
  EXPECT_FALSE(at_end.mark());
  EXPECT_EQ(vbraid_right().node()->kept, 0U);
}

// The Ms mark shares no stream with m[1], which holds its place through inp and morph. When m[2]
// then enters F1, only Ms says that `inner` precedes it, and 500 must end up between the two.
TEST(Braid, AProjectionStaysBehindANonsequentialMarkThatPrecedesIt) {
  const auto m = braid_of("ab");
  vensure_syncs(Stream::morph, m[1]);
  put_numbers(Stream::Ms, {10, 20}, {m[0], m[2]});
  const Mark inner = m[0].next(Stream::Ms);
  ASSERT_TRUE(inner.node()->nonsequential);
  put_numbers(Stream::F1, {500}, {inner, m[2]});
  EXPECT_EQ(inner.value(Stream::F1), 500);
  EXPECT_EQ(inner.next(Stream::F1), m[2]);
}

TEST(Braid, AHandleToADeletedMarkReadsAsUnset) {
  const auto m = braid_of("abc");
  // Being in a second stream keeps m[2] alive when its letters go; m[1] is in inp alone and is
  // freed with them.
  vensure_syncs(Stream::word, m[2]);
  vdelete_tokens(Stream::inp, {m[0], m[3]});
  EXPECT_FALSE(m[1]);
  EXPECT_TRUE(m[2].in(Stream::word));

  // New letters may take the freed mark's memory, so a handle has to compare more than the address
  // to notice that its own mark is gone.
  ins_tokens_s(Stream::inp, {m[0], m[3]}, "xyz");
  EXPECT_FALSE(m[1]) << "though its memory is in use again";
  braid_of("abc");
  EXPECT_FALSE(m[0]);
  EXPECT_FALSE(m[0].next(Stream::inp));
  EXPECT_THROW(put_phones("a", m[0], vbraid_right()), RuleAbort);
}

TEST(Braid, DeletingAMarkJoinsOnlyWhatCanBeJoined) {
  const auto m = braid_of("abc");
  put_numbers(Stream::Ms, {40}, {m[0], m[1]});
  put_numbers(Stream::Ms, {60}, {m[1], m[2]});
  // The durations 40 and 60 add up to 100. Deleting m[0] next removes the bar before the 100, as
  // no token stands on its left.
  vdel_sync(Stream::Ms, m[1]);
  vdel_sync(Stream::Ms, m[0]);
  // An end mark cannot be deleted, and the request passes without an abort, unlike the refusal to
  // join two letters below.
  vdel_sync(Stream::Ms, vbraid_left());
  EXPECT_EQ(show(Stream::Ms), "100|");
  EXPECT_THROW(vdel_sync(Stream::inp, m[1]), RuleAbort);
  EXPECT_EQ(show(Stream::inp), "|a|b|c|");
}

TEST(Braid, DeletingAMarkJoinsTwoGapsOrTwoDurations) {
  constexpr std::int16_t kGap = kUndefinedInt;
  struct Case {
    Stream stream;
    std::int16_t left, right;
    bool joins;
    const char* after;
  };
  // Only durations are summed, so equal F1 values stay two tokens. A GAP joins another GAP on
  // either stream but not a number, and a refused deletion leaves both tokens as they were.
  for (const Case& c : {Case{Stream::F1, kGap, kGap, true, "|-32767|"},
                        {Stream::Ms, kGap, kGap, true, "|-32767|"},
                        {Stream::Ms, 40, 60, true, "|100|"},
                        {Stream::F1, 5, 5, false, "|5|5|"},
                        {Stream::F1, kGap, 5, false, "|-32767|5|"},
                        {Stream::Ms, 40, kGap, false, "|40|-32767|"}}) {
    const auto m = braid_of("ab");
    vinsert_value(c.stream, range_2pt({m[0], m[1]}, c.stream), c.left);
    vinsert_value(c.stream, range_2pt({m[1], m[2]}, c.stream), c.right);
    EXPECT_EQ(vdelete_sync(c.stream, m[1]), c.joins) << vstream_name(c.stream) << " " << c.left << " " << c.right;
    EXPECT_EQ(show(c.stream), c.after);
  }
}

TEST(Braid, AnEmptyOrReversedRangeIsRefusedBeforeAnyChange) {
  const auto m = braid_of("abc");
  put_numbers(Stream::Ms, {100}, {m[0], m[3]});
  // The last two ranges are refused for their times, not their marks: 70 to 30 runs backwards, and
  // 50 after the start and 50 before the end of a 100 long stretch are the same instant.
  const std::vector<Range> ranges = {
      {m[1], m[1]}, {m[2], m[1]}, {m[3], m[0]}, {{m[0], 70}, {m[0], 30}}, {{m[0], 50}, {m[3], -50}}};
  for (const Range& range : ranges) {
    for (const Stream stream : {Stream::inp, Stream::F1}) {
      // The flag stays set once raised, so it is cleared to make each case prove its own refusal.
      abort_clear();
      EXPECT_FALSE(vrange_has_room(range, stream));
      EXPECT_FALSE(vrange_2t(range, stream));
      EXPECT_TRUE(abort_test());
    }
  }
  // The single 100 shows that no offset split the duration before the refusal, and F1 contributes
  // an empty text because no mark was put into it.
  EXPECT_EQ(show(Stream::inp) + show(Stream::F1) + show(Stream::Ms), "|a|b|c||100|");
}

TEST(Braid, ContextModeRefusesToSplitAToken) {
  const auto m = braid_of("ab");
  put_phones("k", m[0], m[2]);
  // The number brings both marks into F1; its token is then overwritten with a GAP, so the two
  // streams differ only in whether the token over m[1] may be split.
  put_numbers(Stream::F1, {500}, {m[0], m[2]});
  vinsert_value(Stream::F1, {m[0], m[2]}, kUndefinedInt);
  braid.context_mode = true;
  EXPECT_TRUE(vensure_present(m[1], Stream::F1)) << "a GAP may be split";
  EXPECT_FALSE(vensure_present(m[1], Stream::phone));
  EXPECT_FALSE(vproject_beside(m[1], Stream::phone, m[2], Direction::right)) << "outside its context";
  EXPECT_EQ(show(Stream::phone), "|k|");
}

TEST(Time, ARangeSplitsTheDurationsThatItsEndsFallInto) {
  const auto m = braid_of("a");
  put_numbers(Stream::Ms, {0, 100, 0}, {m[0], m[1]});
  // Starting 30 in and ending 20 before the end cuts the 100 into 30, 50 and 20. The zero
  // durations at the edges stay separate tokens.
  put_numbers(Stream::AV, {60}, {{m[0], 30}, {m[1], -20}});
  EXPECT_EQ(show(Stream::Ms), "|0|30|50|20|0|");
  // Offsets inside tokens are only measured here, without a split: 100 - 10 - 5 = 85. A reversed
  // range gives a negative duration.
  EXPECT_EQ(dur_v({{m[0], 10}, {m[1], -5}}), 85);
  EXPECT_EQ(dur_v({m[1], m[0]}), -100);

  // Each duration is scaled by 45/100 and rounded by itself: 13.5 to 14, 22.5 to 23, and 20 to 9.
  // The parts therefore add up to 46.
  set_dur_v({m[0], m[1]}, 45);
  EXPECT_EQ(show(Stream::Ms), "|0|14|23|9|0|");
  EXPECT_THROW(put_numbers(Stream::AV, {60}, {m[0], {m[1], 1}}), RuleAbort);
}

TEST(Time, AnInstantTakesInTheMarksOfItsTime) {
  struct Case {
    int offset;
    AtRange mode;
    const char* time;
    int tokens_of_ms_covered;
  };
  // With durations 20, 80, 0, 0, 9, offset 40 falls inside the 80 and splits it into 20 and 60
  // around an empty pair of marks. Offset 100 is shared by three marks: whole_run spans them with
  // their two zero tokens, while rightward opens an empty pair after the last one.
  for (const Case& c : {Case{40, AtRange::whole_run, "|20|20||60|0|0|9|", 0},
                        {20, AtRange::whole_run, "|20||80|0|0|9|", 0},
                        {100, AtRange::whole_run, "|20|80|0|0|9|", 2},
                        {100, AtRange::rightward, "|20|80|0|0||9|", 0}}) {
    const auto m = braid_of("a");
    put_numbers(Stream::Ms, {20, 80, 0, 0, 9}, {m[0], m[1]});
    const Span span = range_at({m[0], c.offset}, Stream::F0, c.mode);
    EXPECT_EQ(show(Stream::Ms), c.time);
    // Whatever marks are chosen, the left one must lie exactly at the requested time; zero
    // durations between marks of one instant do not alter it.
    EXPECT_EQ(dur_v({m[0], span.left}), c.offset);
    int covered = 0;
    // An empty pair has no token between its marks and adds nothing, so the count tells a newly
    // opened pair from a run of zero durations.
    for (Mark at = span.left; at != span.right; at = at.next(Stream::Ms)) covered += at.token_follows(Stream::Ms);
    EXPECT_EQ(covered, c.tokens_of_ms_covered);
  }
}

TEST(Time, KindsOfExpression) {
  const auto m = braid_of("a");
  // The zero duration gives two marks the same time, 100, which the cases below need to tell a
  // unique mark from an ambiguous one.
  put_numbers(Stream::Ms, {100, 0, 50}, {m[0], m[1]});
  const Mark at_100 = m[0].next(Stream::Ms);

  TimeValue rounded{m[0], 30, TimeValue::Kind::round_right};
  EXPECT_TRUE(vmove_tv(rounded));
  EXPECT_EQ(rounded.mark, at_100);

  TimeValue inside{m[0], 30};
  EXPECT_FALSE(vtstsync_tv(inside));
  EXPECT_TRUE(vctxt_tv(inside));
  // The same instant is expressed from the mark on its right: 30 after m[0] is 30 - 100 = -70 from
  // the mark at 100.
  EXPECT_TRUE(vtstctxz_tv(inside, Direction::right));
  EXPECT_EQ(inside.mark, at_100);
  EXPECT_EQ(inside.offset, -70);

  TimeValue shared{m[0], 100};
  EXPECT_EQ(vcomp_pta(shared, at_100), true);
  // Two marks lie at this time, and the direction settles the choice: the left one is taken and no
  // abort is raised.
  EXPECT_TRUE(vtstmove_tv(shared, Direction::left));
  EXPECT_EQ(shared.mark, at_100);
  EXPECT_FALSE(abort_test());

  TimeValue ambiguous{m[0], 100};
  // Without a direction nothing chooses between the two marks at 100, so the call fails and raises
  // the abort flag.
  EXPECT_FALSE(vsync_tv(ambiguous));
  EXPECT_TRUE(abort_test());
}

TEST(Time, SumsOutgrowSixteenBitsAndAnAbsentMarkIsTimedByItsNeighbour) {
  const auto m = braid_of("abc");
  put_numbers(Stream::Ms, {30000, 30000}, {m[0], m[1]});
  // m[2] is not in Ms and no duration lies between it and m[1], so it takes the time of m[1]. The
  // sum of 60000 does not fit into the 16 bits of a single value.
  EXPECT_EQ(dur_v({m[0], m[2]}), 60000);
  put_numbers(Stream::Ms, {-40000}, {m[1], m[3]});
  // A stored duration is clamped, and the lower limit is -32766 because -32767 is the value that
  // marks a GAP.
  EXPECT_EQ(m[1].value(Stream::Ms), -32766);
  EXPECT_EQ(dur_v({m[0], m[2]}), 0) << "now it lies inside a token";
  EXPECT_TRUE(abort_test());
  // The flag is global and would otherwise still be set when the next test runs.
  abort_clear();
}

TEST(Braid, OnlyAGapCanBeSplitAsOne) {
  const auto m = braid_of("abc");
  put_numbers(Stream::F1, {500}, {m[0], m[3]});
  EXPECT_FALSE(vsplit_gap(m[1], Stream::F1, m[0]));
  // Marks of inp itself do not count, although m[1] and m[2] lie between. The answer turns true
  // below once the split has put m[1] into F1.
  EXPECT_FALSE(vseparated_elsewhere(Stream::inp, m[0], m[3]));
  vinsert_value(Stream::F1, {m[0], m[3]}, kUndefinedInt);
  EXPECT_TRUE(vsplit_gap(m[1], Stream::F1, m[0]));
  EXPECT_EQ(show(Stream::F1), "|-32767|-32767|");
  EXPECT_TRUE(vseparated_elsewhere(Stream::inp, m[0], m[3]));
}

TEST(Braid, AMarkIsJoinableExactlyWhenItCanBeDeleted) {
  for (const Stream stream : {Stream::F1, Stream::Ms}) {
    for (const auto [left, right] :
         {std::array<std::int16_t, 2>{5, 5}, {5, kUndefinedInt}, {kUndefinedInt, kUndefinedInt}}) {
      const auto m = braid_of("ab");
      vinsert_value(stream, range_2pt({m[0], m[1]}, stream), left);
      vinsert_value(stream, range_2pt({m[1], m[2]}, stream), right);
      // Nothing stands to the left of m[0] in the stream, so there are no two tokens that would
      // have to be joined.
      EXPECT_TRUE(vsync_joinable(stream, m[0]));
      // The question comes before the deletion, which changes the braid. For 5 and 5 the answer is
      // false on F1 and true on Ms, where they can be added.
      const bool joinable = vsync_joinable(stream, m[1]);
      EXPECT_EQ(joinable, vdelete_sync(stream, m[1]));
    }
  }
  EXPECT_FALSE(vsync_joinable(Stream::inp, vbraid_left()));
}

TEST(Merging, OneMarkTakesOverTheStreamsAndHandlesOfBoth) {
  const auto m = braid_of("ab");
  // The twin stands directly beside m[1] in inp with no token between. Each then gets a stream
  // that the other lacks, phone for m[1] and Ms for the twin, so the merger has something to carry
  // over from both.
  const Mark twin = vinsert_sync(Stream::inp, m[1], Direction::right);
  put_phones("A", m[0], m[1]);
  put_numbers(Stream::Ms, {70}, {twin, m[2]});
  EXPECT_FALSE(vmergeable(m[0], m[1])) << "a token lies between";
  EXPECT_FALSE(vmergeable(m[0], twin));
  ASSERT_TRUE(vmergeable(m[1], twin));
  merge(m[1], twin);
  // A handle to a merged mark follows it into the surviving one, whereas a handle to a deleted
  // mark becomes unset.
  EXPECT_EQ(twin, m[1]);
  EXPECT_EQ(show(Stream::inp) + show(Stream::phone), "|a|b||A|");
  EXPECT_EQ(m[1].value(Stream::Ms), 70);

  const Mark loose = vinsert_sync(Stream::word, vbraid_left(), Direction::right);
  EXPECT_TRUE(vmerge_into(loose, Stream::inp, m[0]));
  EXPECT_TRUE(m[0].in(Stream::word));

  // Nothing lies between m[0] and the left end, so they can become one mark, and the text of inp
  // loses its first bar. The two ends cannot merge while letters stand between them.
  merge(m[0], vbraid_left());
  EXPECT_EQ(m[0], vbraid_left());
  EXPECT_EQ(show(Stream::inp), "a|b|");
  EXPECT_TRUE(vcheck_braid());
  EXPECT_THROW(merge(vbraid_right(), vbraid_left()), RuleAbort);
}

using Consistency = IoTest;

TEST_F(Consistency, FindsWhatIsBrokenAndNothingElse) {
  braid_of("ab");  // its marks are absent from every stream but inp
  EXPECT_TRUE(vcheck_braid(true));
  EXPECT_EQ(reports(), "The braid is correct.\n");

  using Damage = void (*)(SyncMark*);
  // Each entry damages the middle mark in one way: a neighbour link that skips, loops or is null,
  // a stream or token claimed without links to back it, or a spine that bypasses the mark or has
  // lost it.
  for (const Damage damage : std::initializer_list<Damage>{
           [](SyncMark* mark) { mark->left(Stream::inp) = &braid.left; },
           [](SyncMark* mark) { mark->right(Stream::inp) = mark; },
           [](SyncMark* mark) { mark->right(Stream::inp) = nullptr; },
           [](SyncMark* mark) { mark->present |= Stream::word; },
           [](SyncMark* mark) { mark->token_follows |= Stream::word; },
           [](SyncMark* mark) { mark->spine[Direction::right] = &braid.right; },
           vspine_unlink,
       }) {
    // A fresh braid each round keeps the damages from adding up, which also means that braid_of
    // has to replace a braid whose links are broken.
    damage(braid_of("ab")[1].node());
    EXPECT_FALSE(vcheck_braid(true));
    EXPECT_THAT(reports(), testing::MatchesRegex("Error: BRAID: Inconsistent sync mark [0-9]+ in [a-z ]+.\n"));
  }
}

// Whether the order that the braid answers agrees with every sequential stream, and so does the spine on the marks that
// keep their place. A nonsequential stream may disagree.
bool keeps_order() {
  // Numbers the marks from left to right along the spine, so that the places of two marks can be
  // compared directly.
  std::map<const SyncMark*, int> place;
  int count = 0;
  for (SyncMark* mark = vbraid_left().node(); mark; mark = mark->spine[Direction::right]) place[mark] = count++;
  for (const Stream stream : kAllStreams - braid.nonsequential_streams) {
    int last = -1;
    for (Mark mark = vbraid_left(); mark != vbraid_right(); mark = mark.next(stream)) {
      const Mark next = mark.next(stream);
      // Neighbours in a sequential stream must be strictly ordered: the question has to be
      // answered yes one way and no the other way.
      if (!vsync_left_of(mark, next) || vsync_left_of(next, mark)) return false;
      // The spine position of such a mark says nothing about order, so it neither gets compared
      // nor becomes the reference for the next one.
      if (mark.node()->nonsequential) continue;
      if (place[mark.node()] < last) return false;
      last = place[mark.node()];
    }
  }
  return true;
}

// Whether each search from a mark that keeps its place finds what it finds when no earlier search has left an answer
// on the way, and that is the nearest mark of the stream that keeps its place too, unless marks without a place lie
// between, where the streams decide. The searches leave their answers behind for the next change to make stale.
bool finds_neighbours() {
  struct Search {
    Mark from;
    Stream stream;
    Direction side;
    Mark found;
  };
  // All answers are gathered first, while results of earlier searches may still be in use, and
  // compared afterwards with searches that start without them.
  std::vector<Search> searches;
  for (SyncMark* from = vbraid_left().node(); from; from = from->spine[Direction::right]) {
    for (const Stream stream : StreamSet{Stream::morph, Stream::phone, Stream::F1, Stream::Ms}) {
      if (from->nonsequential || from->present.contains(stream)) continue;
      for (const Direction side : {Direction::left, Direction::right}) {
        searches.push_back({Mark(from), stream, side, vneighbour(side, Mark(from), stream)});
      }
    }
  }
  for (const auto& [from, stream, side, found] : searches) {
    // Declares all streams reordered, which makes remembered answers stale. It is repeated for
    // each search because the one before leaves new answers behind.
    vnote_reordered(kAllStreams);
    if (vneighbour(side, from, stream) != found) return false;
    SyncMark* walked = from.node();
    while (walked->nonsequential || !walked->present.contains(stream)) walked = walked->spine[side];
    // If the stream's next mark back towards the start has no place on the spine, it may be the
    // true neighbour, so the plain walk cannot judge the answer. The walk has no null test and
    // depends on an end mark to stop it.
    if (!walked->link(stream, opposite(side))->nonsequential && found.node() != walked) return false;
  }
  for (const Search& search : searches) vneighbour(search.side, search.from, search.stream);  // for the next round
  return true;
}

// A mark that has lost its place on the spine may still be a neighbour: a stream that it shares with the mark searched
// from can put it nearer than any mark that kept its place.
TEST(Braid, ANeighbourWithoutAPlaceOnTheSpineIsFoundThroughTheStreams) {
  for (const Direction side : {Direction::left, Direction::right}) {
    const auto m = braid_of("ab");
    // The new mark starts at the far end from which the search will run, so that m[1] can be put
    // next to it on the searched side.
    const Mark time = vinsert_sync(Stream::Ms, side == Direction::left ? vbraid_right() : vbraid_left(), side);
    vproject_beside(m[1], Stream::Ms, time, side);
    vproject_beside(m[1], Stream::phone, vinsert_sync(Stream::phone, vbraid_right(), Direction::left), Direction::left);
    ASSERT_TRUE(m[1].node()->nonsequential);
    ASSERT_FALSE(time.node()->nonsequential);

    EXPECT_EQ(vneighbour(side, time, Stream::phone), m[1]) << "Ms puts it right beside";
    // Entering the phone stream uses the same neighbour: `time` must land directly beside m[1], on
    // the side facing away from the search, or phone and Ms would disagree about their order.
    vensure_present(time, Stream::phone);
    EXPECT_EQ(m[1].neighbour(Stream::phone, opposite(side)), time);
    EXPECT_TRUE(keeps_order()) << "phone and Ms agree";
  }
}

using Deletion = IoTest;

// Inserted beside a sentinel, `before` keeps its place, though only the spine orders it against `mark`. Once `mark` has
// left the stream that tied it to both of its neighbours, no stream orders it against either.
TEST_F(Deletion, AMarkThatNoStreamTiesToItsNeighboursAnyMoreLosesItsPlace) {
  const Mark mark = vinsert_sync(Stream::phone, vbraid_left(), Direction::right);
  // Membership in Ms lets the mark survive its deletion from the phone stream below.
  vensure_present(mark, Stream::Ms);
  vinsert_sync(Stream::F1, vbraid_right(), Direction::left);
  const Mark before = vinsert_sync(Stream::F1, vbraid_left(), Direction::right);
  const Mark after = vinsert_sync(Stream::phone, mark, Direction::right);
  // All three must hold a place beforehand, or losing it afterwards would prove nothing about the
  // deletion.
  for (const Mark each : {before, mark, after}) ASSERT_FALSE(each.node()->nonsequential);

  EXPECT_TRUE(vdelete_sync(Stream::phone, mark));
  EXPECT_EQ(reports(), "");
  EXPECT_TRUE(mark.node()->nonsequential);
  for (const Mark other : {before, after}) {
    EXPECT_FALSE(vsync_left_of(mark, other) || vsync_left_of(other, mark));
  }
  EXPECT_TRUE(vcheck_braid());
  EXPECT_TRUE(keeps_order());
}

TEST(Braid, RandomChangesKeepItSound) {
  // A fixed seed repeats the same changes on each run, so the round and step in a failure message
  // lead back to the change that caused it.
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    braid_of("abcdefgh");
    for (int step = 0; step < 150; ++step) {
      change_at_random(random);
      // The links are checked first because the two helpers follow them. Stopping at the first
      // failure keeps later steps from running on a broken braid.
      ASSERT_TRUE(vcheck_braid());
      ASSERT_TRUE(keeps_order()) << "round " << round << ", step " << step;
      ASSERT_TRUE(finds_neighbours()) << "round " << round << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace narrex::test
