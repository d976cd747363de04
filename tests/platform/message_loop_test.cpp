/*
 * Checks the platform's message queue, stop flag, timers and message box by posting small
 * callbacks and looking at what they leave in a string or counter. Callbacks run when the test
 * dispatches, waits or pumps, so the order of those calls decides each expected value. The queue,
 * flag and timers outlive a single test, so each test drains, lowers or kills what it used.
 */
#include <gmock/gmock.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace narrex::platform {
namespace {

void append_a(void* log) { *static_cast<std::string*>(log) += 'a'; }
void append_b(void* log) { *static_cast<std::string*>(log) += 'b'; }

TEST(Messages, RunInOrderAlsoWhenOneDispatchesTheRest) {
  std::string log;
  EXPECT_FALSE(dispatch_messages());
  post_message(
      [](void* text) {
        *static_cast<std::string*>(text) += '(';
        // Queued behind the `a` posted from outside, so the nested dispatch runs `a`, then `b`,
        // before the closing bracket is added.
        post_message(append_b, text);
        dispatch_messages();
        *static_cast<std::string*>(text) += ')';
      },
      &log);
  post_message(append_a, &log);
  EXPECT_TRUE(dispatch_messages());
  EXPECT_EQ(log, "(ab)");
  EXPECT_FALSE(dispatch_messages());
}

TEST(Messages, AWaitRunsOneAndADispatchOnlyThoseAlreadyPosted) {
  std::string log;
  post_message(append_a, &log);
  post_message([](void* text) { post_message(append_b, text); }, &log);
  post_message(append_a, &log);
  dispatch_or_sleep();
  EXPECT_EQ(log, "a");
  // Runs the lambda and the second `a`. The `b` that the lambda posts meanwhile waits for the next
  // dispatch.
  dispatch_messages();
  EXPECT_EQ(log, "aa");
  dispatch_messages();
  EXPECT_EQ(log, "aab");
}

TEST(Messages, FromSeveralThreadsAllArriveEachThreadsInOrder) {
  constexpr int kEach = 2000;
  struct Note {
    int* expected;
    int number;
  };
  // Declared before the threads, which join on destruction, so the counters outlive them.
  std::array<int, 3> received{};
  std::vector<std::jthread> posters;
  for (int& count : received) {
    posters.emplace_back([&count] {
      for (int number = 0; number < kEach; ++number) {
        post_message(
            [](void* argument) {
              // Each note is freed by the handler that receives it.
              const std::unique_ptr<Note> note(static_cast<Note*>(argument));
              EXPECT_EQ(note->number, (*note->expected)++);
            },
            new Note{&count, number});
      }
    });
  }
  while (received != std::array{kEach, kEach, kEach}) dispatch_messages();
}

TEST(Pump, ReturnsTheStopFlagThatAMessageRaisedUntilItIsLowered) {
  post_message([](void*) { set_stop_flag(true); }, nullptr);
  EXPECT_TRUE(pump_messages());
  // No message is left to raise the flag again, so this true shows that pumping does not lower it.
  EXPECT_TRUE(pump_messages());
  set_stop_flag(false);
  EXPECT_FALSE(pump_messages());
}

TEST(Timers, RepeatUntilKilledAndDoNotFireEarly) {
  static int ticks;
  ticks = 0;
  const TimerId distant = set_timer(3'600'000, [](TimerId) { ADD_FAILURE(); });
  const TimerId near = set_timer(1, [](TimerId timer) {
    if (++ticks == 3) kill_timer(timer);
  });
  ASSERT_NE(distant, kNoTimer);
  ASSERT_NE(near, kNoTimer);
  while (ticks < 3) dispatch_messages();  // NOLINT(bugprone-infinite-loop): the timer counts

  // A later timer fires after the killed one would have.
  set_timer(2, [](TimerId timer) {
    ticks += 100;
    kill_timer(timer);
  });
  while (ticks < 100) dispatch_or_sleep();  // NOLINT(bugprone-infinite-loop): the timer counts
  // Three ticks of the killed timer plus 100 from the later one; another tick of either would
  // change the sum.
  EXPECT_EQ(ticks, 103);
  kill_timer(distant);
}

TEST(MessageBox, IsALineOnStandardErrorThatNeverAsksForARetry) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(message_box("Note", "100%s"), Answer::ok);
  EXPECT_EQ(message_box("Audio", "Again?", Buttons::retry_cancel), Answer::cancel);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Note: 100%s\nAudio: Again?\n");
}

}  // namespace
}  // namespace narrex::platform
