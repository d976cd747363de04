// Turns the lists into the data file, and into the layout by which the library reads it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/data_file.h"

namespace narrex {

// The text of each list, by its name. A list that is not here is empty.
using ListTexts = std::map<std::string, std::string, std::less<>>;

// Every list of the catalogue. Throws when one cannot be read.
ListTexts read_lists(const std::filesystem::path& directory);

struct CompiledLists {
  struct CompiledDictionary {
    DictRecord record;
    std::vector<CodeRecord> codes;
    std::string texts;
  };

  // It refers to this object.
  DataFileLayout layout() const;

  std::string data_file;
  std::uint32_t checksum;
  std::array<DictRecord, kWordTableCount> tables;
  std::array<CompiledDictionary, kDictionaryCount> dictionaries;
};

// Throws ListError at the first fault.
CompiledLists compile_lists(const ListTexts& texts);

// The C++ source that defines kDataFileLayout.
std::string layout_source(const DataFileLayout& layout);

}  // namespace narrex
