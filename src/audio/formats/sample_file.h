// What the files of integer samples share: a header, which each format writes in its own way once the length is known,
// and after it one run of samples in one encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "audio/binary_file.h"
#include "audio/sound_format.h"

namespace narrex {

enum class Encoding { unsigned8, signed8, mulaw, signed16_le, signed16_be };

constexpr std::uint32_t bytes_per_sample(Encoding encoding) {
  return encoding == Encoding::signed16_le || encoding == Encoding::signed16_be ? 2 : 1;
}

// Mu-law counts as the 16-bit samples that it stands for.
constexpr SampleRange range_of(Encoding encoding) {
  if (encoding == Encoding::unsigned8) return kPcm8Range;
  if (encoding == Encoding::signed8) return {0, 127};
  return kPcm16Range;
}

// Whether a stream can have the rate that a header gives.
constexpr bool usable_rate(std::uint32_t rate) { return rate > 0 && rate <= std::numeric_limits<std::int32_t>::max(); }

struct SampleLayout {
  Encoding encoding;
  std::uint32_t rate;
  std::uint64_t offset;      // of the first sample, in bytes
  std::uint32_t length = 0;  // in samples
};

class SampleFile : public SoundPort {
 public:
  SampleFile(BinaryFile& file, const SampleLayout& layout) : file_(file), layout_(layout) {}

  // The end of a format's `open`: goes to the first sample, past a blank header in a new file, and gives the set-up the
  // file's rate and width. Null on failure.
  static std::unique_ptr<SoundPort> start(std::unique_ptr<SampleFile> port, SoundSetup& setup);

  SampleRange range() const override { return range_of(layout_.encoding); }
  bool write(SampleRange from, std::span<const std::int32_t> samples) override;
  std::size_t read(SampleRange to, std::span<std::int32_t> samples) override;
  // Leaves the file at its first sample.
  bool finish() final;
  bool seek(std::uint32_t sample) final;

 protected:
  const SampleLayout& layout() const { return layout_; }
  std::uint32_t data_bytes() const { return layout_.length * bytes_per_sample(layout_.encoding); }

 private:
  // Writes all that precedes the first sample.
  virtual bool write_header(BinaryFile& file) const = 0;

  BinaryFile& file_;
  SampleLayout layout_;
  std::uint32_t position_ = 0;
  bool finished_ = false;  // nothing has happened since the last finish
};

}  // namespace narrex
