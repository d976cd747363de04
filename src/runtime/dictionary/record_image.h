// A word table and a dictionary as they lie in memory, byte for byte as in the data file. Private to this folder.
// Keys are in value indices here. Only an image that is sound may be searched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/data_file.h"

namespace narrex {

struct TableImage {
  static std::size_t size(const DictRecord& record) { return record.key_bytes; }

  // Whether it holds that many keys, terminated and in ascending order.
  bool sound(const DictRecord& record) const;

  bool contains(std::string_view key) const;

  std::string bytes;
};

struct DictionaryImage {
  struct Value {
    std::uint8_t first_count;
    std::uint8_t second_count;
    int code;
  };

  static std::size_t size(const DictRecord& record) {
    return record.key_bytes + std::size_t{record.entries} * (kOffsetBytes + kEntryBytes);
  }

  // Whether every offset leads to a whole entry whose places lie in its key, and the keys ascend.
  bool sound(const DictRecord& record) const;

  std::optional<Value> find(const DictRecord& record, std::string_view key) const;

  std::string bytes;
};

}  // namespace narrex
