/*
 * Reads and writes mono sound files that have a big-endian `.snd` header, for the Sun and NeXT
 * families alike. One `snd_open` serves both, instantiated with each family's pair of descriptors.
 * It takes the layout from a checked header when reading, or from the set-up when writing, and
 * leaves the rest to `SampleFile`. The length of a file that is read comes from its size, not from
 * the header's count.
 */
#include <algorithm>
#include <optional>

#include "audio/formats/file_formats.h"
#include "audio/formats/sample_file.h"

namespace narrex {
namespace {

constexpr std::uint32_t kHeaderBytes = 24;  // other programs may put a comment after these
constexpr std::uint32_t kMinBytesAfterHeader = 4;
// A header with this count is accepted without comparing it with the file's size.
constexpr std::uint32_t kSizeNotGiven = 0xFFFF'FFFF;
constexpr std::uint32_t kMono = 1;

// The header numbers them from 1.
constexpr Encoding kEncodings[] = {Encoding::mulaw, Encoding::signed8, Encoding::signed16_be};

class SndFile final : public SampleFile {
 public:
  using SampleFile::SampleFile;

 private:
  bool write_header(BinaryFile& file) const override {
    // The index in the table plus one: mu-law is 1, signed 8-bit 2 and signed 16-bit 3. The
    // encoding must be in the table, which holds for the three that `snd_open` chooses.
    const auto code = static_cast<std::uint32_t>(std::ranges::find(kEncodings, layout().encoding) - kEncodings + 1);
    return file.write_text(".snd") && file.write_be(kHeaderBytes) && file.write_be(data_bytes()) &&
           file.write_be(code) && file.write_be(layout().rate) && file.write_be(kMono);
  }
};

std::optional<SampleLayout> read_header(BinaryFile& file) {
  const std::uint64_t file_bytes = file.size();
  std::uint32_t header_bytes, data_bytes, code, rate, channels;
  const bool complete = file.seek(0) && file.read_tag(".snd") && file.read_be(header_bytes) &&
                        file.read_be(data_bytes) && file.read_be(code) && file.read_be(rate) && file.read_be(channels);
  // `complete` has to be tested first: the reads stop at the first failure and leave the later
  // variables unset.
  if (!complete || code < 1 || code > std::size(kEncodings)) return std::nullopt;
  if (!usable_rate(rate) || channels != kMono) return std::nullopt;
  // The subtraction cannot wrap, since 24 bytes have just been read. With the shortest header a
  // file must have at least 28 bytes.
  if (header_bytes < kHeaderBytes || header_bytes > file_bytes - kMinBytesAfterHeader) return std::nullopt;

  const std::uint64_t bytes_stored = file_bytes - header_bytes;
  if (data_bytes != kSizeNotGiven && data_bytes != bytes_stored) return std::nullopt;
  const Encoding encoding = kEncodings[code - 1];
  // A file of 16024 bytes with a 24-byte header and 16-bit samples has 16000 / 2 = 8000 of them.
  // An odd last byte is not counted.
  const auto length = saturate<std::uint32_t>(static_cast<std::int64_t>(bytes_stored / bytes_per_sample(encoding)));
  return SampleLayout{encoding, rate, header_bytes, length};
}

// A file that is read keeps the family by which it was named, and takes the variant that its samples have.
template <const FormatDesc& kPcm, const FormatDesc& kMulaw>
std::unique_ptr<SoundPort> snd_open(SoundSetup& setup) {
  std::optional<SampleLayout> layout;
  if (setup.mode == SoundMode::reading) {
    layout = read_header(*setup.file);
    if (!layout) return nullptr;
    setup.format = layout->encoding == Encoding::mulaw ? &kMulaw : &kPcm;
  } else {
    const Encoding linear = setup.bits > 8 ? Encoding::signed16_be : Encoding::signed8;
    // The format is compared by address, and mu-law ignores the requested width; otherwise 9 bits
    // or more give 16-bit samples and fewer give 8-bit ones.
    layout = {setup.format == &kMulaw ? Encoding::mulaw : linear, static_cast<std::uint32_t>(setup.rate), kHeaderBytes};
  }
  return SampleFile::start(std::make_unique<SndFile>(*setup.file, *layout), setup);
}

// The descriptors below point back to these functions. That works because a template argument
// needs only a descriptor's identity, not its value.
constexpr auto kOpenSun = snd_open<kSunPcmFormat, kSunMulawFormat>;
constexpr auto kOpenNext = snd_open<kNextPcmFormat, kNextMulawFormat>;

constexpr FormatDesc variant(std::string_view long_name, std::string_view extension, std::string_view short_name,
                             int bits, decltype(FormatDesc::open) open) {
  return {.long_name = long_name,
          .extension = extension,
          .short_name = short_name,
          .needs_file = true,
          .has_signature = true,
          .default_rate = 16000,
          .default_bits = bits,
          .open = open};
}

}  // namespace

// Both variants of a family share an extension, so a lookup by extension finds the one registered
// first; the other has to be asked for by its long or short name.
constinit const FormatDesc kSunPcmFormat = variant("Sun PCM", "au", "sunpcm", 16, kOpenSun);
constinit const FormatDesc kSunMulawFormat = variant("Sun Mu-law", "au", "sunmu", 8, kOpenSun);
constinit const FormatDesc kNextPcmFormat = variant("NeXT PCM", "snd", "nextpcm", 16, kOpenNext);
constinit const FormatDesc kNextMulawFormat = variant("NeXT Mu-law", "snd", "nextmu", 8, kOpenNext);

}  // namespace narrex
