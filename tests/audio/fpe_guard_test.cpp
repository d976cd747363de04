/*
 * Checks when the guard records errors, and that it gives the signal back to whoever handled it
 * before.
 */
#include "audio/formats/fpe_guard.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace narrex {
namespace {

TEST(FpeGuard, RecordsErrorsOnlyWhileOn) {
  EXPECT_FALSE(fpe_guard_raise());
  EXPECT_FALSE(fpe_guard_on());
  EXPECT_TRUE(fpe_guard_raise());
  fpe_guard_off();
  // Peeking leaves the error set, while fpe_guard_error() clears it, so the second call finds
  // none.
  EXPECT_TRUE(fpe_guard_peek_error());
  EXPECT_TRUE(fpe_guard_error());
  EXPECT_FALSE(fpe_guard_error());
}

TEST(FpeGuard, CatchesTheSignalAndGivesItBackToTheHost) {
  struct sigaction host = {}, before = {}, after = {};
  host.sa_flags = SA_SIGINFO;
  host.sa_sigaction = [](int, siginfo_t*, void*) {};
  sigaction(SIGFPE, &host, &before);
  {
    const ScopedFpeGuard guard;
    // The second round shows that the handler is still in place after it has caught a signal.
    for (int round = 0; round < 2; ++round) {
      EXPECT_FALSE(peek_signal_flag(SIGFPE));
      raise(SIGFPE);
      EXPECT_TRUE(take_signal_flag(SIGFPE));
    }
    EXPECT_FALSE(fpe_guard_error());
  }
  // Putting the old action back also returns the one in force, which must be the host's again.
  sigaction(SIGFPE, &before, &after);
  EXPECT_EQ(after.sa_sigaction, host.sa_sigaction);
  EXPECT_TRUE(after.sa_flags & SA_SIGINFO);
}

TEST(FpeGuard, ASignalWithoutAFlagIsSwallowed) {
  catch_signal(SIGUSR1);
  raise(SIGUSR1);
  default_signal(SIGUSR1);
  EXPECT_FALSE(take_signal_flag(SIGUSR1));
}

}  // namespace
}  // namespace narrex
