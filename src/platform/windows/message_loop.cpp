// The clock, the timers and the dispatch, on the message queue of the host's thread.

#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/inbox.h"
#include "platform/platform.h"

namespace narrex::platform {
namespace {

struct Timer {
  TimerId id = kNoTimer;
  TimerCallback callback = nullptr;
};

// A slot is vacant while its id is kNoTimer, so looking up kNoTimer finds a free one. With all
// eight taken, set_timer gives kNoTimer.
constinit std::array<Timer, 8> timers;

Timer* find_timer(TimerId id) {
  const auto found = std::ranges::find(timers, id, &Timer::id);
  return found == timers.end() ? nullptr : &*found;
}

// A tick that was already in the queue can still arrive after its timer was killed.
void CALLBACK on_timer(HWND, UINT, UINT_PTR id, DWORD) {
  if (const Timer* timer = find_timer(id); timer && timer->callback) timer->callback(id);
}

bool dispatch_window_message() {
  MSG message;
  // The null window takes in messages for every window of this thread, the host's included, and
  // those for the thread itself.
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

}  // namespace

std::int64_t clock_ms() {
  LARGE_INTEGER ticks, per_second;
  QueryPerformanceCounter(&ticks);
  QueryPerformanceFrequency(&per_second);
  // Whole seconds and the rest are scaled apart, so that a large tick count is not multiplied by
  // 1000 and cannot overflow. With 10,000,000 ticks a second, 25,000,000 ticks give 2 * 1000 +
  // 5,000,000 * 1000 / 10,000,000 = 2500.
  return ticks.QuadPart / per_second.QuadPart * 1000 +
         ticks.QuadPart % per_second.QuadPart * 1000 / per_second.QuadPart;
}

bool dispatch_messages() {
  bool dispatched = run_posted_messages();
  while (dispatch_window_message()) dispatched = true;
  return dispatched;
}

void dispatch_or_sleep() {
  // With no handles to wait for, the sleep ends after 1 ms or as soon as new input reaches the
  // thread's queue.
  if (!run_posted_message() && !dispatch_window_message()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
}

TimerId set_timer(int interval_ms, TimerCallback callback) {
  // The slot is found before the system timer is made, so a full table leaves no timer running
  // without an entry.
  Timer* vacant = find_timer(kNoTimer);
  if (!vacant) return kNoTimer;
  // Without a window, SetTimer ignores the id it is given and returns a new one. No tick can come
  // before the entry is filled in, since ticks arrive only through a dispatch on this thread.
  const TimerId id = SetTimer(nullptr, 0, static_cast<UINT>(interval_ms), on_timer);
  if (id != kNoTimer) *vacant = {id, callback};
  return id;
}

void kill_timer(TimerId timer) {
  // kNoTimer would match a vacant slot, so it is turned away before the search.
  Timer* running = timer == kNoTimer ? nullptr : find_timer(timer);
  if (!running) return;
  KillTimer(nullptr, timer);
  *running = {};
}

}  // namespace narrex::platform
