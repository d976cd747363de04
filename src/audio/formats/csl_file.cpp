/*
 * Reads and writes 16-bit samples in a file of tagged chunks. Opening for reading walks the chunks
 * to fill in the layout and the peaks, while opening for writing starts from the rate asked for;
 * both then replace a rate that the format does not allow. The shared base class moves the
 * samples, and the class here adds the header and keeps the peak up to date as samples are
 * written.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "audio/formats/file_formats.h"
#include "audio/formats/sample_file.h"

namespace narrex {
namespace {

constexpr std::uint32_t kFormPrefixBytes = 12;  // "FORM", "DS16" and the length of the rest
constexpr std::uint32_t kChunkPrefixBytes = 8;  // the tag and the length
constexpr std::uint32_t kHeaderChunkBytes = 32;
constexpr std::uint32_t kDateBytes = 20;
// 12 + 2 * 8 + 32 = 60 bytes, the layout that write_header produces. A file being read may place
// its data elsewhere.
constexpr std::uint32_t kFirstSampleOffset = kFormPrefixBytes + 2 * kChunkPrefixBytes + kHeaderChunkBytes;

// None of these is a multiple of 25, so csl_rate_valid has to look them up. Its binary search
// needs them in ascending order.
constexpr int kOddRates[] = {2560, 5120, 8192, 10240, 20480};
constexpr int kUsualRates[] = {2500,  3125,  3200,  5000,  6250,  6400,  8000, 10000,
                               12500, 12800, 16000, 20000, 25000, 40000, 50000};

// The largest magnitude in each of the workstation's two channels; -1 for a channel without samples.
struct Peaks {
  std::int16_t a = -1;
  std::int16_t b = -1;
};

// The local time as in "Mar 07 14:05:09 2024", whatever the locale.
std::string date_text() {
  constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string text;
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now)) {
    char numbers[kDateBytes];
    text = kMonths[local->tm_mon];
    // The month's 3 letters and these 17 characters make exactly kDateBytes; the array has room
    // for the 17 and the final null.
    text.append(numbers, std::strftime(numbers, sizeof numbers, " %d %H:%M:%S %Y", local));
  }
  // When there is no local time the field becomes all spaces, so the header keeps its length.
  text.resize(kDateBytes, ' ');
  return text;
}

class CslFile final : public SampleFile {
 public:
  CslFile(BinaryFile& file, const SampleLayout& layout, Peaks peaks) : SampleFile(file, layout), peaks_(peaks) {}

  // The recorded peak counts as full scale, so a quiet file is read louder.
  SampleRange range() const override {
    // A peak of 0, as in a silent file, is passed over like a missing one, since it would make a
    // range without extent.
    if (peaks_.a > 0) return {0, peaks_.a};
    if (peaks_.b > 0) return {0, peaks_.b};
    return kPcm16Range;
  }

  bool write(SampleRange from, std::span<const std::int32_t> samples) override {
    if (!SampleFile::write(from, samples)) return false;
    for (const std::int32_t sample : samples) {
      const std::int64_t stored = convert_sample(from, kPcm16Range, sample);
      // The magnitude of -32768 is 32768, one more than 16 bits can hold, hence the wider type and
      // the saturation. Only channel a is ever written, so b keeps its -1.
      peaks_.a = std::max(peaks_.a, saturate<std::int16_t>(std::abs(stored)));
    }
    return true;
  }

 private:
  bool write_header(BinaryFile& file) const override {
    // Counts what follows the 12-byte prefix: 100 samples take 200 bytes, which gives 48 + 200 =
    // 248.
    const std::uint32_t form_bytes = kFirstSampleOffset - kFormPrefixBytes + data_bytes();
    return file.write_text("FORM") && file.write_text("DS16") && file.write_le(form_bytes) && file.write_text("HEDR") &&
           file.write_le(kHeaderChunkBytes) && file.write_text(date_text()) && file.write_le(layout().rate) &&
           file.write_le(layout().length) && file.write_le(peaks_.a) && file.write_le(peaks_.b) &&
           file.write_text("SDA_") && file.write_le(data_bytes());
  }

  Peaks peaks_;
};

// The chunks may come in any order. Both the header and the data chunk give a length, and the later one holds.
bool read_chunks(BinaryFile& file, SampleLayout& layout, Peaks& peaks) {
  // Asking for the size moves to the end of the file, so the seek to 0 must come after it.
  const std::uint64_t file_bytes = file.size();
  std::uint32_t form_bytes;
  if (!file.seek(0) || !file.read_tag("FORM") || !file.read_tag("DS16") || !file.read_le(form_bytes)) return false;
  if (std::uint64_t{kFormPrefixBytes} + form_bytes != file_bytes) return false;

  bool header_seen = false;
  std::optional<std::uint32_t> samples_stored;
  for (std::uint64_t chunk = kFormPrefixBytes; chunk < file_bytes;) {
    std::array<char, 4> letters;
    std::uint32_t chunk_bytes;
    if (!file.seek(chunk) || !file.read_tag(letters) || !file.read_le(chunk_bytes)) return false;
    const std::uint64_t body = chunk + kChunkPrefixBytes;
    // In 64 bits the sum cannot wrap, whatever length the file claims. Each round moves on by at
    // least the 8 bytes of the prefix, so the loop ends even with empty chunks.
    chunk = body + chunk_bytes;
    if (chunk > file_bytes) return false;

    const std::string_view tag(letters.data(), letters.size());
    if (tag == "HEDR") {
      // The date is skipped; the 4 + 4 + 2 + 2 bytes read after it complete the 32 of the chunk.
      header_seen = chunk_bytes == kHeaderChunkBytes && file.seek(body + kDateBytes) && file.read_le(layout.rate) &&
                    file.read_le(layout.length) && file.read_le(peaks.a) && file.read_le(peaks.b);
      if (!header_seen || !usable_rate(layout.rate)) return false;
    } else if (tag == "SDA_" || tag == "SDB_") {
      layout.offset = body;
      layout.length = chunk_bytes / bytes_per_sample(layout.encoding);
      samples_stored = layout.length;
    }
  }
  // A header that comes after the data may shorten the length but not claim more samples than the
  // data chunk holds.
  return header_seen && samples_stored && layout.length <= *samples_stored;
}

std::unique_ptr<SoundPort> csl_open(SoundSetup& setup) {
  SampleLayout layout{Encoding::signed16_le, static_cast<std::uint32_t>(setup.rate), kFirstSampleOffset};
  Peaks peaks;
  if (setup.mode == SoundMode::reading && !read_chunks(*setup.file, layout, peaks)) return nullptr;
  // This applies to reading as well as writing: 11111 is no multiple of 25 and becomes 12500, and
  // 0 becomes the default rate.
  if (const int rate = static_cast<int>(layout.rate); !csl_rate_valid(rate)) {
    layout.rate = static_cast<std::uint32_t>(csl_nearest_rate(rate));
  }
  return SampleFile::start(std::make_unique<CslFile>(*setup.file, layout, peaks), setup);
}

}  // namespace

bool csl_rate_valid(int rate) {
  return (rate >= 2500 && rate <= 51200 && rate % 25 == 0) || std::ranges::binary_search(kOddRates, rate);
}

int csl_nearest_rate(int rate) {
  if (rate == 0) return kCslFormat.default_rate;
  // The last entry is left out of the search, so a miss still points at it: 60000 gives 50000. A
  // rate in the table gives the one after it, as 12500 gives 12800.
  return *std::upper_bound(std::begin(kUsualRates), std::end(kUsualRates) - 1, rate);
}

constinit const FormatDesc kCslFormat = {.long_name = "Kay CSL",
                                         .extension = "nsp",
                                         .short_name = "csl",
                                         .needs_file = true,
                                         .has_signature = true,
                                         .default_rate = 12500,
                                         .default_bits = 16,
                                         .open = csl_open};

}  // namespace narrex
