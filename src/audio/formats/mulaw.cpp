/*
 * Converts single samples between linear PCM and mu-law codes of a sign, a 3-bit segment and a
 * 4-bit step, stored inverted. The 8-bit forms go through the 16-bit ones.
 */
#include "audio/formats/mulaw.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace narrex {
namespace {

// With the bias added, each segment of 14-bit magnitudes starts at a power of two, from 32 to 4096.
constexpr int kBias = 33;
constexpr int kMaxBiased = 8191;
constexpr int kSignBit = 0x80;

}  // namespace

std::uint8_t linear16_to_mulaw(std::int16_t sample) {
  const int biased = std::min(std::abs(sample >> 2) + kBias, kMaxBiased);
  // 1000 gives 250 + 33 = 283, so segment 3 and step 1; the bits 0x31 are stored as 0xCE.
  const int segment = static_cast<int>(std::bit_width(static_cast<unsigned>(biased) / 64));
  const int step = (biased >> (segment + 1)) & 0x0F;
  return static_cast<std::uint8_t>(~((sample < 0 ? kSignBit : 0) | segment << 4 | step));
}

std::int16_t mulaw_to_linear16(std::uint8_t code) {
  const int bits = ~code;
  const int segment = (bits >> 4) & 0x07;
  const int step = bits & 0x0F;
  // For 0xCE this is (35 << 3) - 33 = 247, and times 4 the sample is 988, close to the 1000
  // encoded.
  const int magnitude = ((2 * step + kBias) << segment) - kBias;
  return static_cast<std::int16_t>(4 * (bits & kSignBit ? -magnitude : magnitude));
}

std::uint8_t linear8_to_mulaw(std::int8_t sample) { return linear16_to_mulaw(static_cast<std::int16_t>(sample * 256)); }

std::int8_t mulaw_to_linear8(std::uint8_t code) { return static_cast<std::int8_t>(mulaw_to_linear16(code) >> 8); }

}  // namespace narrex
