// Wave output on the waveOut functions, whose queue of blocks is just what the engine asks for.

#include <windows.h>
// Needs the types of windows.h.
#include <mmsystem.h>

#include <atomic>
#include <deque>
#include <new>

#include "platform/platform.h"

namespace narrex::platform {
namespace {

WaveStatus status_of(MMRESULT result) {
  switch (result) {
    case MMSYSERR_NOERROR: return WaveStatus::ok;
    case WAVERR_BADFORMAT: return WaveStatus::bad_format;
    case MMSYSERR_NOMEM: return WaveStatus::no_memory;
    default: return WaveStatus::failed;
  }
}

// The driver sets the flag from a thread of its own.
bool played(WAVEHDR& header) { return std::atomic_ref(header.dwFlags).load(std::memory_order_acquire) & WHDR_DONE; }

// Keeps one header for each block that the driver has not finished with. write adds at the back
// and reclaim removes from the front, counting as it goes. No callback reports a finished block,
// so the count moves only when write, blocks_done or the destructor calls reclaim.
class WindowsWaveOut final : public WaveOut {
 public:
  WindowsWaveOut() = default;
  WindowsWaveOut(const WindowsWaveOut&) = delete;
  WindowsWaveOut& operator=(const WindowsWaveOut&) = delete;

  ~WindowsWaveOut() override {
    // The handle is set only by a successful open, so an object whose open failed has nothing to
    // close.
    if (!handle_) return;
    // waveOutClose refuses while blocks are queued. The reset makes the driver give them all back,
    // marked as done, and reclaim can then unprepare them.
    if (!headers_.empty()) reset();
    for (reclaim(); waveOutClose(handle_) == WAVERR_STILLPLAYING; reclaim()) {
      MSG message;
      // Looking at the queue lets messages that other threads have sent to this one be delivered
      // between attempts. PM_NOREMOVE leaves the posted messages there for the host.
      PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
  }

  WaveStatus open(UINT device, WaveFormat format) {
    WAVEOUTCAPSA capabilities;
    if (waveOutGetDevCapsA(device, &capabilities, sizeof capabilities) != MMSYSERR_NOERROR) return WaveStatus::failed;
    synchronous_ = capabilities.dwSupport & WAVECAPS_SYNC;

    const auto sample_bytes = static_cast<WORD>(format.bits / 8);
    // At one channel a frame is a single sample: 16 bits at a rate of 11025 give a block alignment
    // of 2 and 22050 bytes a second.
    const WAVEFORMATEX pcm = {.wFormatTag = WAVE_FORMAT_PCM,
                              .nChannels = 1,
                              .nSamplesPerSec = static_cast<DWORD>(format.rate),
                              .nAvgBytesPerSec = static_cast<DWORD>(format.rate) * sample_bytes,
                              .nBlockAlign = sample_bytes,
                              .wBitsPerSample = static_cast<WORD>(format.bits)};
    HWAVEOUT opened = nullptr;
    // Without WAVE_ALLOWSYNC, a synchronous device would refuse to open.
    const WaveStatus status = status_of(waveOutOpen(&opened, device, &pcm, 0, 0, WAVE_ALLOWSYNC));
    if (status == WaveStatus::ok) handle_ = opened;
    return status;
  }

  WaveStatus write(std::span<const std::byte> block) override {
    reclaim();
    try {
      // The header points at the caller's samples and not at a copy, which is why the block must
      // outlive its playing. The cast is there because lpData is not const, though playback only
      // reads it.
      headers_.push_back({.lpData = const_cast<char*>(reinterpret_cast<const char*>(block.data())),
                          .dwBufferLength = static_cast<DWORD>(block.size())});
    } catch (const std::bad_alloc&) {
      return WaveStatus::no_memory;
    }
    // The header is prepared in its final place in the deque, since the driver goes on using this
    // address after the call returns.
    WAVEHDR& header = headers_.back();
    MMRESULT result = waveOutPrepareHeader(handle_, &header, sizeof header);
    if (result == MMSYSERR_NOERROR) {
      result = waveOutWrite(handle_, &header, sizeof header);
      if (result == MMSYSERR_NOERROR) return WaveStatus::ok;
      // A header that was prepared must be unprepared before its memory goes.
      waveOutUnprepareHeader(handle_, &header, sizeof header);
    }
    // The refused block leaves no trace: it is never counted in blocks_done_.
    headers_.pop_back();
    return result == MMSYSERR_NOMEM ? WaveStatus::no_memory : WaveStatus::failed;
  }

  std::uint64_t blocks_done() override {
    reclaim();
    return blocks_done_;
  }

  bool pause() override { return waveOutPause(handle_) == MMSYSERR_NOERROR; }
  bool resume() override { return waveOutRestart(handle_) == MMSYSERR_NOERROR; }
  // The dropped blocks are only marked as done here. They are counted by the next reclaim.
  bool reset() override { return waveOutReset(handle_) == MMSYSERR_NOERROR; }
  bool synchronous() const override { return synchronous_; }

 private:
  // Stops at the first header that is not done or cannot be unprepared, so blocks are counted in
  // the order they were written. With two done and a third still playing, two are removed and the
  // count rises by 2.
  void reclaim() {
    while (!headers_.empty() && played(headers_.front()) &&
           waveOutUnprepareHeader(handle_, &headers_.front(), sizeof(WAVEHDR)) == MMSYSERR_NOERROR) {
      headers_.pop_front();
      ++blocks_done_;
    }
  }

  HWAVEOUT handle_ = nullptr;
  bool synchronous_ = false;
  std::deque<WAVEHDR> headers_;  // of the queued blocks; the driver holds their addresses, which a deque never changes
  std::uint64_t blocks_done_ = 0;
};

}  // namespace

int wave_device_count() { return static_cast<int>(waveOutGetNumDevs()); }

OpenedWaveOut open_wave_out(int device, WaveFormat format) {
  try {
    auto opened = std::make_unique<WindowsWaveOut>();
    const WaveStatus status = opened->open(device == kWaveMapper ? WAVE_MAPPER : static_cast<UINT>(device), format);
    // The device is destroyed here with a null handle, so its destructor does nothing.
    if (status != WaveStatus::ok) return {status};
    return {status, std::move(opened)};
  } catch (const std::bad_alloc&) {
    return {WaveStatus::no_memory};
  }
}

}  // namespace narrex::platform
