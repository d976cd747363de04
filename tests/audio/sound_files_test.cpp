/*
 * Tests the sound file formats through SoundStream, with files that are built byte by byte. The
 * helpers at the top assemble valid files of each kind, and patched() then spoils single fields at
 * fixed offsets. The fixture's write() and read() take samples to a file and back, so a test can
 * compare either the bytes or the samples. The last test checks the same encodings against sox,
 * where that is installed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "audio/formats/file_formats.h"
#include "audio/formats/mulaw.h"
#include "audio/sound_stream.h"
#include "support/scratch_directory.h"

namespace narrex {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using Samples = std::vector<std::int32_t>;

// The bytes of file fields.
std::string u8(int value) { return {static_cast<char>(value)}; }
// The narrowing in u8() keeps the low byte, so negative values come out in two's complement: -2
// gives FE FF.
std::string le16(int value) { return u8(value) + u8(value >> 8); }
std::string be16(int value) { return u8(value >> 8) + u8(value); }
std::string le32(std::size_t value) { return le16(static_cast<int>(value)) + le16(static_cast<int>(value >> 16)); }
std::string be32(std::size_t value) { return be16(static_cast<int>(value >> 16)) + be16(static_cast<int>(value)); }
// Goes through the bit pattern, so the bytes are little-endian on any host.
std::string f32(float value) { return le32(std::bit_cast<std::uint32_t>(value)); }

// The header takes 44 bytes, of which the RIFF size leaves out the first 8, hence 36 and the data.
// The tests patch it by offset: RIFF size at 4, format tag at 20, channels at 22, byte rate at 28,
// bits at 34, data size at 40.
std::string wave(std::size_t rate, int bytes_per_sample, const std::string& data) {
  return "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
         le32(rate * static_cast<std::size_t>(bytes_per_sample)) + le16(bytes_per_sample) + le16(8 * bytes_per_sample) +
         "data" + le32(data.size()) + data;
}

// A header of 24 bytes in big-endian order: its own size at 4, data size at 8, encoding at 12,
// rate at 16, channels at 20.
std::string snd(std::size_t encoding, const std::string& data) {
  return ".snd" + be32(24) + be32(data.size()) + be32(encoding) + be32(16000) + be32(1) + data;
}

// An odd body gets no padding byte, so the next chunk follows it directly.
std::string chunk(const std::string& tag, const std::string& body) { return tag + le32(body.size()) + body; }
std::string csl(const std::string& chunks) { return "FORMDS16" + le32(chunks.size()) + chunks; }
// The body is 32 bytes long: a date of 20 characters, the rate, the sample count and two peaks. A
// peak of -1 leaves the samples unscaled when they are read.
std::string csl_header(std::size_t rate, std::size_t count, int peak_a, int peak_b = -1) {
  return chunk("HEDR", "Mar 07 14:05:09 2024" + le32(rate) + le32(count) + le16(peak_a) + le16(peak_b));
}

// Overwrites in place, so the file keeps its length and its other fields keep their offsets.
std::string patched(std::string file, std::size_t offset, const std::string& bytes) {
  return file.replace(offset, bytes.size(), bytes);
}

class SoundFiles : public testing::Test, ScratchDirectory {
 protected:
  SoundFiles() { register_sound_formats(); }

  // Writes the samples, a frame at a time as the synthesiser does, and returns the file.
  static std::string write(const std::string& name, const FormatDesc& format, int bits, const Samples& samples,
                           SampleRange range = kPcm16Range) {
    SoundStream stream(name);
    stream.set_format(format);
    stream.set_bits(bits);
    EXPECT_TRUE(stream.open_write());
    for (std::size_t done = 0; done < samples.size(); done += 55) {
      EXPECT_TRUE(
          stream.write(range, std::span(samples).subspan(done, std::min<std::size_t>(55, samples.size() - done))));
    }
    // The stream must be closed before the file is read, or samples could still be in its buffer.
    EXPECT_TRUE(stream.close());
    return read_file(name);
  }

  static Samples read_rest(SoundStream& stream, SampleRange range = kPcm16Range) {
    // Must be larger than any file that the tests read; the longest holds 65,536 samples.
    Samples samples(100'000);
    samples.resize(stream.read(range, samples));
    return samples;
  }

  static Samples read(const std::string& name, SampleRange range = kPcm16Range) {
    SoundStream stream(name);
    EXPECT_TRUE(stream.open_read()) << name;
    return read_rest(stream, range);
  }

  static Samples decode(const std::string& name, const std::string& file, SampleRange range = kPcm16Range) {
    write_file(name, file);
    return read(name, range);
  }
};

TEST_F(SoundFiles, AreWrittenByteForByteAndSaturate) {
  const Samples samples = {0, 258, 32767, -32768, 40000, -40000};
  const auto six = [](auto field, std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += field(value);
    return bytes;
  };
  const std::initializer_list<int> pcm16 = {0, 258, 32767, -32768, 32767, -32768};

  EXPECT_EQ(write("f", kWaveFormat, 12, samples), wave(11025, 2, six(le16, pcm16)));
  // One 8-bit step is 258, from 32767 / 127. So 258 gives 129, and -32768 gives -127, stored as 1.
  // Only -40000, which comes to -155, saturates at -128, stored as 0.
  EXPECT_EQ(write("f", kWaveFormat, 8, samples), wave(11025, 1, six(u8, {128, 129, 255, 1, 255, 0})));
  EXPECT_EQ(write("f", kSunPcmFormat, 16, samples), snd(3, six(be16, pcm16)));
  EXPECT_EQ(write("f", kNextPcmFormat, 8, samples), snd(2, six(u8, {0, 1, 127, -127, 127, -128})));
  EXPECT_EQ(write("f", kNextMulawFormat, 16, samples), snd(1, six(u8, {255, 231, 128, 0, 128, 0})));
  EXPECT_EQ(write("f", kWaveFormat, 16, {}), wave(11025, 2, ""));

  // A range below twice the file's is not scaled; one above it is.
  EXPECT_EQ(write("f", kWaveFormat, 16, {100, 40000}, {0, 40000}), wave(11025, 2, le16(100) + le16(32767)));
  // 70000 / 32767 is cut to 2: 100 becomes 50, and -70000 becomes -35000, which then saturates. An
  // exact ratio would have given about 47 for the 100.
  EXPECT_EQ(write("f", kWaveFormat, 16, {100, -70000}, {0, 70000}), wave(11025, 2, le16(50) + le16(-32768)));

  // This format writes 16 bits although 8 are asked for, and 12500 Hz when no rate is set.
  const std::string file = write("f", kCslFormat, 8, samples);
  EXPECT_THAT(file.substr(20, 20), MatchesRegex("[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}"));
  // The date depends on the clock. It starts at byte 20, after the form's 12 bytes and the chunk's
  // 8, so its form is checked above and its text is copied into the expected file.
  EXPECT_EQ(file, patched(csl(csl_header(12500, 6, 32767) + chunk("SDA_", six(le16, pcm16))), 20, file.substr(20, 20)));
}

TEST_F(SoundFiles, SeekOverwritesAndReadsFromAnySample) {
  for (const char* name : {"f.wav", "f.nsp", "f.dat", "f.au", "f.snd"}) {
    SCOPED_TRACE(name);
    SoundStream stream(name);
    stream.set_bits(16);
    ASSERT_TRUE(stream.open_write());
    // The first sample is at full scale because a CSL file is scaled by its peak when it is read.
    // With a peak of 3 the samples would come back multiplied.
    EXPECT_TRUE(stream.write(kPcm16Range, Samples{32767, 2, 3}) && stream.finish());
    EXPECT_THAT(read(name), ElementsAre(32767, 2, 3)) << "a finished file is complete before it is closed";
    // Replaces the 3 and appends -4. The write at sample 1 below must then change that sample
    // alone and not cut off what follows.
    EXPECT_TRUE(stream.seek(2) && stream.write(kPcm16Range, Samples{-3, -4}));
    EXPECT_TRUE(stream.seek(1) && stream.write(kPcm16Range, Samples{-2}));
    ASSERT_TRUE(stream.close() && stream.open_read());

    EXPECT_EQ(stream.length(), stream.format() == &kWaveFormat ? std::optional(4u) : std::nullopt);
    EXPECT_THAT(read_rest(stream), ElementsAre(32767, -2, -3, -4));
    EXPECT_TRUE(stream.seek(2));
    EXPECT_THAT(read_rest(stream), ElementsAre(-3, -4));
    // Seeking past the end succeeds, and the read then finds nothing.
    EXPECT_TRUE(stream.seek(9));
    EXPECT_THAT(read_rest(stream), ElementsAre());
  }
}

// Contents win over the extension, which decides only where they cannot: between the Sun and NeXT
// formats, whose bytes are the same, and for floats, which have no signature. A .snd file whose
// data size is 0xFFFFFFFF is still accepted, and a rate of 8000.9 is cut to 8000.
TEST_F(SoundFiles, AreRecognisedByTheirContents) {
  const std::string data = le16(1) + le16(2);
  const struct {
    const char* name;
    std::string file;
    const FormatDesc& format;
    int rate, bits;
  } cases[] = {
      {"f.au", wave(22050, 2, data), kWaveFormat, 22050, 16},
      {"f.dat", wave(8000, 1, data), kWaveFormat, 8000, 8},
      {"f.wav", csl(csl_header(8192, 2, 2) + chunk("SDA_", data)), kCslFormat, 8192, 16},
      {"f.wav", snd(1, data), kSunMulawFormat, 16000, 8},
      {"f.au", snd(1, data), kSunMulawFormat, 16000, 8},
      {"f.snd", snd(1, data), kNextMulawFormat, 16000, 8},
      {"f.snd", snd(2, data), kNextPcmFormat, 16000, 8},
      {"f.nsp", patched(snd(3, data), 8, be32(0xFFFFFFFF)), kSunPcmFormat, 16000, 16},
      {"f.dat", f32(8000.9f) + f32(1), kFloatFormat, 8000, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " holding " + std::string(c.format.long_name));
    write_file(c.name, c.file);
    SoundStream stream(c.name);
    ASSERT_TRUE(stream.open_read());
    // Formats are compared by address, so the table holds references to the descriptors and not
    // copies.
    EXPECT_EQ(stream.format(), &c.format);
    EXPECT_EQ(stream.rate(), c.rate);
    EXPECT_EQ(stream.bits(), c.bits);
  }
}

// A refused file must not leave half of its header in the stream, so the format, rate and bits are
// compared with those from before the attempt.
TEST_F(SoundFiles, FaultyOnesAreRefusedAndLeaveTheStreamAsItWas) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  const std::string data = le16(1) + le16(2);
  // 48 bytes long, so its RIFF size is 40 and its data size 4. A size of 41 is one byte too many,
  // and 0xFFFFFFFC wraps to 4 when 8 is added in 32 bits.
  const std::string wav = wave(8000, 2, data);
  // 28 bytes long. The two patched header sizes below, 26 with 2 bytes of data and 8 with 20,
  // still add up to 28, so the total alone does not give them away.
  const std::string au = snd(3, data);
  const std::string header = csl_header(8000, 2, 2);
  const std::string samples = chunk("SDA_", data);
  // Some cases fail only if the reader's arithmetic does not wrap. A rate of 0x80000001 with 2
  // bytes per sample has a byte rate of 2 in 32 bits, which is what its header says. A chunk size
  // of 0xFFFFFFF8 plus the 8 bytes before the body comes to 0, so a reader that wrapped would stay
  // at the same chunk for ever.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty.wav", ""},
      {"cut header.wav", wav.substr(0, 42)},
      {"RIFF past the end.wav", patched(wav, 4, le32(41))},
      {"RIFF wraps.wav", patched(wav, 4, le32(0xFFFFFFFC))},
      {"long format chunk.wav", patched(wav, 16, le32(18))},
      {"not PCM.wav", patched(wav, 20, le16(7))},
      {"stereo.wav", patched(wav, 22, le16(2))},
      {"no rate.wav", wave(0, 2, data)},
      {"rate wraps.wav", wave(0x80000001, 2, data)},
      {"wrong byte rate.wav", patched(wav, 28, le32(8000))},
      {"32 bits.wav", wave(8000, 4, data)},
      {"bits against alignment.wav", patched(wav, 34, le16(8))},
      {"data past the end.wav", patched(wav, 40, le32(6))},
      {"chunk after the data.wav", patched(wav + chunk("LIST", ""), 4, le32(48))},
      {"floats have no signature.wav", f32(8000) + f32(100) + f32(1)},

      {"no data.nsp", csl(header)},
      {"no header.nsp", csl(samples)},
      {"short header.nsp", csl(chunk("HEDR", header.substr(8, 30)) + samples)},
      {"no rate.nsp", csl(csl_header(0, 2, 2) + samples)},
      {"cut tag.nsp", csl(header + samples + "NO")},
      {"short form.nsp", csl(header + samples) + chunk("NOTE", "")},
      {"form past the end.nsp", patched(csl(header + samples), 8, le32(1000))},
      {"data past the end.nsp", csl(header + "SDA_" + le32(6) + data)},
      {"chunk wraps onto itself.nsp", csl(header + samples + "NOTE" + le32(0xFFFFFFF8))},
      {"count past the data.nsp", csl(samples + csl_header(8000, 3, 2))},

      {"header past the end.au", patched(au, 4, be32(26) + be32(2))},
      {"samples inside the header.au", patched(au, 4, be32(8) + be32(20))},
      {"wrong size.au", patched(au, 8, be32(6))},
      {"encoding 0.au", snd(0, data)},
      {"encoding 4.au", snd(4, data)},
      {"no rate.au", patched(au, 16, be32(0))},
      {"rate wraps.au", patched(au, 16, be32(0x80000000))},
      {"stereo.au", patched(au, 20, be32(2))},

      {"cut header.dat", f32(8000)},
      {"no rate.dat", f32(0.5f) + f32(100)},
      {"huge rate.dat", f32(3e9f) + f32(100)},
      {"rate not a number.dat", f32(kNan) + f32(100)},
      {"no range.dat", f32(8000) + f32(0)},
      {"endless range.dat", f32(8000) + f32(kInfinity)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(c.name, c.file);
    SoundStream stream(c.name);
    const FormatDesc* format = stream.format();
    // Neither 4321 nor 5 occurs as a rate or a sample width in the files above, so a value taken
    // from one of them would show.
    stream.set_rate(4321);
    stream.set_bits(5);
    EXPECT_FALSE(stream.open_read());
    EXPECT_EQ(stream.mode(), SoundMode::closed);
    EXPECT_EQ(stream.format(), format);
    EXPECT_EQ(stream.rate(), 4321);
    EXPECT_EQ(stream.bits(), 5);
  }
}

TEST_F(SoundFiles, OnlySamplesAreReadAsSamples) {
  const std::string data = le16(100) + le16(-200);
  // The trailer lies beyond both the RIFF size and the data size.
  EXPECT_THAT(decode("f.wav", wave(8000, 2, data) + "trailer"), ElementsAre(100, -200));
  // The header may follow the samples, and unknown chunks are skipped, here one with an odd
  // length.
  EXPECT_THAT(decode("f.nsp", csl(chunk("NOTE", "odd") + chunk("SDB_", data) + csl_header(8000, 2, -1))),
              ElementsAre(100, -200));
}

TEST_F(SoundFiles, AFullDiskIsAFailure) {
  // On Linux this device opens normally, but each write to it fails as if the disk were full.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  for (const FormatDesc* format : {&kWaveFormat, &kCslFormat, &kFloatFormat, &kSunPcmFormat}) {
    SCOPED_TRACE(format->long_name);
    SoundStream stream("/dev/full");
    stream.set_format(*format);
    ASSERT_TRUE(stream.open_write());
    // The result is not checked, as ten samples may stay in the buffer. The 200,000 below do not
    // fit there, so that write itself has to fail.
    stream.write(kPcm16Range, Samples(10));
    EXPECT_FALSE(stream.finish()) << "the buffer hides the failure until now";
    EXPECT_FALSE(stream.close());

    ASSERT_TRUE(stream.open_write());
    EXPECT_FALSE(stream.write(kPcm16Range, Samples(200'000)));
    EXPECT_FALSE(stream.close());
  }
}

TEST_F(SoundFiles, NeverOutgrowTheirLengthFields) {
  SoundStream stream("f.wav");
  stream.set_bits(16);
  ASSERT_TRUE(stream.open_write());
  // At 2 bytes each, that many samples end at 0xFFFFFFE0, and the header of 44 bytes takes the
  // file past 32 bits. Either the seek or the write may refuse.
  EXPECT_FALSE(stream.seek(0x7FFFFFF0) && stream.write(kPcm16Range, Samples(1)));
}

// A rate that the format knows is kept. Others go up to the next known one, as 12510 to 12800, and
// those above the range fall to 50000, although 51200 is accepted when asked for exactly.
TEST_F(SoundFiles, CslRoundsItsRateAndScalesByItsPeak) {
  for (const auto& [asked, given] : {std::pair{11025, 11025},
                                     {8192, 8192},
                                     {51200, 51200},
                                     {1000, 2500},
                                     {12510, 12800},
                                     {40001, 50000},
                                     {60000, 50000}}) {
    SoundStream stream("f.nsp");
    stream.set_rate(asked);
    ASSERT_TRUE(stream.open_write());
    EXPECT_EQ(stream.rate(), given);
  }

  // The peak is 12000, and 32767 / 12000 is about 2.7, but the samples are only doubled. In the
  // next file the second peak, 8000, applies to the SDB_ chunk and gives a factor of 4.
  write("f.nsp", kCslFormat, 16, {100, -12000});
  EXPECT_THAT(read("f.nsp"), ElementsAre(200, -24000));
  EXPECT_THAT(decode("f.nsp", csl(csl_header(8000, 1, -1, 8000) + chunk("SDB_", le16(100)))), ElementsAre(400));
}

TEST_F(SoundFiles, FloatsKeepTheirWritersUnits) {
  EXPECT_EQ(write("f.dat", kFloatFormat, 16, {100, -300}), f32(11025) + f32(32767) + f32(100) + f32(-300));
  // The zero of the 8-bit range, 128, is taken off, so 0 is stored as -128 and 192 as 64.
  EXPECT_EQ(write("f.dat", kFloatFormat, 16, {0, 192}, kPcm8Range), f32(11025) + f32(128) + f32(-128) + f32(64));
  // Reading scales by 127 / 128 and adds the zero again: -128 becomes -127 and then 1, while 64
  // becomes 63.5, is cut to 63 and gives 191.
  EXPECT_THAT(read("f.dat", kPcm8Range), ElementsAre(1, 191));

  // Samples beyond any integer saturate, and one that is no number ends the read.
  const std::string wild = f32(1e30f) + f32(-1e30f) + f32(std::numeric_limits<float>::quiet_NaN()) + f32(1);
  // The last 1 is a good sample, but it comes after the one that is no number and is not returned.
  EXPECT_THAT(decode("f.dat", f32(8000) + f32(1) + wild), ElementsAre(INT32_MAX, INT32_MIN));
}

// Codes 127 and 255 both decode to 0, but 0 is encoded as 255 only. -1 already gives 126, which
// decodes to -8.
TEST(Mulaw, FollowsG711) {
  for (const auto& [code, sample] : {std::pair{0, -32124}, {128, 32124}, {127, 0}, {255, 0}, {126, -8}, {239, 132}}) {
    EXPECT_EQ(mulaw_to_linear16(static_cast<std::uint8_t>(code)), sample);
  }
  for (const auto& [sample, code] : {std::pair{0, 255}, {3, 255}, {4, 254}, {-1, 126}, {32767, 128}, {-32768, 0}}) {
    EXPECT_EQ(linear16_to_mulaw(static_cast<std::int16_t>(sample)), code);
  }
  EXPECT_EQ(linear8_to_mulaw(-128), 0);
  EXPECT_EQ(linear8_to_mulaw(1), 231);
  // Code 0 stands for -32124, which is about -125.5 in steps of 256 and is rounded down.
  EXPECT_EQ(mulaw_to_linear8(0), -126);
}

// Each side writes every sample that an encoding can hold, and the other must read the same.
TEST_F(SoundFiles, AgreeWithSox) {
  // -D turns off dithering, which would add noise where sox reduces the sample width and spoil the
  // exact comparison.
  const auto sox = [](const std::string& arguments) { return std::system(("sox -V1 -D " + arguments).c_str()) == 0; };
  if (!sox("--version >sox.txt")) GTEST_SKIP() << "sox is not installed";
  const std::string raw = " -t raw -e signed -b 16 -L -c 1 -r 11025 ";

  Samples pcm16, pcm8, mulaw;
  for (int sample = -32768; sample < 32768; ++sample) pcm16.push_back(sample);
  for (int code = 0; code < 256; ++code) {
    // An 8-bit sample widened to 16 bits is the high byte over a zero low byte.
    pcm8.push_back((code - 128) * 256);
    mulaw.push_back(mulaw_to_linear16(static_cast<std::uint8_t>(code)));
  }
  // Makes one 8-bit step exactly 256, as in sox. With kPcm16Range it would be 258, and the samples
  // would not match.
  constexpr SampleRange kTopByte{0, 127 * 256};

  const struct {
    std::string name;
    const FormatDesc& format;
    int bits;
    const char* encoding;
    const Samples& samples;
    SampleRange range;
  } cases[] = {
      {"16.wav", kWaveFormat, 16, "signed", pcm16, kPcm16Range},
      {"8.wav", kWaveFormat, 8, "unsigned", pcm8, kTopByte},
      {"16.au", kSunPcmFormat, 16, "signed", pcm16, kPcm16Range},
      {"8.au", kSunPcmFormat, 8, "signed", pcm8, kTopByte},
      {"mulaw.au", kSunMulawFormat, 8, "mu-law", mulaw, kPcm16Range},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected;
    for (const int sample : c.samples) expected += le16(sample);

    write(c.name, c.format, c.bits, c.samples, c.range);
    ASSERT_TRUE(sox(c.name + " -t raw -e signed -b 16 -L ours.raw"));
    // Compared inside EXPECT_TRUE, so a failure does not print up to 131,072 bytes from each side.
    EXPECT_TRUE(read_file("ours.raw") == expected);

    write_file("theirs.raw", expected);
    // The raw input has no header, so its encoding, width, channels and rate are all given on the
    // command line.
    ASSERT_TRUE(sox(raw + "theirs.raw -e " + c.encoding + " -b " + std::to_string(c.bits) + " " + c.name));
    EXPECT_EQ(read(c.name, c.range), c.samples);
  }
}

}  // namespace
}  // namespace narrex
