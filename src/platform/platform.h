// All that the engine needs of the operating system. Each system has a folder of its own behind this header.
//
// The engine lives on one thread, the host's. Only post_message may be called from another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace narrex::platform {

// Milliseconds on a steady clock.
std::int64_t clock_ms();

// Memory in whole pages, for the braid's blocks. Pages that are discarded go back to the system but keep their
// addresses: reading them later gives what was last written there, or zeros, and writing makes them the engine's again.

// Zeroed pages; null when the system has none to give.
std::byte* allocate_pages(std::size_t bytes);
void discard_pages(std::byte* pages, std::size_t bytes);

// Messages. Whatever a message runs may call back into the engine, and dispatch further messages.

using MessageCallback = void (*)(void* argument);

// Has a later dispatch on the host's thread call `callback`, in the order of posting; false when memory has run out.
bool post_message(MessageCallback callback, void* argument);

// Runs every message and timer that waits for the host's thread; false when there was none.
bool dispatch_messages();

// One turn of a waiting loop: runs one message or timer, or else sleeps for a millisecond or two.
void dispatch_or_sleep();

// Timers. A timer repeats until it is killed, fires only in a dispatch, and does not make up for missed ticks.

using TimerId = std::uintptr_t;
using TimerCallback = void (*)(TimerId timer);
inline constexpr TimerId kNoTimer = 0;

// kNoTimer when the system has none to give.
TimerId set_timer(int interval_ms, TimerCallback callback);
void kill_timer(TimerId timer);

// Message boxes. Where there are no windows, a box is a line on standard error that answers itself OK or Cancel.

enum class Buttons { ok, retry_cancel };
enum class Answer { ok, retry, cancel };

Answer message_box(std::string_view caption, std::string_view text, Buttons buttons = Buttons::ok);

// Signals.

using SignalHandler = void (*)(int number);

// May be called again, also from the handler: what is restored is the handling that the first call found.
void set_signal_handler(int number, SignalHandler handler);
void restore_signal_handler(int number);

// Wave output.

// Mono PCM: 8 bits unsigned, or 16 bits signed in the processor's byte order.
struct WaveFormat {
  int rate = 0;
  int bits = 0;

  bool operator==(const WaveFormat&) const = default;
};

enum class WaveStatus { ok, bad_format, no_memory, failed };

// An open device: a queue of blocks of samples, played in the order they were written. Destruction cuts off whatever
// has not been played.
class WaveOut {
 public:
  virtual ~WaveOut() = default;

  // Queues a block, whose memory must stay as it is until the block is done.
  virtual WaveStatus write(std::span<const std::byte> block) = 0;
  // How many of the blocks queued since the open have been played or dropped.
  virtual std::uint64_t blocks_done() = 0;

  virtual bool pause() = 0;
  virtual bool resume() = 0;
  // Falls silent and drops every queued block. A paused device stays paused.
  virtual bool reset() = 0;

  // True of a device whose write returns only when the block has been played.
  virtual bool synchronous() const { return false; }
};

struct OpenedWaveOut {
  WaveStatus status = WaveStatus::failed;
  std::unique_ptr<WaveOut> device;  // set when the status is ok
};

// The number of the device that the user has chosen as the default. The others count from 0.
inline constexpr int kWaveMapper = -1;

int wave_device_count();
OpenedWaveOut open_wave_out(int device, WaveFormat format);

}  // namespace narrex::platform

namespace narrex {

// Lets the host's messages run in the middle of long work, and returns the stop flag, through which they end it.
bool pump_messages();
void set_stop_flag(bool raised);
bool stop_flag_raised();

}  // namespace narrex
