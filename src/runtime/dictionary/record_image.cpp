/*
 * Checks and searches two byte images of sorted, NUL-terminated keys: a table of keys alone, and a
 * dictionary whose offsets at the front lead to each key and the value behind it. The sound()
 * checks compare neighbouring keys with the same dict_key_cmp that the binary searches use, so the
 * order checked is the order relied on. The searches test no bounds themselves.
 */
#include "runtime/dictionary/record_image.h"

namespace narrex {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// Negative, zero or positive as the key sorts before the stored one, is equal to it, or sorts after it.
int dict_key_cmp(std::string_view key, const char* stored) {
  for (const char unit : key) {
    if (*stored == '\0') return 1;
    // Units compare as signed, so 0xE9 counts as -23 and sorts before 'a', which is 97. The stored
    // keys must be in this same order.
    if (unit != *stored) return static_cast<signed char>(unit) - static_cast<signed char>(*stored);
    ++stored;
  }
  return *stored == '\0' ? 0 : -1;
}

std::uint16_t read_uint16(const char* bytes) {
  // Low byte first. Going through uint8_t keeps a byte of 0x80 or more from being sign-extended
  // into the other one.
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8);
}

std::size_t key_position(std::string_view image, const DictRecord& record, std::size_t entry) {
  // A stored offset counts from the end of the offset table, not from the start of the image.
  return record.entries * kOffsetBytes + read_uint16(&image[entry * kOffsetBytes]);
}

DictionaryImage::Value value_after(const char* key_end) {
  return {static_cast<std::uint8_t>(key_end[1]), static_cast<std::uint8_t>(key_end[2]),
          static_cast<std::int16_t>(read_uint16(key_end + 3))};
}

}  // namespace

bool TableImage::sound(const DictRecord& record) const {
  const std::string_view image = bytes;
  std::string_view previous;
  std::size_t keys = 0;
  for (std::size_t start = 0; start < image.size(); ++keys) {
    const std::size_t end = image.find('\0', start);
    // As `previous` starts out empty, an empty first key compares equal and is refused, just like
    // a duplicate.
    if (end == kNotFound || dict_key_cmp(previous, &image[start]) >= 0) return false;
    previous = image.substr(start, end - start);
    start = end + 1;
  }
  return keys == record.entries;
}

// A binary search over bytes: both bounds are always the start of a key, or the end of the table.
bool TableImage::contains(std::string_view key) const {
  const std::string_view image = bytes;
  std::size_t low = 0;
  std::size_t high = image.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    // The middle may fall inside a key or on its NUL. In "a\0bc\0" a middle of 1 is the NUL of
    // "a", and stepping back gives 0.
    std::size_t start = middle;
    while (start > low && image[start - 1] != '\0') --start;

    const int order = dict_key_cmp(key, &image[start]);
    if (order == 0) return true;
    if (order < 0) {
      high = start;
    } else {
      low = image.find('\0', middle) + 1;
    }
  }
  return false;
}

bool DictionaryImage::sound(const DictRecord& record) const {
  const std::string_view image = bytes;
  std::string_view previous;
  for (std::size_t entry = 0; entry < record.entries; ++entry) {
    const std::size_t start = key_position(image, record, entry);
    const std::size_t end = image.find('\0', start);
    // An offset beyond the image also ends here, because find() then gives npos. This has to come
    // before the key is compared.
    if (end == kNotFound || image.size() - end <= kEntryBytes) return false;
    if (dict_key_cmp(previous, &image[start]) >= 0) return false;
    previous = image.substr(start, end - start);

    const Value value = value_after(&image[end]);
    for (const std::uint8_t count : {value.first_count, value.second_count}) {
      if (count != kNoPlace && count > previous.size()) return false;
    }
  }
  return true;
}

std::optional<DictionaryImage::Value> DictionaryImage::find(const DictRecord& record, std::string_view key) const {
  std::size_t low = 0;
  std::size_t high = record.entries;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const char* const stored = &bytes[key_position(bytes, record, middle)];

    const int order = dict_key_cmp(key, stored);
    // Equal keys have equal lengths, so this address is the stored key's NUL, from which
    // value_after counts.
    if (order == 0) return value_after(stored + key.size());
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return std::nullopt;
}

}  // namespace narrex
