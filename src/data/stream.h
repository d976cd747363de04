// The 39 streams of the braid, and sets of them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace narrex {

// clang-format off
enum class Stream : std::uint8_t {
  inp, inton_phr, sentence, word, klatt, morph, syllable, nucleus, phone,
  F0, F1, F2, F3, F4, F5, B1, B2, B3, B4, B5, FNP, FNZ, FTP, FTZ,   // pitch, formants, bandwidths, poles and zeros
  TL, OQ, FL, DI, AV, AH, AF, A1F, A2F, A3F, A4F, A5F, AB,          // voice source and amplitudes
  acoust_nuc, Ms
};
// clang-format on

constexpr std::size_t index_of(Stream stream) { return static_cast<std::size_t>(stream); }

inline constexpr std::size_t kStreamCount = index_of(Stream::Ms) + 1;

// A set of streams; iteration is in the order of the enumeration.
class StreamSet {
 public:
  constexpr StreamSet() = default;
  constexpr StreamSet(Stream stream) : bits_(std::uint64_t{1} << index_of(stream)) {}
  constexpr StreamSet(std::initializer_list<Stream> streams) {
    for (const Stream stream : streams) *this |= stream;
  }

  // From `first` up to and including `last`.
  static constexpr StreamSet range(Stream first, Stream last) {
    return from_bits((StreamSet(last).bits_ << 1) - StreamSet(first).bits_);
  }

  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool is_single() const { return bits_ != 0 && (bits_ & (bits_ - 1)) == 0; }
  constexpr bool contains(StreamSet streams) const { return (bits_ & streams.bits_) == streams.bits_; }
  constexpr bool meets(StreamSet streams) const { return (bits_ & streams.bits_) != 0; }

  // Of a set that is not empty.
  constexpr Stream first() const { return static_cast<Stream>(std::countr_zero(bits_)); }
  constexpr Stream last() const { return static_cast<Stream>(63 - std::countl_zero(bits_)); }

  constexpr std::size_t size() const { return count(bits_); }
  // How many of the set's streams come before `stream`.
  constexpr std::size_t rank(Stream stream) const { return count(bits_ & (StreamSet(stream).bits_ - 1)); }

  friend constexpr StreamSet operator|(StreamSet a, StreamSet b) { return from_bits(a.bits_ | b.bits_); }
  friend constexpr StreamSet operator&(StreamSet a, StreamSet b) { return from_bits(a.bits_ & b.bits_); }
  friend constexpr StreamSet operator-(StreamSet a, StreamSet b) { return from_bits(a.bits_ & ~b.bits_); }
  friend constexpr bool operator==(StreamSet a, StreamSet b) = default;
  constexpr StreamSet& operator|=(StreamSet streams) { return *this = *this | streams; }
  constexpr StreamSet& operator-=(StreamSet streams) { return *this = *this - streams; }

  struct Iterator {
    std::uint64_t rest;
    constexpr Stream operator*() const { return from_bits(rest).first(); }
    constexpr void operator++() { rest &= rest - 1; }
    constexpr bool operator==(const Iterator&) const = default;
  };
  constexpr Iterator begin() const { return {bits_}; }
  constexpr Iterator end() const { return {0}; }

 private:
  // The bits that are set, counted in place: where the processor is not known to count them itself, std::popcount is a
  // call, and a mark's streams are counted at every step along a stream.
  static constexpr std::size_t count(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
  }

  static constexpr StreamSet from_bits(std::uint64_t bits) {
    StreamSet set;
    set.bits_ = bits;
    return set;
  }

  std::uint64_t bits_ = 0;
};

inline constexpr StreamSet kAllStreams = StreamSet::range(Stream::inp, Stream::Ms);
inline constexpr StreamSet kParameterTracks = StreamSet::range(Stream::F0, Stream::AB);

}  // namespace narrex
