/*
 * Stands in for the system's clock, timers, message loop, message boxes and wave output, all kept
 * in one Machine that the engine and the test share. Time moves in tick(), a millisecond at a
 * time, and every open device plays its part of that millisecond there. Messages and timers that
 * have fallen due wait until dispatch_messages or dispatch_or_sleep runs them, so time spent
 * without dispatching lets work pile up.
 */
#include "support/test_platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "platform/inbox.h"

namespace narrex {
namespace {

using platform::WaveStatus;

constexpr std::int64_t kLongestWaitMs = 3'600'000;

class TestWaveOut;

struct Timer {
  platform::TimerCallback callback;
  int interval_ms;
  std::int64_t due_ms;
};

struct Machine {
  TestPlatform test;
  std::int64_t now_ms = 0;
  // Moved on by each sample played and by the test's own spending of time; the hang check measures
  // from here.
  std::int64_t last_activity_ms = 0;
  std::multimap<std::int64_t, std::function<void()>> messages;  // by the time of arrival
  std::map<platform::TimerId, Timer> timers;
  // Counts up and is not reset, so the number of a killed timer does not come back.
  platform::TimerId last_timer = platform::kNoTimer;
  std::set<TestWaveOut*> devices;
};

// Never destroyed, for the engine closes its output in an exit handler.
Machine& machine() {
  static Machine& instance = *new Machine;
  return instance;
}

// Reads a block only as it plays it, so that one freed or refilled too early shows.
class TestWaveOut final : public platform::WaveOut {
 public:
  explicit TestWaveOut(platform::WaveFormat format) : format_(format) { machine().devices.insert(this); }
  ~TestWaveOut() override { machine().devices.erase(this); }

  // The script decides first, and a refused block is neither queued nor recorded. Only the span is
  // kept, so the caller's memory must hold until the block is counted as done.
  WaveStatus write(std::span<const std::byte> block) override {
    TestPlatform& test = machine().test;
    const WaveStatus status = test.on_write ? test.on_write() : WaveStatus::ok;
    if (status != WaveStatus::ok) return status;
    queue_.push_back(block);
    test.blocks.push_back(block);
    return status;
  }

  std::uint64_t blocks_done() override { return blocks_done_; }
  bool pause() override { return machine().test.can_pause && set_paused(true); }
  bool resume() override { return machine().test.can_resume && set_paused(false); }
  bool synchronous() const override { return machine().test.synchronous; }

  bool reset() override {
    // Dropped blocks count as done just as played ones do, so a caller waiting for its blocks to
    // come back gets them all.
    blocks_done_ += queue_.size();
    queue_.clear();
    thousandths_ = 0;
    return true;
  }

  void play_one_ms() {
    if (paused_) return;
    // A rate of 11025 adds 11025 thousandths: 11 samples are played and 25 thousandths carried
    // over, and in the 40th ms the carry makes up a twelfth sample.
    for (thousandths_ += format_.rate; thousandths_ >= 1000 && !queue_.empty(); thousandths_ -= 1000) play_sample();
    // Without this an idle device would save up time and play the next block in a burst.
    if (queue_.empty()) thousandths_ = 0;
  }

 private:
  bool set_paused(bool paused) {
    paused_ = paused;
    return true;
  }

  void play_sample() {
    std::span<const std::byte>& block = queue_.front();
    auto sample = std::to_integer<std::int16_t>(block.front());
    if (format_.bits == 16) std::memcpy(&sample, block.data(), sizeof sample);
    machine().test.heard.push_back(sample);
    machine().last_activity_ms = machine().now_ms;

    block = block.subspan(static_cast<std::size_t>(format_.bits / 8));
    if (!block.empty()) return;
    queue_.pop_front();
    ++blocks_done_;
  }

  platform::WaveFormat format_;
  std::deque<std::span<const std::byte>> queue_;  // what is left of each block
  std::uint64_t blocks_done_ = 0;
  std::int64_t thousandths_ = 0;  // of a sample, due but not played
  bool paused_ = false;
};

// Runs one of the test's messages or one timer; false when none is due.
bool run_due() {
  Machine& m = machine();
  if (!m.messages.empty() && m.messages.begin()->first <= m.now_ms) {
    // Taken out of the map before it is called, for the message may post others or clear the map.
    m.messages.extract(m.messages.begin()).mapped()();
    return true;
  }
  for (auto& [id, timer] : m.timers) {
    if (timer.due_ms > m.now_ms) continue;
    // Counted from now, not from the missed time: an interval of 50 due at 50 but run at 120 is
    // next due at 170, with no catching up. It is set before the call because the callback may
    // kill its timer, and the loop is left straight after for the same reason.
    timer.due_ms = m.now_ms + timer.interval_ms;
    timer.callback(id);
    return true;
  }
  return false;
}

void tick() {
  ++machine().now_ms;
  for (TestWaveOut* device : machine().devices) device->play_one_ms();
}

}  // namespace

TestPlatform& TestPlatform::fresh() {
  machine().messages.clear();
  set_stop_flag(false);
  // Assigned in place, so a reference that a test already holds sees the new state.
  return machine().test = {};
}

void TestPlatform::spend(std::int64_t ms) {
  for (; ms > 0; --ms) tick();
  machine().last_activity_ms = machine().now_ms;
}

void TestPlatform::idle(std::int64_t ms) {
  for (; ms > 0; --ms) {
    spend(1);
    platform::dispatch_messages();
  }
}

void TestPlatform::post_after(std::int64_t ms, std::function<void()> message) {
  machine().messages.emplace(machine().now_ms + ms, std::move(message));
}

int TestPlatform::open_devices() const { return static_cast<int>(machine().devices.size()); }

int TestPlatform::running_timers() const { return static_cast<int>(machine().timers.size()); }

namespace platform {

std::int64_t clock_ms() { return machine().now_ms; }

bool dispatch_messages() {
  bool dispatched = run_posted_messages();
  while (run_due()) dispatched = true;
  return dispatched;
}

void dispatch_or_sleep() {
  // One message or one timer for each call, and a millisecond passes only if there was neither.
  if (run_posted_message() || run_due()) return;
  tick();
  if (machine().now_ms - machine().last_activity_ms > kLongestWaitMs) {
    std::fputs("The engine has waited for an hour in silence: it hangs.\n", stderr);
    std::abort();
  }
}

TimerId set_timer(int interval_ms, TimerCallback callback) {
  Machine& m = machine();
  if (!m.test.can_set_timer) return kNoTimer;
  m.timers[++m.last_timer] = {callback, interval_ms, m.now_ms + interval_ms};
  return m.last_timer;
}

void kill_timer(TimerId timer) { machine().timers.erase(timer); }

Answer message_box(std::string_view caption, std::string_view text, Buttons buttons) {
  TestPlatform& test = machine().test;
  test.boxes.push_back(std::string(caption).append(": ").append(text));
  if (test.answers.empty()) return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
  const Answer answer = test.answers.front();
  test.answers.pop_front();
  return answer;
}

int wave_device_count() { return machine().test.device_count; }

OpenedWaveOut open_wave_out(int device, WaveFormat format) {
  const TestPlatform& test = machine().test;
  const WaveStatus status = test.on_open ? test.on_open(device, format) : WaveStatus::ok;
  if (status != WaveStatus::ok) return {status};
  return {status, std::make_unique<TestWaveOut>(format)};
}

}  // namespace platform
}  // namespace narrex
