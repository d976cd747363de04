/*
 * Reads and writes a headerless run of floats after two leading ones, the rate and the peak.
 * Writing reserves those 8 bytes, raises the peak as samples pass, and fills both in at the
 * finish. Reading takes the peak first and scales each sample by it to the range that the caller
 * wants. Reads run under the floating-point guard, which read_number needs in order to report a
 * bad value.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/binary_file.h"
#include "audio/formats/file_formats.h"
#include "audio/formats/fpe_guard.h"

namespace narrex {
namespace {

constexpr std::uint32_t kHeaderBytes = 2 * sizeof(float);

using Limits = std::numeric_limits<std::int32_t>;

std::int32_t truncated(double value) {
  // Clamping comes before the cast, because converting a double outside the integer's range is
  // undefined. A double holds both limits exactly.
  return static_cast<std::int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

// Infinities and NaNs are recorded with the guard, before any arithmetic can trap on them.
bool read_number(BinaryFile& file, float& value) {
  if (!file.read_le(value)) return false;
  if (!std::isfinite(value)) fpe_guard_raise();
  // Asking for the error also clears it, so one bad number does not fail the next read.
  return !fpe_guard_error();
}

// Samples are stored in their writer's units, less its zero level, and the peak tells a reader what those were.
class FloatFile final : public SoundPort {
 public:
  FloatFile(BinaryFile& file, float rate, float peak) : file_(file), rate_(rate), peak_(peak) {}

  SampleRange range() const override { return {0, truncated(peak_)}; }

  bool write(SampleRange from, std::span<const std::int32_t> samples) override {
    // The first write sets the peak to its range's maximum, so quiet samples keep their level;
    // louder ones raise it below.
    if (peak_ == 0) peak_ = static_cast<float>(from.max);
    for (const std::int32_t sample : samples) {
      // The subtraction is done in 64 bits, as two 32-bit values can differ by more than 32 bits
      // hold.
      const auto value = static_cast<float>(std::int64_t{sample} - from.zero);
      peak_ = std::max(peak_, std::abs(value));
      if (!file_.write_le(value)) return false;
    }
    return true;
  }

  std::size_t read(SampleRange to, std::span<std::int32_t> samples) override {
    const ScopedFpeGuard guard;
    // With a peak of 100 and a target of 32767 around 0, the scale is 327.67, and a stored 50
    // becomes 16383. dat_open admits no peak below 1 for reading, so the divisor is not 0 there.
    const double scale = to.max / double{peak_};
    std::size_t count = 0;
    for (float value; count < samples.size() && read_number(file_, value); ++count) {
      samples[count] = truncated(scale * value + to.zero);
    }
    return count;
  }

  // The peak is final only now. Afterwards the file position is just behind the header, not at the
  // end.
  bool finish() override { return file_.seek(0) && file_.write_le(rate_) && file_.write_le(peak_) && file_.flush(); }

  bool seek(std::uint32_t sample) override { return file_.seek(kHeaderBytes + std::uint64_t{sample} * sizeof(float)); }

 private:
  // Borrowed from the setup, so the file must outlive this object.
  BinaryFile& file_;
  float rate_;
  float peak_;
};

std::unique_ptr<SoundPort> dat_open(SoundSetup& setup) {
  const ScopedFpeGuard guard;
  BinaryFile& file = *setup.file;
  auto rate = static_cast<float>(setup.rate);
  float peak = 0;
  if (setup.mode == SoundMode::reading) {
    if (!file.seek(0) || !read_number(file, rate) || !read_number(file, peak)) return nullptr;
    // A peak below 1 would be cut to 0 in range().
    if (rate < 1 || double{rate} > Limits::max() || peak < 1) return nullptr;
    setup.rate = truncated(rate);
  } else if (!file.write_zeros(kHeaderBytes)) {
    return nullptr;
  }
  setup.bits = 32;
  return std::make_unique<FloatFile>(file, rate, peak);
}

}  // namespace

constinit const FormatDesc kFloatFormat = {.long_name = "Klatt default",
                                           .extension = "dat",
                                           .short_name = "klatt",
                                           .needs_file = true,
                                           .has_signature = false,
                                           .default_rate = 11025,
                                           .default_bits = 32,
                                           .open = dat_open};

}  // namespace narrex
