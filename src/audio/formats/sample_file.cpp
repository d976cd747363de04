/*
 * Moves integer samples between 32-bit buffers and a file's stored encoding, one stack block at a
 * time. A new file starts with zeros where its header belongs; `write` converts to the file's
 * range, encodes and extends the length, and `finish` goes back to have the derived class write
 * the real header. `read` takes the opposite path, decoding first and converting last. `position_`
 * mirrors the file's own position in samples, so nothing else may move the file between calls.
 */
#include "audio/formats/sample_file.h"

#include <algorithm>
#include <array>
#include <bit>

#include "audio/formats/mulaw.h"

namespace narrex {
namespace {

// Samples are converted and encoded on the stack, this many at a time.
constexpr std::size_t kBlockSamples = 512;

// The headers count bytes in 32 bits.
constexpr std::uint64_t kMaxFileBytes = std::numeric_limits<std::uint32_t>::max();

// From the processor's byte order to `kOrder`, or back.
template <std::endian kOrder>
constexpr std::int16_t reorder(std::int16_t sample) {
  if constexpr (kOrder == std::endian::native) return sample;
  // Swapping two bytes is its own inverse, so one function serves both directions: 0x1234 becomes
  // 0x3412. The cast is there because `std::rotl` takes only unsigned types.
  return static_cast<std::int16_t>(std::rotl(static_cast<std::uint16_t>(sample), 8));
}

// The element type is whatever `encode` returns, which also fixes how many bytes go out. `samples`
// must not exceed `kBlockSamples`, as the transform does not check for room.
template <typename Encode>
bool write_block(BinaryFile& file, std::span<const std::int32_t> samples, Encode encode) {
  std::array<decltype(encode(0)), kBlockSamples> stored;
  std::ranges::transform(samples, stored.begin(), encode);
  return file.write(std::as_bytes(std::span(stored).first(samples.size())));
}

bool write_block(BinaryFile& file, std::span<const std::int32_t> samples, Encoding encoding) {
  using enum std::endian;
  const auto write = [&](auto encode) { return write_block(file, samples, encode); };
  switch (encoding) {
    case Encoding::unsigned8: return write([](std::int32_t s) { return saturate<std::uint8_t>(s); });
    case Encoding::signed8: return write([](std::int32_t s) { return saturate<std::int8_t>(s); });
    // Saturated first, so 40000 is coded as 32767 instead of wrapping to a negative sample.
    case Encoding::mulaw: return write([](std::int32_t s) { return linear16_to_mulaw(saturate<std::int16_t>(s)); });
    case Encoding::signed16_le: return write([](std::int32_t s) { return reorder<little>(saturate<std::int16_t>(s)); });
    case Encoding::signed16_be: return write([](std::int32_t s) { return reorder<big>(saturate<std::int16_t>(s)); });
  }
  return false;
}

template <typename Stored, typename Decode = std::identity>
std::size_t read_block(BinaryFile& file, std::span<std::int32_t> samples, Decode decode = {}) {
  std::array<Stored, kBlockSamples> stored;
  // The division drops a partial sample at the end: 5 bytes of 16-bit data give 2 samples.
  const std::size_t count = file.read(std::as_writable_bytes(std::span(stored).first(samples.size()))) / sizeof(Stored);
  std::ranges::transform(std::span(stored).first(count), samples.begin(), decode);
  return count;
}

std::size_t read_block(BinaryFile& file, std::span<std::int32_t> samples, Encoding encoding) {
  switch (encoding) {
    case Encoding::unsigned8: return read_block<std::uint8_t>(file, samples);
    case Encoding::signed8: return read_block<std::int8_t>(file, samples);
    case Encoding::mulaw: return read_block<std::uint8_t>(file, samples, mulaw_to_linear16);
    case Encoding::signed16_le: return read_block<std::int16_t>(file, samples, reorder<std::endian::little>);
    case Encoding::signed16_be: return read_block<std::int16_t>(file, samples, reorder<std::endian::big>);
  }
  return 0;
}

}  // namespace

std::unique_ptr<SoundPort> SampleFile::start(std::unique_ptr<SampleFile> port, SoundSetup& setup) {
  const SampleLayout& layout = port->layout_;
  if (!(setup.mode == SoundMode::writing ? port->file_.write_zeros(layout.offset) : port->seek(0))) return nullptr;
  setup.rate = static_cast<int>(layout.rate);
  setup.bits = 8 * static_cast<int>(bytes_per_sample(layout.encoding));
  return port;
}

bool SampleFile::write(SampleRange from, std::span<const std::int32_t> samples) {
  const std::uint64_t end = std::uint64_t{position_} + samples.size();
  // Checked in 64 bits before anything is written, so a run that would not fit is refused whole.
  // With a 44-byte offset and 16-bit samples, `end` may reach 2147483625.
  if (layout_.offset + end * bytes_per_sample(layout_.encoding) > kMaxFileBytes) return false;
  finished_ = false;

  const SampleRange own = range_of(layout_.encoding);
  std::array<std::int32_t, kBlockSamples> converted;
  while (!samples.empty()) {
    auto block = samples.first(std::min(samples.size(), kBlockSamples));
    samples = samples.subspan(block.size());
    if (from != own) {
      std::ranges::transform(block, converted.begin(), [=](std::int32_t s) { return convert_sample(from, own, s); });
      block = std::span(converted).first(block.size());
    }
    if (!write_block(file_, block, layout_.encoding)) return false;
    position_ += static_cast<std::uint32_t>(block.size());
    // Writing over earlier samples must not shorten the file: 100 samples written at 200 leave a
    // length of 1000 as it is.
    layout_.length = std::max(layout_.length, position_);
  }
  return true;
}

std::size_t SampleFile::read(SampleRange to, std::span<std::int32_t> samples) {
  // `seek` does not check against the length, so the position may lie past it, and the subtraction
  // below would then wrap.
  if (position_ >= layout_.length) return 0;
  const std::size_t wanted = std::min<std::size_t>(samples.size(), layout_.length - position_);

  std::size_t done = 0;
  while (done < wanted) {
    const auto block = samples.subspan(done, std::min(wanted - done, kBlockSamples));
    const std::size_t count = read_block(file_, block, layout_.encoding);
    done += count;
    if (count < block.size()) break;
  }
  position_ += static_cast<std::uint32_t>(done);

  const SampleRange own = range();
  // An 8-bit 255 is 127 above silence; times 32767 / 127 = 258, it becomes 32766 in the 16-bit
  // range.
  for (std::int32_t& sample : samples.first(done)) sample = convert_sample(own, to, sample);
  return done;
}

// In a written file the header has to fill exactly the bytes before the first sample, so that
// writing it leaves the file in step with a `position_` of 0. A second call with no write or seek
// in between does no I/O.
bool SampleFile::finish() {
  if (!finished_) finished_ = file_.seek(0) && write_header(file_) && file_.flush();
  position_ = 0;
  return finished_;
}

bool SampleFile::seek(std::uint32_t sample) {
  if (!file_.seek(layout_.offset + std::uint64_t{sample} * bytes_per_sample(layout_.encoding))) return false;
  position_ = sample;
  finished_ = false;
  return true;
}

}  // namespace narrex
