/*
 * Reads and writes mono PCM WAVE files with one fixed header: a 16-byte format chunk directly
 * followed by the data chunk. `wav_open` builds a layout, from the checked header when reading or
 * from the requested width and rate when writing, and `SampleFile` then moves the samples.
 * `write_header` runs from `finish`, when the length is known, and its fields must add up to
 * `kHeaderBytes`, where the samples begin.
 */
#include <optional>

#include "audio/formats/file_formats.h"
#include "audio/formats/sample_file.h"

namespace narrex {
namespace {

// 12 bytes for the RIFF tag, length and WAVE tag, 8 + 16 for the format chunk, and 8 for the data
// chunk's tag and length.
constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kRiffPrefixBytes = 8;  // the tag and the length, which the length does not count
constexpr std::uint32_t kFormatChunkBytes = 16;
constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kMono = 1;

// Widths of 8 bits or less are stored unsigned, with silence at 128, and wider ones as signed
// 16-bit.
Encoding encoding_for(int bits) { return bits > 8 ? Encoding::signed16_le : Encoding::unsigned8; }

class WaveFile final : public SampleFile {
 public:
  using SampleFile::SampleFile;

  // Lets a player announce the total before the first sample; the inherited version gives no
  // length.
  std::optional<std::uint32_t> length() const override { return layout().length; }

 private:
  bool write_header(BinaryFile& file) const override {
    const std::uint32_t rate = layout().rate;
    const std::uint32_t block_align = bytes_per_sample(layout().encoding);
    // For 1000 samples of 16 bits the data take 2000 bytes, and the RIFF length is 44 - 8 + 2000 =
    // 2036. With one channel, a block is one sample.
    return file.write_text("RIFF") && file.write_le(kHeaderBytes - kRiffPrefixBytes + data_bytes()) &&
           file.write_text("WAVE") && file.write_text("fmt ") && file.write_le(kFormatChunkBytes) &&
           file.write_le(kPcmTag) && file.write_le(kMono) && file.write_le(rate) && file.write_le(rate * block_align) &&
           file.write_le(static_cast<std::uint16_t>(block_align)) &&
           file.write_le(static_cast<std::uint16_t>(8 * block_align)) && file.write_text("data") &&
           file.write_le(data_bytes());
  }
};

std::optional<SampleLayout> read_header(BinaryFile& file) {
  const std::uint64_t file_bytes = file.size();
  std::uint32_t riff_bytes, format_bytes, rate, bytes_per_second, data_bytes;
  std::uint16_t tag, channels, block_align, bits;
  // The tags are expected in this order with nothing between them, so a file with another chunk
  // before the data is refused.
  const bool complete = file.seek(0) && file.read_tag("RIFF") && file.read_le(riff_bytes) && file.read_tag("WAVE") &&
                        file.read_tag("fmt ") && file.read_le(format_bytes) && file.read_le(tag) &&
                        file.read_le(channels) && file.read_le(rate) && file.read_le(bytes_per_second) &&
                        file.read_le(block_align) && file.read_le(bits) && file.read_tag("data") &&
                        file.read_le(data_bytes);
  if (!complete || format_bytes != kFormatChunkBytes || tag != kPcmTag || channels != kMono) return std::nullopt;
  if ((bits != 8 && bits != 16) || block_align != bits / 8) return std::nullopt;
  // The rate is tested first: at no more than 2147483647, its product with a block of 1 or 2 bytes
  // fits in 32 bits.
  if (!usable_rate(rate) || bytes_per_second != rate * block_align) return std::nullopt;

  // No chunk may follow the samples, and they must all be there.
  const std::uint64_t riff_end = std::uint64_t{kRiffPrefixBytes} + riff_bytes;
  // Both ends are summed in 64 bits, so a huge count in the header cannot wrap and pass the test.
  // For the 1000 samples above, both come to 2044.
  const std::uint64_t data_end = std::uint64_t{kHeaderBytes} + data_bytes;
  if (riff_end > data_end || data_end > file_bytes) return std::nullopt;
  return SampleLayout{encoding_for(bits), rate, kHeaderBytes, data_bytes / block_align};
}

std::unique_ptr<SoundPort> wav_open(SoundSetup& setup) {
  const auto layout =
      setup.mode == SoundMode::reading
          ? read_header(*setup.file)
          : SampleLayout{encoding_for(setup.bits), static_cast<std::uint32_t>(setup.rate), kHeaderBytes};
  // Only one descriptor uses this function, so `setup.format` stays as it is; `start` fills in the
  // rate and width.
  return layout ? SampleFile::start(std::make_unique<WaveFile>(*setup.file, *layout), setup) : nullptr;
}

}  // namespace

constinit const FormatDesc kWaveFormat = {.long_name = "Windows WAVE",
                                          .extension = "wav",
                                          .short_name = "wave",
                                          .needs_file = true,
                                          .has_signature = true,
                                          .default_rate = 11025,
                                          .default_bits = 8,
                                          .open = wav_open};

}  // namespace narrex
