// The layout of the data file, on which the dictionary compiler and the loader agree.
//
//   the file      a lead of 75 bytes that holds the checksum, then 82 records; only the library knows where each lies
//   a word table  its keys in ascending order, each ended by a NUL
//   a dictionary  a 16-bit offset for each key, in key order; then each key with its NUL, two place counts of one byte
//                 and a 16-bit code
//
// A key is written in the value indices of `inp`, so it sorts as kInpSymbols does. Numbers are little-endian.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/word_table.h"

namespace narrex {

// Each is written in the file of the same name in dictionaries/; the two halves of the roots share roots.txt.
enum class Dictionary : std::uint8_t {
  words,
  roots1,
  roots2,
  multi_stress,
  except_stress,
  funct_words,
  compounds,
  ess_suffix,
  prod_prefixes,
  gram_category,
  suffixes,
  abbr,
  char_name,
  freqwords,
  functwords,
  tok_dict,
  pnames,
};

inline constexpr std::size_t kDictionaryCount = 17;

inline constexpr char kDataFileName[] = "narrex32.nxd";
inline constexpr std::size_t kLeadBytes = 75;
inline constexpr std::size_t kOffsetBytes = 2;
inline constexpr std::size_t kEntryBytes = 4;
inline constexpr std::uint8_t kNoPlace = 255;

// A span is looked up by this many of its letters at most. Every key is shorter.
inline constexpr std::size_t kMaxKeyLength = 254;

// Where a word table or a dictionary lies in the file.
struct DictRecord {
  std::uint32_t entries;
  std::uint32_t key_bytes;  // with their NULs
  std::uint32_t offset;
};

// What an entry code stands for. Its two texts lie one after the other in the texts of its dictionary.
struct CodeRecord {
  std::uint16_t text_offset;
  std::uint8_t text_length;
  std::uint8_t second_text_length;
  std::uint8_t action;
  std::uint16_t ms;
};

struct DictionaryDesc {
  DictRecord record;
  std::span<const CodeRecord> codes;  // from code 1
  std::string_view texts;
};

struct DataFileLayout {
  std::uint32_t checksum;  // of the word tables and then the dictionaries, in the order of these arrays
  std::array<DictRecord, kWordTableCount> tables;
  std::array<DictionaryDesc, kDictionaryCount> dictionaries;
};

// FNV-1a.
class Checksum {
 public:
  constexpr void add(std::string_view bytes) {
    for (const char byte : bytes) value_ = (value_ ^ static_cast<std::uint8_t>(byte)) * 16777619U;
  }
  constexpr std::uint32_t value() const { return value_; }

 private:
  std::uint32_t value_ = 2166136261U;
};

// A line of text.
inline std::string data_file_lead(std::uint32_t checksum) {
  std::string lead = "Narrex dictionaries and word tables, checksum " + std::to_string(checksum);
  lead.resize(kLeadBytes - 1, ' ');
  return lead + '\n';
}

}  // namespace narrex
